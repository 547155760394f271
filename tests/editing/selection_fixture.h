#pragma once

#include "document/collage.h"
#include "document/object_geometry.h"
#include "editing/selection.h"
#include "imaging/bitmap.h"
#include "imaging/bmp_stream.h"
#include "imaging/pixel_format.h"
#include "pipeline/pipeline_host.h"
#include "pipeline/resized_photo.h"
#include "pipeline/texts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quiltara::canvas::testing {

// The view the tests' window has: the canvas's top-left 800 x 600.
inline constexpr document::ViewportState kTestView{0, 0, 800, 600};

// A host that records what the selection asked for, and, as the collage's
// observer, how the menus were told to follow the selection.
class RecordingHost : public SelectionHost, public document::CollageObserver {
public:
    void setCursor(CursorKind c) override { cursor = c; }
    void setStatusText(int panel, const std::string& text) override { status[panel] = text; }
    document::Point32 cursorScreenPos() const override { return screenPos; }
    void popupMenu(PopupKind kind) override { popups.push_back(kind); }
    void photoMenuChanged() override { ++photoMenuUpdates; }
    void photoCommandsEnabled(bool enabled) override { photoCommands = enabled; }
    void objectMenusEnabled(bool photo, bool text) override
    {
        photoMenu = photo;
        textMenu = text;
    }
    void objectMenuSelected(int selected) override { checkedEntry = selected; }
    void invalidate() override { ++invalidations; }
    void repaintNow() override { ++immediateRepaints; }
    void paintBackground() override { ++backgroundPaints; }
    void refresh() override { ++refreshes; }
    void bestView() override { ++bestViews; }
    void scrollTo(int x, int y) override { scrolledTo = {x, y}; }
    void showError(const std::string& text) override { errors.push_back(text); }
    bool confirm(const std::string& text) override
    {
        questions.push_back(text);
        return answerYes;
    }

    bool stampMode() const override { return stamping; }
    void stampPress(int x, int y) override { stampPresses.push_back({x, y}); }
    void stampMove(int x, int y, bool leftHeld) override { ++stampMoves; }

    CursorKind cursor = CursorKind::Default;
    bool stamping = false;
    std::vector<document::Point32> stampPresses;
    int stampMoves = 0;
    std::map<int, std::string> status;
    document::Point32 screenPos{700, 400};
    std::vector<PopupKind> popups;
    int photoMenuUpdates = 0;
    bool photoCommands = true;
    bool photoMenu = true;
    bool textMenu = true;
    int checkedEntry = -1;
    int invalidations = 0;
    int immediateRepaints = 0;
    int backgroundPaints = 0;
    int refreshes = 0;
    int bestViews = 0;
    document::Point32 scrolledTo{-1, -1};
    // The window's view of the canvas; scrollTo leaves it where it is.
    document::ViewportState view = kTestView;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    bool answerYes = true;
};

// What the photo pipeline showed while the selection rendered through it: a
// render pass that found marked objects ends with "Collage Has Been
// Rendered", a resized picture made again with "Render complete". It renders
// for a white window where the view stands.
struct RenderRecorder : pipeline::PipelineHost {
    explicit RenderRecorder(const document::ViewportState& view) : m_view(view) {}

    std::vector<std::string> statuses;
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    document::ShownWindow* shownWindow() override
    {
        m_window.View = m_view;
        const int bytesPerPixel = imaging::workingBytesPerPixel();
        for (imaging::Bitmap* buffer : {&m_window.Wallpaper, &m_window.OffScreenBuf})
            if (buffer->width() != m_view.ClientWidth || buffer->height() != m_view.ClientHeight ||
                buffer->bytesPerPixel() != bytesPerPixel)
                buffer->resize(m_view.ClientWidth, m_view.ClientHeight, bytesPerPixel);
        m_window.Wallpaper.fill(0x00FFFFFF);
        return &m_window;
    }
    int count(const char* text) const
    {
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), text));
    }
    int passes() const { return count(pipeline::texts::kCollageRenderedStatus); }
    int resizes() const { return count(pipeline::texts::kRenderCompleteStatus); }

private:
    const document::ViewportState& m_view;
    document::ShownWindow m_window;
};

// True when every live object the view shows has been rendered: no refresh
// mark left and a display picture made.
inline bool objectsInViewRendered(const document::Collage& collage, const document::ViewportState& view)
{
    const document::Viewport viewport = document::shownViewport(collage, view);
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        if (!collage.isLive(slot) || !document::IsObjectOnScreen(collage, viewport, slot))
            continue;
        const document::ScreenObject& o = collage.object(slot);
        if (o.NeedsRefresh || !o.DisplayPhotoStream || o.DisplayPhotoStream->empty())
            return false;
    }
    return true;
}

// A collage of 1600 x 1200 at zoom 1, seen through the window's 800 x 600
// view (kTestView).
inline void prepareCollage(document::Collage& collage)
{
    collage.CanvasWidth = 1600;
    collage.CanvasHeight = 1200;
    collage.ZoomedWidth = 1600;
    collage.ZoomedHeight = 1200;
    collage.Zoom = 1.0f;
}

// Adds a photo in front of the others and selects it.
inline int addPhoto(document::Collage& collage, int left, int top, int width, int height)
{
    const int slot = document::AddNewSelection(collage, left, top, width, height);
    document::ScreenObject& o = collage.object(slot);
    o.InUse = 1;
    o.IsPhoto = 1;
    o.AspectRatio = static_cast<float>(width) / static_cast<float>(height);
    // A small grey picture, so the render pass has something to draw; the
    // refresh mark stays as adding the object left it.
    imaging::Bitmap picture(4, 4, imaging::workingBytesPerPixel());
    picture.fill(0x00808080);
    o.DiskPhotoStream = std::make_unique<imaging::BmpStream>();
    o.DiskPhotoStream->store(picture.view());
    const auto refresh = o.NeedsRefresh;
    pipeline::renderResizedPhotoBmp(collage, slot, false, pipeline::silentHost());
    o.NeedsRefresh = refresh;
    document::UpdateSelRect(collage, slot);
    collage.DragStartRect = collage.SelRect;
    return slot;
}

} // namespace quiltara::canvas::testing
