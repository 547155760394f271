/*
 * Renders a collage at a chosen zoom one window at a time. The constructor copies the header and
 * each object's record into a separate render collage and lends that collage the original's photo
 * streams by swapping pointers; giveBack, run by the destructor, swaps them back. composeWindow
 * paints the wallpaper for the window grown by the effect margin, runs the render pass on the
 * marked objects, composes them and copies the window's part into the target. Afterwards it frees
 * the per-object pictures and the blurs that later windows, taken row by row, will not reach; a
 * freed blur is marked dirty so it is made again if needed.
 */
#include "output/collage_render.h"

#include "compose/background_painting.h"
#include "compose/compositor.h"
#include "document/object_geometry.h"
#include "document/view_geometry.h"
#include "imaging/imaging_error.h"
#include "imaging/pixel_format.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <string>

namespace quiltara::output {
namespace {

constexpr document::Colour kGrey = 0x00808080;

bool turned(const document::SCREENOBJECT& o)
{
    // A photo counts as turned only with both the flag and a nonzero angle.
    return o.IsPhoto && o.Rotated && o.RotationAngle != 0;
}

} // namespace

void CollageRender::Host::showError(const std::string& text)
{
    // Only the first error is kept, so the exception that is thrown names the earliest failure.
    if (error.empty())
        error = text;
}

CollageRender::CollageRender(document::Collage& collage, float zoom, DrawStamps stamps)
    : m_lender(collage), m_stamps(std::move(stamps)), m_lent(document::kMaxObjects, false)
{
    m_render.header() = collage.header();
    // The render's collage has working bitmaps of its own: no decoded photo
    // is in them yet.
    m_render.ResizeCacheIndex = -1;
    m_render.Zoom = zoom;
    m_render.ZoomedWidth = document::zoomTrunc(m_render.CanvasWidth, zoom);
    m_render.ZoomedHeight = document::zoomTrunc(m_render.CanvasHeight, zoom);
    m_render.Background = collage.Background;
    m_render.Stamps = collage.Stamps;
    try {
        // Bounded by both NumSlots and kMaxObjects; empty slots are skipped.
        for (int slot = 0; slot < collage.NumSlots && slot < document::kMaxObjects; ++slot)
            if (collage.Objects[static_cast<std::size_t>(slot)])
                lend(slot);
    }
    catch (...) {
        // A constructor that throws gets no destructor call, so streams already lent go back here
        // before the rethrow.
        giveBack();
        throw;
    }
}

CollageRender::~CollageRender()
{
    giveBack();
}

void CollageRender::lend(int slot)
{
    document::ScreenObject& from = m_lender.object(slot);
    auto copy = std::make_unique<document::ScreenObject>();
    // Only the record is copied; the streams are filled in below.
    copy->record() = from.record();
    m_render.Objects[static_cast<std::size_t>(slot)] = std::move(copy);
    document::InitCollagePhoto(m_render, slot);
    document::ScreenObject& o = m_render.object(slot);
    // A slot that is not live keeps its copied record but borrows nothing, and its m_lent flag
    // stays false.
    if (!m_render.isLive(slot))
        return;
    // The caches of the screen's zoom are made again at 1.0, as a zoom
    // change makes them.
    document::markForRefresh(o);
    o.ScreenValid = 0;
    if (o.Masked)
        o.MaskDirty = 1;
    if (o.Shadow || o.Halo) {
        o.BlurDirty = 1;
        // The margin is the largest effect margin at the render's zoom: a margin of 40 at zoom 0.5
        // gives 20.
        m_margin = std::max(m_margin, document::zoomTrunc(o.EffectMargin, m_render.Zoom));
    }
    if (o.Transparent)
        o.TransparentColor = document::kTransparentColorNotTaken;
    // Copied rather than swapped, so the screen object keeps its own mask.
    if (from.MaskStream)
        *o.MaskStream = *from.MaskStream;
    // A text's shadow or halo is made with its glyphs, at 100 %, by the text
    // commands; the render pass only draws it.
    if (o.IsText && from.BlurStream)
        o.BlurStream = std::make_unique<imaging::BmpStream>(*from.BlurStream);
    // Swapped, and marked lent at once, so that giveBack returns it even if RotatePhoto below
    // throws.
    std::swap(o.DiskPhotoStream, from.DiskPhotoStream);
    m_lent[static_cast<std::size_t>(slot)] = true;
    // At a different zoom the turned picture is made again from the disk stream, and the screen's
    // resized and rotated streams stay where they are.
    if (turnedAgain(o)) {
        pipeline::RotatePhoto(m_render, slot, true, m_host);
        if (!m_host.error.empty())
            throw imaging::ImagingError(m_host.error);
        return;
    }
    // At the same zoom the finished pictures are borrowed as they are.
    std::swap(o.ResizedPhotoStream, from.ResizedPhotoStream);
    std::swap(o.RotatedPhotoStream, from.RotatedPhotoStream);
    if (turned(o) && from.RotationMaskStream)
        *o.RotationMaskStream = *from.RotationMaskStream;
}

void CollageRender::giveBack()
{
    for (int slot = 0; slot < document::kMaxObjects; ++slot) {
        if (!m_lent[static_cast<std::size_t>(slot)])
            continue;
        document::ScreenObject& o = m_render.object(slot);
        document::ScreenObject& to = m_lender.object(slot);
        std::swap(o.DiskPhotoStream, to.DiskPhotoStream);
        // Decided by the same test as in lend, so exactly the streams that were swapped are
        // swapped back.
        if (!turnedAgain(o)) {
            std::swap(o.ResizedPhotoStream, to.ResizedPhotoStream);
            std::swap(o.RotatedPhotoStream, to.RotatedPhotoStream);
        }
        m_lent[static_cast<std::size_t>(slot)] = false;
    }
}

bool CollageRender::turnedAgain(const document::SCREENOBJECT& o) const
{
    return turned(o) && m_lender.Zoom != m_render.Zoom;
}

imaging::Size CollageRender::canvas() const
{
    return {m_render.ZoomedWidth, m_render.ZoomedHeight};
}

void CollageRender::composeWindow(const CollageWindow& window, const imaging::PixelView& target)
{
    // The target must match the window's size and the working pixel format.
    if (target.width != window.width || target.height != window.height ||
        target.bytesPerPixel != imaging::workingBytesPerPixel())
        throw imaging::ImagingError("The window at " + std::to_string(window.left) + ", " +
                                    std::to_string(window.top) + " has no place of its size");
    // The window grown by the margin, within the canvas.
    const int left = std::max(window.left - m_margin, 0);
    const int top = std::max(window.top - m_margin, 0);
    const int right = std::min(window.left + window.width + m_margin, static_cast<int>(m_render.ZoomedWidth));
    const int bottom =
        std::min(window.top + window.height + m_margin, static_cast<int>(m_render.ZoomedHeight));
    const document::Viewport viewport{left, top, right - left, bottom - top, m_render.Zoom};
    // The negative offset puts the canvas point (left, top) at the buffer's origin.
    m_host.buffers.View = {-left, -top, viewport.width, viewport.height};
    // Unneeded blurs are freed before this window's pass allocates anything.
    releaseBlursBefore(window);

    paintWallpaper(viewport);
    if (m_render.NumSlots > 0) {
        document::MarkToRefreshAllOnScreenObjects(m_render, viewport);
        pipeline::WorkingBitmaps& work = pipeline::workingBitmaps(m_render);
        work.KeepScreenPictures = false;
        work.KeepWallpaper = false;
        pipeline::renderMarkedPhotos(m_render, m_host);
        if (!m_host.error.empty())
            throw imaging::ImagingError(m_host.error);
        // The objects' finished pictures are in their streams: the pass's
        // buffers would only sit beside the composed window.
        pipeline::releaseWorkingBitmaps(m_render);
        // The pass drew onto the wallpaper it took over: the objects are
        // composed on a fresh one.
        if (m_host.buffers.Wallpaper.empty())
            paintWallpaper(viewport);
    }
    // The window is composed on its wallpaper, which the next window paints
    // afresh: between windows the render holds only the picture it pastes
    // into.
    imaging::Bitmap composed = std::move(m_host.buffers.Wallpaper);
    compose::ComposeOptions options;
    options.selectionFrame = false;
    options.hatch = false;
    options.background = &composed;
    if (m_stamps)
        options.stamps = [this](imaging::Bitmap& window) { m_stamps(m_render, window); };
    compose::composeWindow(m_render, viewport, options, composed);

    const imaging::PixelView from = composed.view();
    // The window's place in the grown buffer: in the example above, row 20 (1000 - 980) and column
    // 0.
    imaging::copyPixels({from.data + (window.top - top) * from.stride +
                             static_cast<std::ptrdiff_t>(window.left - left) * from.bytesPerPixel,
                         window.width, window.height, from.bytesPerPixel, from.stride},
                        target);
    // The screen pictures are cleared after every window, so each window holds pictures only while
    // it is being composed.
    releaseWindowPictures();
}

void CollageRender::paintWallpaper(const document::Viewport& viewport)
{
    m_host.buffers.Wallpaper.resize(viewport.width, viewport.height, imaging::workingBytesPerPixel());
    // Grey is left wherever paintBackgroundWindow draws nothing.
    m_host.buffers.Wallpaper.fill(kGrey);
    compose::paintBackgroundWindow(m_render, viewport, m_host.buffers.Wallpaper);
}

void CollageRender::releaseBlursBefore(const CollageWindow& window)
{
    // What this window and the later ones compose, each grown by the margin:
    // the rest of this row from this window on, and every row below it.
    const int width = m_render.ZoomedWidth, height = m_render.ZoomedHeight;
    const int rowTop = std::max(window.top - m_margin, 0);
    const int left = std::max(window.left - m_margin, 0);
    // rowsBelow starts a margin above the window's bottom edge, because the next row of windows
    // reaches that far up.
    const int belowTop = std::clamp(window.top + window.height - m_margin, 0, height);
    const document::Viewport restOfRow{left, rowTop, width - left, height - rowTop, m_render.Zoom};
    const document::Viewport rowsBelow{0, belowTop, width, height - belowTop, m_render.Zoom};
    for (int slot = 0; slot < m_render.NumSlots; ++slot) {
        if (!m_render.isLive(slot))
            continue;
        document::ScreenObject& o = m_render.object(slot);
        // Text blurs are skipped because the render cannot make them again. Any other blur is kept
        // while it touches either area.
        if (!o.IsText && o.BlurStream && !o.BlurStream->empty() &&
            !document::IsObjectOrEffectOnScreen(m_render, restOfRow, slot) &&
            !document::IsObjectOrEffectOnScreen(m_render, rowsBelow, slot)) {
            o.BlurStream->clear();
            // Marked dirty, so a later window that does need it gets it made again.
            o.BlurDirty = 1;
        }
    }
}

void CollageRender::releaseWindowPictures()
{
    for (int slot = 0; slot < m_render.NumSlots; ++slot) {
        if (!m_render.isLive(slot))
            continue;
        document::ScreenObject& o = m_render.object(slot);
        for (document::ImageStream* stream : {&o.ScreenPhotoStream, &o.DisplayPhotoStream})
            if (*stream)
                (*stream)->clear();
        // Marked invalid so that the next window's pass makes these pictures again.
        o.ScreenValid = 0;
    }
}

} // namespace quiltara::output
