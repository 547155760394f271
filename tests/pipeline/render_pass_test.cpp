/*
 * Exercises the render pass end to end on PipelineFixture collages: how each photo's display
 * bitmap is blended with whatever lies behind it, how screen bitmaps are cut and stretched for the
 * view and zoom, that working bitmaps belong to one collage, and how the pass reports status,
 * progress and errors through a RecordingHost. Most tests add photos, change an object field, run
 * RenderAllMarkedPhotos or one step of it, and then read back an object stream's pixels or the
 * host's records.
 */
#include "pipeline/render_pass.h"

#include "document/text_field.h"
#include "pipeline/display_photo.h"
#include "pipeline/resized_photo.h"
#include "pipeline/screen_photo.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

using testing::noise;
using testing::PipelineFixture;
using testing::pixelAt;
using testing::RecordingHost;
using testing::RequestRecorder;
using testing::setPixel;
using testing::solid;

// Pixels of the object's display stream, the result a render pass leaves for the canvas.
imaging::PixelView displayOf(const document::Collage& collage, int slot)
{
    return collage.object(slot).DisplayPhotoStream->pixels();
}

TEST(BlendSelectionWithMask, TransparencyMixesThePhotoWithTheBackground)
{
    // Photo grey 200 over a grey 100 wallpaper: (1 - a/255) x 200 + a/255 x
    // 100 per channel, truncated.
    struct Case {
        int transparency;
        std::uint32_t expected;
    };
    for (int bpp : {3, 4}) {
        // With a = 128: 200 - 128/255 x 100 = 149.8, truncated to 149 = 0x95; a = 0 keeps the
        // photo's 200 and a = 255 gives the wallpaper's 100.
        for (const Case c : {Case{0, 0x00C8C8C8}, Case{128, 0x00959595}, Case{255, 0x00646464}}) {
            PipelineFixture f(64, 48, 1.0f, 0x00646464, bpp);
            const int slot = f.addPhoto(solid(20, 20, 0x00C8C8C8, bpp), 10, 10);
            f.collage.object(slot).Transparency = c.transparency;
            RenderAllMarkedPhotos(f.collage, f.host);
            const imaging::PixelView display = displayOf(f.collage, slot);
            ASSERT_EQ(display.width, 20);
            EXPECT_EQ(pixelAt(display, 0, 0), c.expected) << c.transparency << " bpp " << bpp;
            EXPECT_EQ(pixelAt(display, 19, 19), c.expected) << c.transparency << " bpp " << bpp;
            // After the pass the object is no longer marked and its screen bitmap counts as
            // current.
            EXPECT_FALSE(f.collage.object(slot).NeedsRefresh);
            EXPECT_TRUE(f.collage.object(slot).ScreenValid);
        }
    }
}

// Full transparency shows exactly what lies behind, so the display bitmap reveals whether objects
// behind were already drawn.
TEST(RenderAllMarkedPhotos, FrontObjectsBlendOverTheObjectsBehindThem)
{
    PipelineFixture f(64, 48, 1.0f, 0x00000000);
    const int back = f.addPhoto(solid(25, 25, 0x000000FF), 0, 0);
    const int front = f.addPhoto(solid(20, 20, 0x00FF0000), 10, 10);
    f.collage.object(front).Transparency = 255;
    RenderAllMarkedPhotos(f.collage, f.host);
    const imaging::PixelView display = displayOf(f.collage, front);
    // Display (0, 0) is canvas (10, 10), inside the back photo's (0, 0, 25, 25).
    EXPECT_EQ(pixelAt(display, 0, 0), 0x000000FFu);   // over the back photo
    // Display (19, 19) is canvas (29, 29), past the back photo's edge, so only the black wallpaper
    // is behind it.
    EXPECT_EQ(pixelAt(display, 19, 19), 0x00000000u); // over the wallpaper
    EXPECT_EQ(pixelAt(displayOf(f.collage, back), 5, 5), 0x000000FFu);
}

TEST(BlendSelectionWithMask, TransparentPhotoShowsTheBackgroundWhereItHasItsKeyColour)
{
    // White top-left: every exactly white pixel shows the wallpaper, an
    // almost white one does not.
    imaging::Bitmap photo = solid(16, 16, 0x00FFFFFF);
    setPixel(photo.view(), 8, 8, 0x000000FF);
    // One step off white in a single channel; it must not count as the key.
    setPixel(photo.view(), 9, 8, 0x00FEFFFF);
    PipelineFixture f(40, 40, 1.0f, 0x00336699);
    const int slot = f.addPhoto(photo, 4, 4, 0, 0, true);
    RenderAllMarkedPhotos(f.collage, f.host);
    const imaging::PixelView display = displayOf(f.collage, slot);
    EXPECT_EQ(pixelAt(display, 0, 0), 0x00336699u);
    EXPECT_EQ(pixelAt(display, 15, 3), 0x00336699u);
    EXPECT_EQ(pixelAt(display, 8, 8), 0x000000FFu);
    EXPECT_EQ(pixelAt(display, 9, 8), 0x00FEFFFFu);
    // The key is taken from the photo's top-left pixel, and both the stored transparent colour and
    // the key end up white.
    EXPECT_EQ(f.collage.object(slot).TransparentColor, 0x00FFFFFFu);
    EXPECT_EQ(f.collage.object(slot).TransparentKeyColor, 0x00FFFFFFu);
}

TEST(BlendSelectionWithMask, ATransparentPhotoScrolledPastItsCornerKeepsItsKeyColour)
{
    // White key at the top-left; the view starts inside the photo at a red
    // pixel, which must stay red rather than become the key.
    imaging::Bitmap photo = solid(30, 30, 0x00FFFFFF);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            setPixel(photo.view(), x, y, 0x000000FF);
    PipelineFixture f(40, 40, 1.0f, 0x00336699);
    // The view starts at canvas (10, 10), so viewport (0, 0) is photo pixel (10, 10), inside the
    // red square.
    f.window.View.PaintBoxLeft = -10;
    f.window.View.PaintBoxTop = -10;
    const int slot = f.addPhoto(photo, 0, 0, 0, 0, true);
    RenderAllMarkedPhotos(f.collage, f.host);
    const imaging::PixelView display = displayOf(f.collage, slot);
    EXPECT_EQ(pixelAt(display, 0, 0), 0x000000FFu);
    // Viewport (15, 15) is photo (25, 25), white, so the wallpaper shows through.
    EXPECT_EQ(pixelAt(display, 15, 15), 0x00336699u);
    // The key still comes from the photo's own corner, not from the first visible pixel.
    EXPECT_EQ(f.collage.object(slot).TransparentColor, 0x00FFFFFFu);
}

TEST(RenderScreenPhotoBmp, AtFullZoomTheScreenBitmapIsTheVisiblePartOfTheResizedPhoto)
{
    for (int bpp : {3, 4}) {
        PipelineFixture f(50, 40, 1.0f, 0, bpp);
        // Scrolled to (15, 10): the object (5, 5, 66, 58) shows its part
        // (10, 5) ... (60, 45).
        f.window.View.PaintBoxLeft = -15;
        f.window.View.PaintBoxTop = -10;
        const int slot = f.addPhoto(noise(61, 53, 7, bpp), 5, 5);
        // Emptied first so loadInto fills it only from this object's resized stream.
        workingBitmaps(f.collage).ResizedBitmap = imaging::Bitmap();
        f.collage.object(slot).ResizedPhotoStream->loadInto(workingBitmaps(f.collage).ResizedBitmap, bpp);
        const imaging::Bitmap resized = workingBitmaps(f.collage).ResizedBitmap;
        renderScreenPhotoBmp(f.collage, slot, f.host);
        const imaging::PixelView screen = f.collage.object(slot).ScreenPhotoStream->pixels();
        ASSERT_EQ(screen.width, 50);
        ASSERT_EQ(screen.height, 40);
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                ASSERT_EQ(pixelAt(screen, x, y), pixelAt(resized, x + 10, y + 5)) << x << "," << y;
    }
}

TEST(RenderScreenPhotoBmp, AtOtherZoomsTheCutIsStretchedToTheVisibleRectangle)
{
    struct Case {
        float zoom;
        int width;
        int height;
    };
    // 100 x 80 scaled by zoom with truncation: at 0.76 the width is 76 and the height 60.8 becomes
    // 60.
    for (const Case c : {Case{0.5f, 50, 40}, Case{0.76f, 76, 60}, Case{0.25f, 25, 20}}) {
        PipelineFixture f(300, 300, c.zoom);
        const int slot = f.addPhoto(noise(100, 80, 3), 20, 20);
        // Fills the working disk bitmap before the resized stream is loaded into the working
        // resized bitmap.
        loadFullPhoto(f.collage, slot);
        f.collage.object(slot).ResizedPhotoStream->loadInto(workingBitmaps(f.collage).ResizedBitmap, 4);
        renderScreenPhotoBmp(f.collage, slot, f.host);
        const imaging::PixelView screen = f.collage.object(slot).ScreenPhotoStream->pixels();
        EXPECT_EQ(screen.width, c.width) << c.zoom;
        EXPECT_EQ(screen.height, c.height) << c.zoom;
        // Only the top-left is compared, since stretching resamples every other pixel.
        EXPECT_EQ(pixelAt(screen, 0, 0), pixelAt(workingBitmaps(f.collage).ResizedBitmap, 0, 0)) << c.zoom;
    }
}

// Each collage decodes into working bitmaps of its own: a second collage at
// work (a full-resolution render beside the open one) never leaves its photo
// where the first one's cache says its own photo is, and letting its bitmaps
// go leaves the first one's alone.
TEST(WorkingBitmaps, EachCollageHasItsOwn)
{
    // Two independent collages, each with its own window, host and working bitmaps.
    PipelineFixture open(64, 48);
    PipelineFixture other(64, 48);
    const int mine = open.addPhoto(solid(30, 20, 0x00FF0000), 0, 0);
    const int theirs = other.addPhoto(solid(30, 20, 0x000000FF), 0, 0);
    loadFullPhoto(open.collage, mine);
    loadFullPhoto(other.collage, theirs);
    RenderAllMarkedPhotos(other.collage, other.host);
    // Only the other collage's bitmaps are released; the open one's cache index and bitmap are
    // checked next.
    releaseWorkingBitmaps(other.collage);

    EXPECT_TRUE(workingBitmaps(other.collage).DiskPhotoBitmap.empty());
    ASSERT_EQ(open.collage.ResizeCacheIndex, mine);
    EXPECT_EQ(pixelAt(workingBitmaps(open.collage).DiskPhotoBitmap, 5, 5), 0x00FF0000u);
    renderResizedPhotoBmp(open.collage, mine, false, open.host);
    // Resizing from the open collage's cache still gives its own photo's colour.
    EXPECT_EQ(pixelAt(open.collage.object(mine).ResizedPhotoStream->pixels(), 5, 5), 0x00FF0000u);
}

TEST(RenderAllMarkedPhotos, AnObjectWithAnEmptyResizedPhotoIsTakenOut)
{
    PipelineFixture f(64, 48);
    const int keep = f.addPhoto(solid(10, 10, 0x00FF00FF), 0, 0);
    const int gone = f.addPhoto(solid(10, 10, 0x0000FF00), 20, 0);
    // An emptied resized stream is what makes the pass take the object out of use.
    f.collage.object(gone).ResizedPhotoStream->clear();
    RenderAllMarkedPhotos(f.collage, f.host);
    EXPECT_FALSE(f.collage.object(gone).InUse);
    EXPECT_TRUE(f.collage.object(keep).InUse);
    // The other object is rendered normally in the same pass.
    EXPECT_TRUE(f.collage.object(keep).ScreenValid);
}

TEST(RenderAllMarkedPhotos, APassWithNothingMarkedDoesNothing)
{
    PipelineFixture f(64, 48);
    const int slot = f.addPhoto(solid(10, 10, 0x00FF00FF), 0, 0);
    RecordingHost first(f.window);
    // The first pass renders the freshly added photo and ends with the rendered status.
    RenderAllMarkedPhotos(f.collage, first);
    EXPECT_EQ(first.statuses.back(), texts::kCollageRenderedStatus);

    const std::vector<std::uint8_t> before = f.collage.object(slot).DisplayPhotoStream->bytes();
    RequestRecorder requests;
    // Attached only after the first pass, so its counters cover the second pass alone.
    f.collage.Observer = &requests;
    RecordingHost second(f.window);
    RenderAllMarkedPhotos(f.collage, second);
    EXPECT_TRUE(second.statuses.empty());
    EXPECT_EQ(second.progressCalls, 0);
    EXPECT_EQ(requests.renders, 0);
    // Byte-for-byte equal display stream: the second pass drew nothing.
    EXPECT_EQ(f.collage.object(slot).DisplayPhotoStream->bytes(), before);
}

TEST(RenderAllMarkedPhotos, ShowsTheObjectCountWhileACollageIsReloading)
{
    PipelineFixture f(64, 48);
    f.addPhoto(solid(10, 10, 0x00FF00FF), 0, 0);
    f.addPhoto(solid(10, 10, 0x00FF00FF), 12, 0);
    // While Rendering is set the pass shows a per-object count.
    f.collage.Rendering = true;
    RecordingHost host(f.window);
    RenderAllMarkedPhotos(f.collage, host);
    EXPECT_EQ(host.statuses,
              (std::vector<std::string>{"Status: Rendering Object 1 of 2", "Status: Rendering Object 2 of 2",
                                        texts::kCollageRenderedStatus}));
    // One event pump per rendered object, two here.
    EXPECT_EQ(host.eventPumps, 2);
}

TEST(RenderResizedPhotoBmp, ReportsAPhotoThatCannotBeLoaded)
{
    PipelineFixture f(64, 48);
    const int slot = f.addPhoto(solid(10, 10, 0), 0, 0);
    document::ScreenObject& o = f.collage.object(slot);
    document::storeText(o.FileName, "/photos/a.jpg");
    o.DiskPhotoStream->clear();
    // With no cached index, no working bitmap can stand in for the cleared disk stream.
    f.collage.ResizeCacheIndex = -1;
    RecordingHost host(f.window);
    renderResizedPhotoBmp(f.collage, slot, false, host);
    // The error names the object's file name as it was stored.
    EXPECT_EQ(host.errors, std::vector<std::string>{"Error Rendering/Resizing photo /photos/a.jpg"});
    // The final status is still shown after the error.
    EXPECT_EQ(host.statuses.back(), texts::kRenderCompleteStatus);
}

TEST(RenderResizedPhotoBmp, CropRectanglesAreClampedToThePhoto)
{
    struct Case {
        document::Rect32 crop;
        std::uint32_t topLeft;
    };
    // A 20 x 10 photo, left half red, right half blue (0x00BBGGRR).
    imaging::Bitmap photo = solid(20, 10, 0x000000FF);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            setPixel(photo.view(), x, y, 0x00FF0000);
    // Crops starting left of or above the photo take its first pixel; one starting at x = 15 or
    // lying wholly past the photo takes a right-half pixel.
    for (const Case c : {Case{{-50, -50, 5, 5}, 0x000000FF}, Case{{15, 2, 900, 900}, 0x00FF0000},
                         Case{{40, 40, 60, 60}, 0x00FF0000}, Case{{-9, -9, -2, -2}, 0x000000FF}}) {
        PipelineFixture f(64, 48);
        // Resized to 8 x 8, so the resized width below is 8 whatever the crop.
        const int slot = f.addPhoto(photo, 0, 0, 8, 8);
        f.collage.object(slot).CropRect = c.crop;
        RecordingHost host(f.window);
        renderResizedPhotoBmp(f.collage, slot, true, host);
        EXPECT_TRUE(host.errors.empty());
        const imaging::PixelView resized = f.collage.object(slot).ResizedPhotoStream->pixels();
        ASSERT_EQ(resized.width, 8);
        EXPECT_EQ(pixelAt(resized, 0, 0), c.topLeft) << c.crop.Left << "," << c.crop.Top;
    }
}

TEST(MakePreviewStream, IsWhiteBesideASmallPhoto)
{
    document::ScreenObject o;
    // A 100 x 400 black photo made into a preview.
    makePreviewStream(o, solid(100, 400, 0x00000000));
    const imaging::PixelView preview = o.PreviewStream->pixels();
    ASSERT_EQ(preview.width, 300);
    ASSERT_EQ(preview.height, 150);
    EXPECT_EQ(pixelAt(preview, 99, 149), 0u);
    // The preview is 300 x 150; column 100, just past the photo's 100 columns, is white.
    EXPECT_EQ(pixelAt(preview, 100, 0), 0x00FFFFFFu);
}

} // namespace
} // namespace quiltara::pipeline
