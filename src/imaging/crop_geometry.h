#pragma once

#include "imaging/geometry.h"

namespace quiltara::imaging {

// The arithmetic of cropping a photo. The crop dialog shows a screen-sized
// preview of the photo and keeps its selection in preview pixels (a point
// range 0 ... width - 1 by 0 ... height - 1); the object stores its crop in
// pixels of the full photo.

// No selection in the dialog, and no crop in an object's CropRect.
inline constexpr Rect kNoCrop{-1, -1, -1, -1};

// A crop or selection that cuts something: it has a width.
inline bool hasCrop(const Rect& r)
{
    return r.width() > 0;
}

// The preview's scale for a photo on a screen: the photo fits the screen
// less 100 pixels across and 80 down, and is never enlarged.
float cropPreviewScale(Size screen, Size photo);
Size cropPreviewSize(Size photo, float scale);

// The dialog's own factor (preview height / photo height) and the stored
// crop shown as the selection with it, each coordinate rounded up.
float cropDialogFactor(Size preview, Size photo);
Rect selectionFromCrop(const Rect& crop, float factor);
// The selection in photo pixels for the title, each coordinate truncated.
Rect selectionInPhoto(const Rect& selection, float factor);

// A crop kept inside the photo, at least one pixel each way. Stored crops
// come from project files and from layouts, so none is trusted.
Rect clampCrop(const Rect& crop, Size photo);

// A selection in photo pixels with the preview's scale: left and top
// rounded, right and bottom truncated after adding 0.05, then clamped.
Rect cropFromSelection(const Rect& selection, float scale, Size photo);

// The object's new size when a crop of that size replaces its picture: the
// cropped picture fills the old box in one direction and keeps its aspect.
Size fitCropIntoBox(Size crop, Size box);

// What the crop command stores after the dialog: the crop in photo pixels
// (kNoCrop when it is the whole photo) and the object's new size.
struct CropOutcome {
    Rect crop;
    Size size;
};
// selection: the dialog's selection in preview pixels, or kNoCrop.
CropOutcome cropOutcome(const Rect& selection, float scale, Size photo, Size box);

// The dialog's selection by mouse and keys, in preview pixels.

// The selection dragged from press to mouse, both held inside the preview.
Rect dragSelection(Point press, Point mouse, Size preview);

enum class Arrow { Left, Up, Right, Down };
// Plain arrow: move one pixel; Shift: grow one pixel that way; Ctrl:
// shrink one pixel, the opposite edge moving towards the arrow.
enum class ArrowAction { Move, Grow, Shrink };

// The smallest selection the arrow keys leave, each way.
inline constexpr int kMinSelectionSide = 6;

// One arrow key: a step that would leave the preview or make the selection
// smaller than kMinSelectionSide does nothing.
Rect nudgeSelection(const Rect& selection, Arrow arrow, ArrowAction action, Size preview);
// The arrow buttons: move by `by` pixels, stopping at the preview's edges.
Rect moveSelection(const Rect& selection, Arrow arrow, int by, Size preview);

// Expand and Shrink change the selection by 10 pixels across and by the
// aspect's matching step down: aspect is the stored crop's size, or the
// photo's when it has no crop. They do nothing where they would leave the
// preview or cross over.
int expandStep(Size aspect);
Rect expandSelection(const Rect& selection, Size aspect, Size preview);
Rect shrinkSelection(const Rect& selection, Size aspect);

// "Select All": the whole preview but a 2-pixel edge.
Rect selectAllSelection(Size preview);

} // namespace quiltara::imaging
