#pragma once

#include "imaging/color_effects.h"

namespace quiltara::imaging {

// The colour effects' row kernel for processors with byte permutes across
// 64 bytes (AVX-512 VBMI): the same table look-ups as the plain loop, 64
// bytes at a time, so the bytes are the same.
bool hasVectorColorEffects();
void vectorColorRows(const PixelView& picture, const ColorTables& tables, int first, int last);

} // namespace quiltara::imaging
