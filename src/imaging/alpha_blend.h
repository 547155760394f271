#pragma once

#include "imaging/pixel_view.h"

namespace quiltara::imaging {

// How much of the background shows through a pixel, 0 (the foreground
// alone) ... 255 (the background alone): the object's transparency, or with
// a mask 255 - trunc(m * (255 - transparency) / 255) for the mask's blue
// value m, so white shows the foreground, black the background and grey
// blends the two.
int blendAmount(int transparency, int maskValue);

// One channel of the blend: trunc((1 - a) * foreground + a * background)
// with a = amount / 255, in 32-bit floats.
int blendChannel(int foreground, int background, int amount);

// alphaBlend: out := foreground over background at the object's
// transparency (0 = opaque ... 255 = invisible; clamped to that range),
// through the mask when one is given (its blue byte is read). Every view
// is read from its top-left; the part all of them share is written. out may
// be the foreground or the background itself. Views may be 24- or 32-bit
// each; a 32-bit out gets the foreground's fourth byte (0 from a 24-bit one).
void alphaBlend(const PixelView& background, const PixelView& foreground, const PixelView* mask,
                const PixelView& out, int transparency);

// Tests turn the vector path (32-bit pixels on processors with AVX-512) off
// to check the plain one on a machine that has it; both give the same bytes.
void allowVectorBlend(bool allowed);

} // namespace quiltara::imaging
