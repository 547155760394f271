#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

#include <optional>

namespace quiltara::pipeline {

// The margin a drop shadow or halo adds on every side of its object, in
// collage pixels (EffectMargin while the effect is on).
inline constexpr int kEffectMargin = 80;

// The three shadow paths of the render pass. Each blurs the object's
// silhouette (cached in BlurStream until BlurDirty), blends it into the
// pixels beneath the object (background: the work buffer, viewport pixels),
// puts the photo over it and leaves the result, the object's visible part
// grown by the margin, in DisplayBitmap and DisplayPhotoStream. Failures are
// logged and shown through host; the object keeps its display bitmap.
void RectDropShadow(document::Collage& collage, int slot, const imaging::PixelView& background,
                    PipelineHost& host);
void ApplyShadowOrHaloToMaskedPhoto(document::Collage& collage, int slot,
                                    const imaging::PixelView& background, PipelineHost& host);
void ApplyShadowOrHaloToTransparentPhoto(document::Collage& collage, int slot,
                                         const imaging::PixelView& background, PipelineHost& host);

// The solid border on a bitmap of the object: at screen zoom over the part
// that shows in the viewport atScreen, else (none) over the whole bitmap at
// 100 %.
void DrawPhotoBorder(const document::Collage& collage, int slot, imaging::Bitmap& bitmap,
                     const std::optional<document::Viewport>& atScreen);

} // namespace quiltara::pipeline
