#pragma once

#include "imaging/bitmap.h"
#include "imaging/pixel_view.h"

#include <cstdint>

namespace quiltara::imaging {

// The pixel work of drop shadows and halos: the silhouettes that are blurred,
// the blend of a blurred silhouette into the pixels beneath an object, and
// the blends of the photo over that. The render paths choose the sizes and
// places; these only touch pixels, and never outside the views they get.

// Whether a blurred silhouette darkens (a drop shadow) or tints (a halo) what
// lies beneath it, and the halo's colour (0x00BBGGRR).
struct GlowStyle {
    bool halo = false;
    std::uint32_t haloColour = 0;
};

// A rectangular photo's silhouette: a 24-bit width x height bitmap, white,
// with the rectangle `margin` in from every edge in grey (all three channels).
void drawRectSilhouette(Bitmap& silhouette, int width, int height, int margin, std::uint8_t grey);

// A masked photo's silhouette: a 24-bit bitmap of the mask's size plus
// 2 x margin each way, white; the pixel (x + offset + margin, y + offset +
// margin) becomes grey where the mask's blue value at (x, y) is above 128.
void drawMaskSilhouette(const PixelView& mask, int margin, int offset, std::uint8_t grey, Bitmap& silhouette);

// A transparent photo's silhouette, the photo's size in 24 bits: white where
// a pixel has the colour of the top-left pixel (the key colour), grey
// elsewhere.
void drawKeyColourSilhouette(const PixelView& photo, std::uint8_t grey, Bitmap& silhouette);

// AlphaBlendWallpaperWithBlur's arithmetic: darkens (shadow) or tints (halo)
// every background pixel (x, y) whose blur partner (x - offset + ox, y -
// offset + oy) lies inside the 24-bit blur bitmap, so the shadow falls
// `offset` pixels right of and below its silhouette. L = (B + G + R) div 3 of
// the partner; L := L x L div 255 while L <= 252, once for a shadow and twice
// for a halo; F = L / 255. Shadow: background x F; halo: (1 - F) x H + F x
// background, H the halo colour with every channel at least 1. Results are
// truncated and stored into out (the background's size) when it is given,
// else back into the background. Throws ImagingError when out's size differs.
void AlphaBlendWallpaperWithBlur(const PixelView& background, const PixelView& blur, const PixelView* out,
                                 int ox, int oy, int offset, const GlowStyle& style);

// A photo over its blended shadow, where the object's look comes from a mask
// (ApplyShadowOrHaloToMaskedPhoto): display pixel P at (x, y), with the mask's
// blue value m at the same place, lands on target pixel T at (left + x,
// top + y), T0 its value so far and B the pixel at the same place in below
// (the pixels beneath the object, target's size); a = transparency / 255.
//   halo, S = (1 - m/255)(1 - grey/255): m <= 180 keeps T0; 181 ... 199 gives
//     (P + T0) div 2; from 200 on (1 - S) P + S H, H the halo colour;
//   shadow, S = m/255: m <= 200 keeps T0; 201 ... 209 gives (P + T0) div 2;
//     from 210 on P x S;
// then T := (1 - a) T + a B, truncated.
void blendMaskedPhotoOverGlow(const PixelView& display, const PixelView& mask, const PixelView& target,
                              const PixelView& below, int left, int top, const GlowStyle& style,
                              std::uint8_t grey, int transparency);

// A transparent or rotated photo over its blended shadow
// (ApplyShadowOrHaloToTransparentPhoto): every display pixel P whose cutOut
// pixel (the key-colour silhouette, or the rotation mask of a rotated photo
// without a key colour) is not pure white lands on T at (left + x, top + y)
// as (1 - a) P + a B; with a rotation mask given (a rotated photo with a
// shadow) that is then mixed with T0 as (1 - r) T + r T0, r = the rotation
// mask's blue value / 255. Truncated.
void blendCutOutPhotoOverGlow(const PixelView& display, const PixelView& cutOut,
                              const PixelView* rotationMask, const PixelView& target, const PixelView& below,
                              int left, int top, int transparency);

} // namespace quiltara::imaging
