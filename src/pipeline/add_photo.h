#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

#include <optional>
#include <string>

namespace quiltara::pipeline {

// One call of AddNewPhotoToCollage: where the photo comes from and how it
// joins the collage.
struct PhotoToAdd {
    // A photo file (disk photos), or the clipboard's picture.
    std::string file;
    const imaging::Bitmap* clipboard = nullptr;
    // Shown with the key colour of its top-left pixel taken out.
    bool transparent = false;
    // Swaps the selected photo's picture, keeping its place, box, effects
    // and rotation.
    bool replace = false;
    // A layout call: the photo is cut to cropRect (photo pixels) and placed
    // at placeRect (canvas pixels), and not rendered (the layout renders
    // once at its end).
    bool useGivenFile = false;
    document::Rect32 cropRect = document::kNoRect;
    document::Rect32 placeRect = document::kNoRect;
    // A photo dropped on the canvas: its top left corner goes to this
    // collage point instead of the view's corner.
    std::optional<document::Point32> dropAt;
    // The canvas point at the view's top-left corner (the scroll position):
    // a new photo that is not dropped goes 6 pixels inside it.
    document::Point32 viewCorner{0, 0};
};

// The body of AddNewPhotoToCollage below the windows: checks that the path
// fits FileName, takes a slot (unless replacing), copies the photo into the
// collage's photo folder (a clipboard picture is saved there as
// "CLIP" + n + ".bmp"), loads it, sizes it (BestFit, BestFitReplacePhoto or
// SetPhotoDimensions), selects it and, unless useGivenFile, renders the
// on-screen objects and asks for a full repaint. Returns the object's slot.
//
// Returns -1 when nothing was added after a failure that has been shown
// through host (a path too long for FileName, a photo that did not load);
// the collage is then as it was before, a replaced photo included. Throws
// for other failures (the caller shows "Failure adding photo"), after
// deleting the half-made object or restoring the replaced one.
int AddPhotoToCollage(document::Collage& collage, const PhotoToAdd& photo, PipelineHost& host);

} // namespace quiltara::pipeline
