#include "pipeline/crop_photo.h"

#include "imaging/crop_geometry.h"
#include "imaging/plain_stretch.h"
#include "imaging/resample.h"
#include "pipeline/working_bitmaps.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

using testing::noise;
using testing::PipelineFixture;
using testing::RecordingHost;

// Blue, green and red of every pixel (the fourth byte is not drawn).
std::vector<std::uint32_t> pixelsOf(const imaging::PixelView& view)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            pixels.push_back(testing::pixelAt(view, x, y));
    return pixels;
}

struct RedrawnAreas : document::CollageObserver {
    std::vector<document::Rect32> areas;
    void areaToRedraw(const document::Rect32& r) override { areas.push_back(r); }
};

// An 800 x 600 photo shown as a 400 x 300 object at (30, 20).
struct CropFixture : PipelineFixture {
    imaging::Bitmap photo = noise(800, 600, 11);
    int slot = 0;
    RedrawnAreas redrawn;

    CropFixture() : PipelineFixture(500, 400)
    {
        slot = addPhoto(photo, 30, 20, 400, 300);
        collage.Observer = &redrawn;
    }
    document::ScreenObject& object() { return collage.object(slot); }
};

TEST(CropPhoto, ThePreviewIsAScreenSizedCopyShowingTheStoredCrop)
{
    CropFixture f;
    const imaging::Size screen{500, 380}; // room for 400 x 300: half size
    CropPreview p = prepareCropPreview(f.collage, f.slot, screen);
    EXPECT_EQ(p.scale, 0.5f);
    EXPECT_EQ(p.photo, (imaging::Size{800, 600}));
    imaging::Bitmap expected(400, 300, p.picture.bytesPerPixel());
    imaging::plainStretch(f.photo.view(), expected.view());
    EXPECT_EQ(pixelsOf(p.picture.view()), pixelsOf(expected.view()));
    EXPECT_EQ(p.selection, imaging::kNoCrop);
    EXPECT_EQ(p.aspect, (imaging::Size{800, 600})); // no crop: the photo's aspect

    f.object().CropRect = {101, 50, 301, 250};
    p = prepareCropPreview(f.collage, f.slot, screen);
    EXPECT_EQ(p.selection, (imaging::Rect{51, 25, 151, 125})); // rounded up
    EXPECT_EQ(p.aspect, (imaging::Size{200, 200}));

    // A crop from a damaged file is clamped to the photo first.
    f.object().CropRect = {-50, 0, 5000, 700};
    p = prepareCropPreview(f.collage, f.slot, screen);
    EXPECT_EQ(p.selection, (imaging::Rect{0, 0, 400, 300}));
}

TEST(CropPhoto, TheCroppedPictureFillsTheOldBox)
{
    CropFixture f;
    RecordingHost host(f.window);
    const document::Rect32 before = f.object().Bounds;
    // A 100 x 100 square of the photo (50 preview pixels at half size).
    applyCrop(f.collage, f.slot, {50, 50, 100, 100}, 0.5f, host);
    document::SCREENOBJECT& o = f.object();
    EXPECT_EQ(o.CropRect, (document::Rect32{100, 100, 200, 200}));
    EXPECT_TRUE(o.Cropped);
    EXPECT_EQ(o.Width, 300);
    EXPECT_EQ(o.Height, 300);
    EXPECT_EQ(o.AspectRatio, 1.0f);
    EXPECT_EQ(o.Bounds, (document::Rect32{30, 20, 330, 320}));
    imaging::Bitmap expected(300, 300, 4);
    imaging::resampleInto({f.photo.view().pixel(100, 100), 100, 100, 4, f.photo.stride()}, expected.view());
    EXPECT_EQ(pixelsOf(workingBitmaps(f.collage).ResizedBitmap.view()), pixelsOf(expected.view()));
    EXPECT_EQ(f.redrawn.areas, (std::vector<document::Rect32>{before, o.Bounds}));
    EXPECT_TRUE(host.errors.empty());

    // No selection: the whole photo again, fitted into the 300 x 300 box.
    applyCrop(f.collage, f.slot, imaging::kNoCrop, 0.5f, host);
    EXPECT_EQ(o.CropRect, document::kNoRect);
    EXPECT_FALSE(o.Cropped);
    EXPECT_EQ(o.Width, 300);
    EXPECT_EQ(o.Height, 225);
}

TEST(CropPhoto, ARotatedPhotoKeepsItsUnrotatedBox)
{
    CropFixture f;
    RecordingHost host(f.window);
    document::SCREENOBJECT& o = f.object();
    o.RotationAngle = 90;
    o.Rotated = 1;
    o.UnrotatedWidth = 400;
    o.UnrotatedHeight = 300;
    // 200 x 50 of the photo: as wide as the old box.
    applyCrop(f.collage, f.slot, {0, 0, 100, 25}, 0.5f, host);
    EXPECT_EQ(o.UnrotatedWidth, 400);
    EXPECT_EQ(o.UnrotatedHeight, 100);
    EXPECT_EQ(o.Width, 100); // turned a quarter
    EXPECT_EQ(o.Height, 400);
    EXPECT_TRUE(host.errors.empty());
}

} // namespace
} // namespace quiltara::pipeline
