/*
 * Draws ornate frames from the BMP tiles of the program's Frames folder, and puts them on or takes
 * them off objects. Frame pieces come from the shared framePieceCache, requested by tile path,
 * style and bytes per pixel. renderOrnateFrame draws them over a photo's edge and remembers which
 * failing tiles it has already reported. DrawOrnateFrame is the display step: it copies the
 * visible part of ResizedBitmap into FramedBitmap, applies colour effects, frames it and zooms it
 * into DisplayBitmap. applyOrnateFrame and RemoveAllOrnateFrames change object flags, turn rotated
 * photos again and run the render pass.
 */
#include "pipeline/ornate_frames.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/document_error.h"
#include "document/text_field.h"
#include "imaging/imaging_error.h"
#include "imaging/ornate_frame.h"
#include "imaging/pixel_format.h"
#include "pipeline/colour_settings.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/screen_photo.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

namespace quiltara::pipeline {
namespace {

constexpr int kThumbnailSide = 170;
constexpr std::uint32_t kThumbnailColour = 0x00DDFFFF; // light yellow

// These function-local statics are built on first use and shared by every caller for the life of
// the program. LoadFrameList replaces the list as a whole.
std::vector<std::string>& frameList()
{
    static std::vector<std::string> list;
    return list;
}

// Holds the tile file names whose failure has already been shown. renderOrnateFrame removes a name
// when that tile draws again, so a later failure is shown anew.
std::set<std::string>& reportedTiles()
{
    static std::set<std::string> tiles;
    return tiles;
}

bool isBmpName(const std::string& name)
{
    // At least one character must come before the extension, so ".bmp" alone is rejected. "a.BMP"
    // passes because the last four characters are lowered before comparing.
    if (name.size() <= 4)
        return false;
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp";
}

imaging::FrameStyle styleOf(const document::SCREENOBJECT& o)
{
    // A size from a damaged file outside 0 ... 2 counts as the standard one.
    const imaging::FrameSize size = o.OrnateFrameSize == 1   ? imaging::FrameSize::Small
                                    : o.OrnateFrameSize == 2 ? imaging::FrameSize::Large
                                                             : imaging::FrameSize::Standard;
    return {size, o.IncludeMatte != 0, false};
}

} // namespace

const std::vector<std::string>& FrameList()
{
    return frameList();
}

void LoadFrameList()
{
    frameList() = listFrameTiles(app::programPath("Frames"));
}

std::vector<std::string> listFrameTiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing. The loop stops
    // at the first error and keeps what it has collected, so a missing Frames folder gives an
    // empty list.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        const std::string name = it->path().filename().string();
        // A failed is_regular_file check leaves its error in kind and returns false, so subfolders
        // and entries that cannot be checked are skipped.
        if (isBmpName(name) && it->is_regular_file(kind))
            names.push_back(name);
    }
    // Names are sorted by byte order, so upper-case names come first: "Zebra.bmp" precedes
    // "apple.bmp".
    std::sort(names.begin(), names.end());
    return names;
}

std::string frameTilePath(const std::string& frameFile)
{
    return app::programPath("Frames/" + frameFile);
}

imaging::FramePieceCache& framePieceCache()
{
    static imaging::FramePieceCache cache;
    return cache;
}

void forgetReportedFrameTiles()
{
    reportedTiles().clear();
}

bool renderOrnateFrame(document::Collage& collage, int slot, const imaging::PixelView& framed,
                       imaging::Point origin, imaging::Size photo, PipelineHost& host)
{
    const document::SCREENOBJECT& o = collage.object(slot);
    // Only a name inside the Frames folder, whatever a file says.
    const std::string file = app::fileNamePart(document::textOf(o.OrnateFrameFile));
    // An empty name draws nothing and reports nothing, leaving framed as it was.
    if (file.empty())
        return false;
    app::LogAction("renderOrnateFrame", file);
    try {
        const imaging::FrameStyle style = styleOf(o);
        // Both the cache request and the drawing may throw ImagingError. On success the tile
        // leaves the reported set, so a later failure is shown again.
        const auto frame = framePieceCache().frame(frameTilePath(file), style, framed.bytesPerPixel);
        imaging::drawOrnateFrame(framed, origin, photo, frame->tileWidth, frame->pieces, style);
        reportedTiles().erase(file);
        return true;
    }
    catch (const imaging::ImagingError& e) {
        app::LogError(e, "renderOrnateFrame");
        // insert's second member is true only for a name not yet in the set. Every failure is
        // therefore logged, but the box appears once per failing tile.
        if (reportedTiles().insert(file).second)
            host.showError(e.what() + std::string(texts::kFrameLeftOutEnd));
        return false;
    }
}

void DrawOrnateFrame(document::Collage& collage, int slot, PipelineHost& host)
{
    WorkingBitmaps& work = workingBitmaps(collage);
    const imaging::Bitmap& photo = work.ResizedBitmap;
    const std::optional<VisiblePart> part =
        visiblePart(collage, renderViewport(collage, host), slot, photo.width(), photo.height());
    if (!part)
        return;
    const document::Rect32& s = part->source;
    imaging::Bitmap& framed = work.FramedBitmap;
    // FramedBitmap takes the size of the visible source rectangle: a source from 100,50 to 700,450
    // gives 600 x 400.
    framed.resize(s.Right - s.Left, s.Bottom - s.Top, imaging::workingBytesPerPixel());
    imaging::copyPixels(subView(photo.view(), s), framed.view());
    ApplyColorEffects(collage, slot, framed);
    // The origin and the whole photo's size place the frame on the full photo's edge even though
    // framed holds only the visible part. When drawing fails, zoomCut is skipped and DisplayBitmap
    // keeps its previous content.
    if (renderOrnateFrame(collage, slot, framed.view(), {s.Left, s.Top}, {photo.width(), photo.height()},
                          host))
        zoomCut(framed.view(), *part, work.DisplayBitmap);
}

imaging::Bitmap ornateFrameThumbnail(const std::string& frameFile, int bytesPerPixel)
{
    // The third style member is true only for this picture; the frame is drawn in the standard
    // size without a matte. ImagingError from the cache or the drawing reaches the dialog.
    const imaging::FrameStyle style{imaging::FrameSize::Standard, false, true};
    const auto frame = framePieceCache().frame(frameTilePath(frameFile), style, bytesPerPixel);
    imaging::Bitmap square(kThumbnailSide, kThumbnailSide, bytesPerPixel);
    square.fill(kThumbnailColour);
    imaging::drawOrnateFrame(square.view(), frame->tileWidth, frame->pieces, style);
    return square;
}

void applyOrnateFrame(document::Collage& collage, int slot, const OrnateFrameChoice& choice,
                      PipelineHost& host)
{
    app::LogAction("OrnateFrame", choice.enabled ? choice.file : "off");
    // An empty Frames folder gives the dialog nothing to choose: the photo
    // keeps its border and mask rather than losing them to a frame without
    // a tile.
    if (choice.enabled && choice.file.empty())
        return;
    document::ScreenObject& o = collage.object(slot);
    if (choice.enabled) {
        // A name too long for OrnateFrameFile throws before any flag changes. The sizeof in the
        // message is the field's byte count.
        if (!document::storeText(o.OrnateFrameFile, choice.file))
            throw document::DocumentError("The frame file name " + choice.file + " is longer than " +
                                          std::to_string(sizeof o.OrnateFrameFile) + " characters");
        o.OrnateFrame = 1;
        // A frame replaces the border and the mask, and the dirty flags below rebuild those
        // pictures without them.
        o.Border = 0;
        o.Masked = 0;
        o.OrnateFrameSize = choice.size;
        o.IncludeMatte = choice.matte;
    } else {
        o.OrnateFrame = 0;
        document::storeText(o.OrnateFrameFile, "");
    }
    // The old bounds are redrawn first. Turning the photo again can change its bounds, so they are
    // recomputed and the new area is redrawn too.
    collage.observer().areaToRedraw(o.Bounds);
    o.BlurDirty = 1;
    o.MaskDirty = 1;
    if (o.Rotated) {
        host.showStatus(texts::kRotatingPhotoShortStatus);
        RotatePhoto(collage, slot, true, host);
        updateBounds(o);
        collage.observer().areaToRedraw(o.Bounds);
    }
    document::markForRefresh(o);
    document::markModified(collage);
    renderAndRepaint(collage, host);
}

void RemoveAllOrnateFrames(document::Collage& collage, PipelineHost& host)
{
    app::LogAction("RemoveAllOrnateFrames");
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        if (!collage.isLive(slot))
            continue;
        document::ScreenObject& o = collage.object(slot);
        // Text objects and photos without a frame are skipped, and the border is cleared along
        // with the frame.
        if (o.IsText || !o.OrnateFrame)
            continue;
        o.Border = 0;
        o.OrnateFrame = 0;
        o.MaskDirty = 1;
        o.BlurDirty = 1;
        document::markForRefresh(o);
        if (o.Rotated)
            RotatePhoto(collage, slot, true, host);
    }
    // A single refresh of every on-screen object after the loop, followed by one render pass and
    // repaint for all the changes.
    document::MarkToRefreshAllOnScreenObjects(collage, renderViewport(collage, host));
    renderAndRepaint(collage, host);
}

} // namespace quiltara::pipeline
