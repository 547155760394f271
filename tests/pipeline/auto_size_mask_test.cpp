/*
 * Tests that masks loaded from picture files and drawn custom outlines shape the photo shown in
 * the collage. The Masks fixture gives each test its own program folder, with a MASKS subfolder
 * and an action log. It restores the old program folder afterwards and clears the shared mask
 * picture cache first, so neither cached pictures nor decode counts carry over between tests. Each
 * test writes a half-black, half-white mask and marks a photo as masked, then runs
 * RenderAllMarkedPhotos or AutoSizeMask. It then reads display pixels, the fitted mask size, host
 * errors or the log.
 */
#include "pipeline/auto_size_mask.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/object_geometry.h"
#include "document/text_field.h"
#include "document/view_geometry.h"
#include "imaging/bmp_stream.h"
#include "imaging/custom_mask_outline.h"
#include "imaging/webp_encoder.h"
#include "pipeline/render_pass.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace quiltara::pipeline {
namespace {

namespace fs = std::filesystem;
using testing::PipelineFixture;
using testing::pixelAt;
using testing::RecordingHost;
using testing::solid;

// Wallpaper and photo colours differ, so a display pixel shows which of the two a mask let
// through.
constexpr std::uint32_t kWallpaper = 0x00204060;
constexpr std::uint32_t kPhoto = 0x00C0C0C0;

// A program folder of its own with a MASKS folder, and an action log.
class Masks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current program folder is saved here and put back in TearDown, because
        // setProgramFolder changes it for everything that runs after this test.
        m_saved = app::ProgramFolder();
        // The process id in the name keeps test processes that run at the same time from sharing,
        // or removing, one another's folder.
        m_folder = fs::temp_directory_path() / ("quiltara-masks-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "MASKS");
        app::setProgramFolder(m_folder.string());
        app::OpenActionLog((m_folder / "actions.log").string());
        // Decoded masks are cached across collages, so clearing the cache stops a picture decoded
        // in one test from being reused in the next or adding to its decode count.
        maskPictures().clear();
    }
    void TearDown() override
    {
        app::CloseActionLog();
        app::setProgramFolder(m_saved);
        fs::remove_all(m_folder);
    }

    // A mask picture: the left half black, the right half white.
    std::string writeMask(const fs::path& path, int width = 40, int height = 20)
    {
        // For the default 40 x 20 mask, columns 0 to 19 stay black and columns 20 to 39 become
        // white.
        imaging::Bitmap mask = solid(width, height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = width / 2; x < width; ++x)
                testing::setPixel(mask.view(), x, y, 0x00FFFFFF);
        // A WebP mask (the lossless kind keeps black and white exact) opens
        // as a BMP one does.
        std::vector<std::uint8_t> bytes;
        if (path.extension() == ".webp")
            imaging::encodeWebp(mask.view(), 90, true, bytes);
        else
            bytes = imaging::encodeBmp(mask.view());
        // Paths under a subfolder such as "mine" need that folder made before the file can be
        // written.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::string log() const
    {
        // The log is read back from the file, so a test sees only what the action log has already
        // written out.
        std::ifstream in(m_folder / "actions.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static imaging::PixelView displayOf(const document::Collage& collage, int slot)
    {
        return collage.object(slot).DisplayPhotoStream->pixels();
    }

    static void maskWith(document::ScreenObject& o, const std::string& path)
    {
        // Both flags are set: Masked asks for a mask, and MaskDirty makes the next pass fit the
        // named file to the photo again.
        o.Masked = 1;
        o.MaskDirty = 1;
        // The assertion fails the test if the path cannot be stored in the object's fixed text
        // field.
        ASSERT_TRUE(document::storeTerminatedText(o.MaskFileName, path));
    }

    fs::path m_folder;
    std::string m_saved;
};

TEST_F(Masks, WhiteShowsThePhotoBlackWhatLiesBeneath)
{
    // Each mask format is run against each working pixel size, so a 3- and a 4-byte display both
    // take BMP and WebP masks.
    for (const int bpp : {3, 4})
        for (const char* name : {"half.bmp", "half.webp"}) {
            PipelineFixture f(80, 60, 1.0f, kWallpaper, bpp);
            const int slot = f.addPhoto(solid(40, 30, kPhoto, bpp), 10, 10);
            maskWith(f.collage.object(slot), writeMask(m_folder / "mine" / name));
            RenderAllMarkedPhotos(f.collage, f.host);
            const imaging::PixelView display = displayOf(f.collage, slot);
            // The 40 x 20 mask is stretched to 40 x 30, so at row 15 column 2 lies in the black
            // half and column 37 in the white half.
            EXPECT_EQ(pixelAt(display, 2, 15), kWallpaper) << bpp << name;
            EXPECT_EQ(pixelAt(display, 37, 15), kPhoto) << bpp << name;
            // The mask was stretched to the photo and kept.
            const document::ScreenObject& o = f.collage.object(slot);
            // After fitting, MaskDirty is cleared and the fitted mask keeps the photo's own size
            // rather than the file's.
            EXPECT_FALSE(o.MaskDirty);
            EXPECT_EQ(o.MaskStream->width(), 40);
            EXPECT_EQ(o.MaskStream->height(), 30);
        }
}

TEST_F(Masks, AMaskedPhotosShadowFollowsItsMask)
{
    PipelineFixture f(200, 200, 1.0f, 0x00FFFFFF);
    const int slot = f.addPhoto(solid(40, 30, kPhoto), 60, 60);
    document::ScreenObject& o = f.collage.object(slot);
    maskWith(o, writeMask(m_folder / "MASKS" / "half.bmp"));
    o.Shadow = 1;
    o.ShadowDepth = 3;
    o.ShadowIntensity = 120;
    RecordingHost host(f.window);
    RenderAllMarkedPhotos(f.collage, host);
    EXPECT_TRUE(host.errors.empty());
    ASSERT_TRUE(o.MaskStream);
    EXPECT_EQ(o.MaskStream->width(), 40);
    // The display covers the photo and its margin (cut by the view's
    // edge): the black half of the mask shows no photo, the white half does.
    const document::Rect32 v = document::ObjectVisibleRect(f.collage, f.viewport(), slot, true, true);
    // The display starts at the visible rectangle, which includes the shadow margin, so the
    // photo's own (0,0) sits at the offset from that rectangle's corner to the photo's position of
    // 60,60.
    const int px = 60 - v.Left, py = 60 - v.Top;
    const imaging::PixelView display = displayOf(f.collage, slot);
    EXPECT_NE(pixelAt(display, px + 5, py + 15), kPhoto);
    EXPECT_EQ(pixelAt(display, px + 35, py + 15), kPhoto);
    // The shadow falls to the right of the shown half.
    EXPECT_LT(pixelAt(display, px + 41, py + 15) & 0xFF, 0xFFu);
}

TEST_F(Masks, AMovedMaskFileIsFoundInTheMasksFolder)
{
    writeMask(m_folder / "MASKS" / "half.bmp");
    PipelineFixture f(80, 60, 1.0f, kWallpaper);
    const int slot = f.addPhoto(solid(40, 30, kPhoto), 0, 0);
    // The stored path points nowhere, but a file of the same name waits in MASKS, so the wallpaper
    // at (2,2) shows that the black half was applied. The log names the path the mask was found
    // at.
    maskWith(f.collage.object(slot), "/gone/away/half.bmp");
    RenderAllMarkedPhotos(f.collage, f.host);
    EXPECT_EQ(pixelAt(displayOf(f.collage, slot), 2, 2), kWallpaper);
    EXPECT_NE(log().find(texts::kMaskLoadingLog + (m_folder / "MASKS" / "half.bmp").string()),
              std::string::npos)
        << log();
}

TEST_F(Masks, AMissingMaskFileIsLoggedAndTheBlendLeftOut)
{
    PipelineFixture f(80, 60, 1.0f, kWallpaper);
    const int slot = f.addPhoto(solid(40, 30, kPhoto), 0, 0);
    maskWith(f.collage.object(slot), "/gone/away/nowhere.bmp");
    // Full transparency is set so that a photo pixel at (2,2) proves the whole blend, transparency
    // included, was skipped for a missing mask.
    f.collage.object(slot).Transparency = 255;
    RecordingHost host(f.window);
    RenderAllMarkedPhotos(f.collage, host);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_NE(log().find(std::string(texts::kMaskMissingLog) + "/gone/away/nowhere.bmp"), std::string::npos);
    // Not blended: neither masked nor made transparent.
    EXPECT_EQ(pixelAt(displayOf(f.collage, slot), 2, 2), kPhoto);
}

TEST_F(Masks, AMaskThatCannotBeMadeIsReportedOnceAndLeavesTheBlendOut)
{
    const fs::path broken = m_folder / "broken.bmp";
    // The file begins like a BMP but holds no picture, so it is found yet cannot be decoded into a
    // mask.
    std::ofstream(broken, std::ios::binary) << "BM this is not a picture";
    PipelineFixture f(80, 60, 1.0f, kWallpaper);
    const int slot = f.addPhoto(solid(40, 30, kPhoto), 0, 0);
    maskWith(f.collage.object(slot), broken.string());
    RecordingHost host(f.window);
    RenderAllMarkedPhotos(f.collage, host);
    // Exactly one error is expected, and the display is left unmasked rather than partly masked.
    ASSERT_EQ(host.errors, std::vector<std::string>{texts::kMaskFitFailed});
    EXPECT_EQ(pixelAt(displayOf(f.collage, slot), 2, 2), kPhoto) << "no half-made mask";
    // The next passes (a drag, a repaint) do not try again.
    for (int pass = 0; pass < 3; ++pass) {
        // NeedsRefresh alone re-renders the photo. Without MaskDirty, the failed mask is not
        // attempted again, so the error count stays at one.
        f.collage.object(slot).NeedsRefresh = 1;
        RenderAllMarkedPhotos(f.collage, host);
    }
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(pixelAt(displayOf(f.collage, slot), 2, 2), kPhoto);
}

TEST_F(Masks, ACustomOutlineCutsThePhotoWithSoftEdges)
{
    // A box 40 preview pixels inside a 300 x 225 photo: the corners lie far
    // beyond the soft edge.
    PipelineFixture f(320, 240, 1.0f, kWallpaper);
    const int slot = f.addPhoto(solid(300, 225, kPhoto), 0, 0);
    document::ScreenObject& o = f.collage.object(slot);
    // The outline is defined in preview coordinates, so the preview size is worked out from the
    // 300 x 225 photo and stored alongside the points as their reference size.
    const imaging::Size preview = imaging::customMaskPreviewSize({300, 225});
    const imaging::CustomMaskOutline box = imaging::customMaskPreset(0, preview, 40);
    // All point slots are copied, and the count set below says how many of them are used.
    for (int i = 0; i < imaging::kCustomMaskPointSlots; ++i)
        o.CustomMaskPoints[i] = {box.points[i].x, box.points[i].y};
    o.CustomMaskPointCount = box.count;
    o.CustomMaskWidth = preview.width;
    o.CustomMaskHeight = preview.height;
    o.Masked = o.CustomMasked = o.MaskDirty = 1;
    RenderAllMarkedPhotos(f.collage, f.host);
    const imaging::PixelView display = displayOf(f.collage, slot);
    // The centre lies inside the box and the corner (0,0) lies outside it. The pixel at (40,112)
    // is expected to be a mix, neither pure photo nor pure wallpaper.
    EXPECT_EQ(pixelAt(display, 150, 112), kPhoto);
    EXPECT_EQ(pixelAt(display, 0, 0), kWallpaper);
    const std::uint32_t edge = pixelAt(display, 40, 112);
    EXPECT_TRUE(edge != kPhoto && edge != kWallpaper) << "a soft edge";

    // A damaged outline (no valid point count, or no reference size) is no
    // mask: the photo shows whole.
    for (const auto damage : {+[](document::ScreenObject& p) { p.CustomMaskPointCount = 29; },
                              +[](document::ScreenObject& p) { p.CustomMaskPointCount = 0; },
                              +[](document::ScreenObject& p) { p.CustomMaskWidth = 0; }}) {
        // The good count and width are restored before each damage, so that each case carries just
        // one fault.
        o.CustomMaskPointCount = box.count;
        o.CustomMaskWidth = preview.width;
        damage(o);
        // Both flags are set again so that the damaged outline is actually refitted and the
        // display redrawn.
        o.MaskDirty = o.NeedsRefresh = 1;
        RecordingHost host(f.window);
        RenderAllMarkedPhotos(f.collage, host);
        EXPECT_TRUE(host.errors.empty());
        EXPECT_EQ(pixelAt(displayOf(f.collage, slot), 0, 0), kPhoto);
    }
}

TEST_F(Masks, AZoomChangeRefitsEveryMaskButDecodesEachFileOnce)
{
    // All six photos name the same file, so the cache should decode it only once while still
    // fitting a mask to each photo.
    const std::string path = writeMask(m_folder / "MASKS" / "half.bmp");
    PipelineFixture f(200, 200, 1.0f, kWallpaper);
    std::vector<int> slots;
    for (int i = 0; i < 6; ++i) {
        // The photos form three columns and two rows, 50 pixels apart.
        slots.push_back(f.addPhoto(solid(40, 30, kPhoto), (i % 3) * 50, (i / 3) * 50));
        maskWith(f.collage.object(slots.back()), path);
    }
    // The count is taken before the first pass, so the difference at the end includes that first
    // fitting.
    const int decodedBefore = maskPictures().decodes();
    RenderAllMarkedPhotos(f.collage, f.host);
    for (const float zoom : {0.5f, 0.25f, 1.0f}) {
        f.collage.Zoom = zoom;
        for (const int slot : slots) {
            f.collage.object(slot).MaskDirty = 1;
            f.collage.object(slot).NeedsRefresh = 1;
        }
        RenderAllMarkedPhotos(f.collage, f.host);
        const document::ScreenObject& o = f.collage.object(slots[4]);
        // At zoom 0.5 the fitted width is zoomTrunc(40, 0.5); slot 4 is one sample of the six
        // refitted masks.
        EXPECT_EQ(o.MaskStream->width(), document::zoomTrunc(40, zoom)) << zoom;
    }
    EXPECT_EQ(maskPictures().decodes() - decodedBefore, 1);
}

TEST_F(Masks, ATinyPhotoAtTheSmallestZoomStillGetsAMask)
{
    PipelineFixture f(50, 50, 0.25f, kWallpaper);
    const int slot = f.addPhoto(solid(2, 1, kPhoto), 0, 0);
    maskWith(f.collage.object(slot), writeMask(m_folder / "MASKS" / "half.bmp"));
    // AutoSizeMask is called on its own here, so the test first loads the resized photo into the
    // collage's working ResizedBitmap, at 4 bytes per pixel.
    f.collage.object(slot).ResizedPhotoStream->loadInto(workingBitmaps(f.collage).ResizedBitmap, 4);
    RecordingHost host(f.window);
    EXPECT_EQ(AutoSizeMask(f.collage, slot, host), MaskState::Ready);
    EXPECT_TRUE(host.errors.empty());
    // A 2 x 1 photo at zoom 0.25 still yields a 1 x 1 mask, not an empty one.
    EXPECT_EQ(workingBitmaps(f.collage).MaskBitmap.width(), 1);
    EXPECT_EQ(workingBitmaps(f.collage).MaskBitmap.height(), 1);
}

} // namespace
} // namespace quiltara::pipeline
