#pragma once

#include "document/collage.h"
#include "imaging/tile_matrix.h"
#include "output/collage_render.h"
#include "output/full_render.h"

namespace quiltara::output {

// How GenerateCollage renders: the window size (the program passes its view's
// client size, quiltara-cli 1600 x 1200 or its --viewport), the zoom (1.0:
// the full pixel size; less for a preview), the stamps and a progress report
// after each window.
struct GenerateOptions {
    imaging::Size window{1600, 1200};
    float zoom = 1.0f;
    CollageRender::DrawStamps stamps;
    RenderProgress progress;
};

// The collage at its full pixel size (or at the options' zoom) into target,
// in the working pixel format: background, objects and stamps, no selection frame, grid or
// hatch. The collage shows afterwards exactly what it showed before. Throws
// on any failure; target's contents are undefined then.
void renderCollagePicture(document::Collage& collage, const GenerateOptions& options,
                          imaging::Bitmap& target);

// The same into the TileMatrix, which is cleared first.
void renderCollageTiles(document::Collage& collage, const GenerateOptions& options,
                        imaging::TileMatrix& matrix);

} // namespace quiltara::output
