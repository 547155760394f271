#pragma once

// A small collage for the pipeline's tests: a viewport of a given size over
// a Wallpaper of one colour, and photo objects made from bitmaps the tests
// draw. The render pass renders for the fixture's window through a host
// made over it.

#include "document/collage.h"
#include "document/viewport.h"
#include "imaging/bitmap.h"
#include "pipeline/pipeline_host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quiltara::pipeline::testing {

// A host that records what the pipeline shows, rendering for a window when
// it is given one.
struct RecordingHost : PipelineHost {
    RecordingHost() = default;
    explicit RecordingHost(document::ShownWindow& window) : window(&window) {}

    document::ShownWindow* window = nullptr;
    std::vector<std::string> statuses;
    std::vector<std::string> errors;
    int progressCalls = 0;
    int eventPumps = 0;

    void showStatus(const std::string& text) override { statuses.push_back(text); }
    void showError(const std::string& text) override { errors.push_back(text); }
    void progressRange(int, int) override { ++progressCalls; }
    void progressPosition(int) override { ++progressCalls; }
    void processEvents() override { ++eventPumps; }
    document::ShownWindow* shownWindow() override { return window; }
};

// What the pipeline asked of the canvas through the collage's observer.
struct RequestRecorder : document::CollageObserver {
    int fullRepaints = 0;
    int renders = 0;
    void fullRepaintRequested() override { ++fullRepaints; }
    void objectsRendered() override { ++renders; }
};

struct PipelineFixture {
    document::Collage collage;
    // The window's buffers, and a host that renders for it.
    document::ShownWindow window;
    RecordingHost host{window};

    // A view of width x height at scroll position (0, 0), Wallpaper filled
    // with wallpaperColour.
    PipelineFixture(int width, int height, float zoom = 1.0f, std::uint32_t wallpaperColour = 0x00204060,
                    int bytesPerPixel = 4);

    // The window's view at the collage's zoom.
    document::Viewport viewport() const { return document::shownViewport(collage, window.View); }

    // A photo object at (left, top) whose full photo is the bitmap, resized to
    // width x height (the photo's size when 0) through renderResizedPhotoBmp.
    int addPhoto(const imaging::Bitmap& photo, int left, int top, int width = 0, int height = 0,
                 bool transparent = false);
};

// A bitmap of one colour.
imaging::Bitmap solid(int width, int height, std::uint32_t colour, int bytesPerPixel = 4);
// A bitmap of seeded pseudo-random pixels.
imaging::Bitmap noise(int width, int height, std::uint32_t seed, int bytesPerPixel = 4);

std::uint32_t pixelAt(const imaging::PixelView& view, int x, int y);
inline std::uint32_t pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    return pixelAt(bitmap.view(), x, y);
}
void setPixel(const imaging::PixelView& view, int x, int y, std::uint32_t colour);

} // namespace quiltara::pipeline::testing
