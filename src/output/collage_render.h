#pragma once

#include "document/collage.h"
#include "document/viewport.h"
#include "output/full_render.h"
#include "pipeline/pipeline_host.h"

#include <functional>
#include <string>
#include <vector>

namespace quiltara::output {

// Composes windows of a collage at a zoom (1.0 for the full-resolution
// picture) without changing what the collage shows: the windows are rendered in a collage of its own that
// holds copies of the header, the background, the stamps and the object
// records. The large photo streams the photo pipeline only reads (the
// decoded photo, the resized photo, the unrotated photo of a rotated one)
// are lent to it and given back when it goes; the streams the pipeline
// writes (screen, display, blur, rotation mask) are its own. The lending
// collage must not be used while this lives (the program's window is
// disabled meanwhile).
//
// Every window is composed with a margin as wide as the widest shadow or
// halo and then cut, so a shadow reaching into a window from an object
// beside it is drawn there: the picture does not depend on the windows.
class CollageRender {
public:
    // Draws the stamps onto a composed window (the render collage's view is
    // that window); empty: no stamps.
    using DrawStamps = std::function<void(const document::Collage& collage, imaging::Bitmap& window)>;

    CollageRender(document::Collage& collage, float zoom = 1.0f, DrawStamps stamps = {});
    ~CollageRender();
    CollageRender(const CollageRender&) = delete;
    CollageRender& operator=(const CollageRender&) = delete;

    // The canvas at the render's zoom.
    imaging::Size canvas() const;

    // A window of that canvas into target, a view of the window's size in
    // the working pixel format. Throws when anything on the way fails.
    void composeWindow(const CollageWindow& window, const imaging::PixelView& target);

private:
    // A pipeline host that keeps the first error instead of showing it,
    // with the render's own window: where it stands over the canvas and the
    // wallpaper the objects are rendered over.
    class Host : public pipeline::PipelineHost {
    public:
        void showError(const std::string& text) override;
        document::ShownWindow* shownWindow() override { return &buffers; }
        std::string error;
        document::ShownWindow buffers;
    };

    // Each window renders the objects it shows again, cut to that window:
    // what the last window left in their screen and display pictures is of
    // no further use, so the render holds one window's worth of them, not
    // every object's.
    void releaseWindowPictures();
    // Windows go row by row from the top, each row from the left: a
    // shadow's or halo's blur that reaches neither the rest of the window's
    // row nor the rows below is of no further use either. (Were it needed
    // after all, it would be made again.)
    void releaseBlursBefore(const CollageWindow& window);
    // The window's background, grey where the canvas ends.
    void paintWallpaper(const document::Viewport& viewport);
    void lend(int slot);
    void giveBack();
    // A turned photo's rotation mask is at the zoom it was turned at: at
    // another zoom the photo is turned again, into streams of its own.
    bool turnedAgain(const document::SCREENOBJECT& object) const;

    document::Collage& m_lender;
    document::Collage m_render;
    DrawStamps m_stamps;
    Host m_host;
    int m_margin = 0;
    // Whether a slot's photo streams were lent (and so go back).
    std::vector<bool> m_lent;
};

} // namespace quiltara::output
