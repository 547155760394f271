#pragma once

#include "document/collage.h"
#include "imaging/bitmap.h"
#include "imaging/frame_piece_cache.h"
#include "imaging/geometry.h"
#include "pipeline/pipeline_host.h"

#include <string>
#include <vector>

namespace quiltara::pipeline {

// The frame tiles: the BMP files of the Frames folder beside the program,
// by file name, sorted. Collected once at start-up for the frame dialog.
const std::vector<std::string>& FrameList();
void LoadFrameList();
// The *.bmp files of a folder (any letter case), names only, sorted.
std::vector<std::string> listFrameTiles(const std::string& folder);

// The tile file of a frame name as objects store it (no folder).
std::string frameTilePath(const std::string& frameFile);

// renderOrnateFrame: draws the object's ornate frame, with its matte and at
// its size, over the outer edge of a photo of size `photo`; framed holds the
// photo's pixels from origin on (the whole photo, or the part the screen
// shows). Colour effects are the caller's, applied once before. The frame
// pieces are kept per tile and size between calls.
//
// A tile that cannot be used (missing, unreadable, too small) is logged and
// reported through host once, until it works again; framed is left
// unframed and the result is false, so the photo is shown without a frame
// instead of failing at every redraw.
bool renderOrnateFrame(document::Collage& collage, int slot, const imaging::PixelView& framed,
                       imaging::Point origin, imaging::Size photo, PipelineHost& host);

// DrawOrnateFrame: the display step of a framed photo that is neither
// rotated nor masked. The part of the resized photo that the viewport shows
// is copied into FramedBitmap, given the object's colour effects and its
// frame, and cut and zoomed into DisplayBitmap. When the frame cannot be
// drawn the display bitmap is left as it was.
void DrawOrnateFrame(document::Collage& collage, int slot, PipelineHost& host);

// The frame dialog's picture of a frame: a 170 x 170 square of light yellow
// with the frame around it at the tile's own size, no matte. Throws
// imaging::ImagingError when the tile cannot be used.
imaging::Bitmap ornateFrameThumbnail(const std::string& frameFile, int bytesPerPixel);

// What the frame dialog chose.
struct OrnateFrameChoice {
    bool enabled = true;
    std::string file; // a name of FrameList()
    int size = 0;     // OrnateFrameSize: 0 standard, 1 small, 2 large
    bool matte = false;
};

// The frame dialog's OK: an enabled frame replaces the photo's border and
// mask; a disabled one is taken off and its name cleared. A rotated photo is
// rotated again with its new frame; then the render pass and a repaint.
// Throws document::DocumentError for a name longer than OrnateFrameFile
// holds.
void applyOrnateFrame(document::Collage& collage, int slot, const OrnateFrameChoice& choice,
                      PipelineHost& host);

// Takes the ornate frame (and the border) off every photo that has one;
// rotated photos are rotated again without it.
void RemoveAllOrnateFrames(document::Collage& collage, PipelineHost& host);

// The kept frames, and the tiles already reported. Tests start afresh.
imaging::FramePieceCache& framePieceCache();
void forgetReportedFrameTiles();

} // namespace quiltara::pipeline
