/*
 * Tests ornate frames: tiles read from the Frames folder under the program folder, frames drawn on
 * screen and into rotated photos, the reporting of missing tiles, the commands that choose and
 * remove frames, and the dialog's list and thumbnail. The fixture points the program folder at a
 * temporary folder for each process. It clears the frame piece cache and the record of reported
 * tiles in both SetUp and TearDown, because both outlive a single test and would otherwise carry
 * one test's tiles or reports into the next. Screen results are compared with a reference built by
 * framing the whole resized photo and then cutting out the visible part.
 */
#include "pipeline/ornate_frames.h"

#include "base/folders.h"
#include "document/document_error.h"
#include "document/text_field.h"
#include "imaging/bmp_stream.h"
#include "imaging/imaging_error.h"
#include "imaging/ornate_frame.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/screen_photo.h"
#include "pipeline/working_bitmaps.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quiltara::pipeline {
namespace {

namespace fs = std::filesystem;
using testing::noise;
using testing::PipelineFixture;
using testing::pixelAt;
using testing::RecordingHost;
using testing::solid;

// Edge length of every tile these tests write; frame pieces are built from the tile's width.
constexpr int kTile = 10;

// A program folder of its own with a Frames folder, and a clean frame cache.
class OrnateFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved so that TearDown can put back the program folder the rest of the run uses.
        m_saved = app::ProgramFolder();
        // The process id keeps test runs in separate processes from sharing or deleting each
        // other's folder.
        m_folder = fs::temp_directory_path() / ("quiltara-frames-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "Frames");
        app::setProgramFolder(m_folder.string());
        framePieceCache().clear();
        forgetReportedFrameTiles();
    }
    void TearDown() override
    {
        app::setProgramFolder(m_saved);
        framePieceCache().clear();
        forgetReportedFrameTiles();
        fs::remove_all(m_folder);
    }

    void writeTile(const std::string& name, const imaging::Bitmap& tile)
    {
        // Tiles are stored as encoded BMP files, which the renderer loads by name from the Frames
        // folder.
        const auto bytes = imaging::encodeBmp(tile.view());
        std::ofstream(m_folder / "Frames" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Sets the fields the renderer reads to draw a frame: switched on, tile file name, size index
    // and matte; storeText puts the name into the record's fixed text field.
    static void frame(document::SCREENOBJECT& o, const char* file, int size = 0, bool matte = false)
    {
        o.OrnateFrame = 1;
        document::storeText(o.OrnateFrameFile, file);
        o.OrnateFrameSize = size;
        o.IncludeMatte = matte;
    }

    // What the screen must show: the whole resized photo framed, then cut
    // and zoomed as the screen bitmap is.
    static imaging::Bitmap expectedDisplay(const document::Collage& collage,
                                           const document::Viewport& viewport, int slot,
                                           const imaging::Bitmap& tile, const imaging::FrameStyle& style)
    {
        imaging::Bitmap whole = workingBitmaps(collage).ResizedBitmap;
        // Pieces are cut from the tile at the side length the style gives for this tile width, in
        // the working bitmap's pixel format.
        const auto pieces = imaging::buildOrnateFramePieces(tile.view(), style.side(tile.width()),
                                                            whole.bytesPerPixel(), false);
        imaging::drawOrnateFrame(whole.view(), tile.width(), pieces, style);
        imaging::Bitmap display;
        // cutVisiblePart applies the viewport's scroll and zoom as the screen path does, so this
        // is what the screen must equal when it frames only the part in view.
        EXPECT_TRUE(cutVisiblePart(collage, viewport, slot, whole, display));
        return display;
    }

    // Blue, green and red of every pixel (the fourth byte is not drawn).
    static std::vector<std::uint32_t> pixelsOf(const imaging::PixelView& view)
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                pixels.push_back(pixelAt(view, x, y));
        return pixels;
    }

    fs::path m_folder;
    std::string m_saved;
};

// The screen frames only what it shows, scrolled and zoomed, and must show
// what framing the whole photo would.
TEST_F(OrnateFrames, TheScreenShowsThePartOfTheFramedPhotoInView)
{
    const imaging::Bitmap tile = noise(kTile, kTile, 5, 3);
    writeTile("Moulding.bmp", tile);
    const struct {
        float zoom;
        int scrollX, scrollY;
        int size;
        bool matte;
    } cases[] = {{1.0f, 0, 0, 0, false},
                 {1.0f, -25, -12, 2, true},
                 {0.5f, 0, 0, 1, true},
                 {0.76f, -7, -3, 0, true},
                 {0.25f, 0, 0, 2, false}};
    // Both working pixel formats are tried, because the fixture sets the format for each case.
    for (const int bpp : {3, 4})
        for (const auto& c : cases) {
            PipelineFixture f(90, 70, c.zoom, 0x00204060, bpp);
            // Negative paint-box offsets scroll the view, so part of the framed photo lies out of
            // view.
            f.window.View.PaintBoxLeft = c.scrollX;
            f.window.View.PaintBoxTop = c.scrollY;
            const int slot = f.addPhoto(noise(120, 90, 2, bpp), 4, 6);
            // The file on disk is named Moulding.bmp, so finding it under this name shows the
            // lookup ignores letter case.
            frame(f.collage.object(slot), "moulding.bmp", c.size, c.matte); // any letter case
            RecordingHost host(f.window);
            RenderAllMarkedPhotos(f.collage, host);
            EXPECT_TRUE(host.errors.empty());
            const imaging::FrameStyle style{static_cast<imaging::FrameSize>(c.size), c.matte, false};
            const imaging::Bitmap expected = expectedDisplay(f.collage, f.viewport(), slot, tile, style);
            EXPECT_EQ(pixelsOf(f.collage.object(slot).DisplayPhotoStream->pixels()),
                      pixelsOf(expected.view()))
                << "zoom " << c.zoom << " size " << c.size << " bpp " << bpp;
        }
}

TEST_F(OrnateFrames, AMissingTileIsReportedOnceAndThePhotoShownWithoutIt)
{
    PipelineFixture f(60, 50, 1.0f);
    const imaging::Bitmap photo = noise(40, 30, 3);
    const int slot = f.addPhoto(photo, 0, 0);
    frame(f.collage.object(slot), "gilt.bmp");
    RecordingHost host(f.window);
    // NeedsRefresh forces a new render on each pass, yet the missing tile must be reported only
    // once in all three.
    for (int pass = 0; pass < 3; ++pass) {
        f.collage.object(slot).NeedsRefresh = 1;
        RenderAllMarkedPhotos(f.collage, host);
        EXPECT_EQ(pixelsOf(f.collage.object(slot).DisplayPhotoStream->pixels()), pixelsOf(photo.view()));
    }
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "The frame tile gilt.bmp is missing.\r\nThe photo is shown without its frame.");

    // Once the tile is there the frame is drawn; when it goes again, that is
    // reported again.
    const imaging::Bitmap tile = solid(kTile, kTile, 0x00112233);
    // A solid tile makes the display's corner pixel the tile colour once the frame is drawn.
    writeTile("gilt.bmp", tile);
    f.collage.object(slot).NeedsRefresh = 1;
    RenderAllMarkedPhotos(f.collage, host);
    EXPECT_EQ(pixelAt(f.collage.object(slot).DisplayPhotoStream->pixels(), 0, 0), 0x00112233u);
    fs::remove(m_folder / "Frames" / "gilt.bmp");
    f.collage.object(slot).NeedsRefresh = 1;
    RenderAllMarkedPhotos(f.collage, host);
    // A tile that has loaded once is reported again when it goes missing later.
    EXPECT_EQ(host.errors.size(), 2u);
}

TEST_F(OrnateFrames, ATileFromADamagedNameStaysInTheFramesFolder)
{
    writeTile("escape.bmp", solid(kTile, kTile, 0x00445566));
    PipelineFixture f(60, 50, 1.0f);
    const int slot = f.addPhoto(noise(40, 30, 4), 0, 0);
    // The renderer must keep to the Frames folder, so the dotted path still finds escape.bmp there
    // and draws it.
    frame(f.collage.object(slot), "../../escape.bmp");
    RecordingHost host(f.window);
    RenderAllMarkedPhotos(f.collage, host);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(pixelAt(f.collage.object(slot).DisplayPhotoStream->pixels(), 0, 0), 0x00445566u);
}

// A rotated photo is turned together with its frame; its colour effects are
// applied once, before the frame, so they do not touch the frame.
TEST_F(OrnateFrames, ARotatedPhotoTurnsWithItsFrameAndItsEffectsOnce)
{
    writeTile("plain.bmp", solid(kTile, kTile, 0x00102030));
    PipelineFixture f(200, 200, 1.0f);
    const int slot = f.addPhoto(solid(60, 40, 0x00404040), 0, 0);
    document::SCREENOBJECT& o = f.collage.object(slot);
    frame(o, "plain.bmp");
    o.Negative = 1;
    o.RotationAngle = 90;
    o.Rotated = 1;
    // Turning 60 × 40 by 90 degrees gives the 40 × 60 bitmap checked below.
    o.UnrotatedWidth = 60;
    o.UnrotatedHeight = 40;
    RecordingHost host(f.window);
    RotatePhoto(f.collage, slot, true, host);
    EXPECT_TRUE(host.errors.empty());
    const imaging::Bitmap& turned = workingBitmaps(f.collage).ResizedBitmap;
    ASSERT_EQ(turned.width(), 40);
    ASSERT_EQ(turned.height(), 60);
    // The grey 0x40 negated once is 255 − 64 = 191 = 0xBF; a second negation would give 0x40
    // again.
    EXPECT_EQ(pixelAt(turned, 20, 30), 0x00BFBFBFu); // the photo, negated once
    // Column 5 lies inside the frame, which keeps the tile colour because the negative was applied
    // before framing.
    EXPECT_EQ(pixelAt(turned, 5, 30), 0x00102030u);  // the frame, untouched

    // Frames switched off keep their name but are not drawn.
    o.OrnateFrame = 0;
    RotatePhoto(f.collage, slot, true, host);
    // With the frame off, column 5 no longer shows the tile colour.
    EXPECT_EQ(pixelAt(workingBitmaps(f.collage).ResizedBitmap, 5, 30), 0x00404040u);
}

TEST_F(OrnateFrames, ChoosingAndRemovingFrames)
{
    writeTile("plain.bmp", solid(kTile, kTile, 0x00102030));
    PipelineFixture f(200, 200, 1.0f);
    const int flat = f.addPhoto(solid(60, 40, 0x00404040), 0, 0);
    const int turned = f.addPhoto(solid(60, 40, 0x00404040), 100, 100);
    RecordingHost host(f.window);
    document::ScreenObject& a = f.collage.object(flat);
    a.Border = 1;
    a.Masked = 1;
    // No tile to choose: the border and the mask stay.
    applyOrnateFrame(f.collage, flat, {true, "", 0, false}, host);
    EXPECT_FALSE(a.OrnateFrame);
    EXPECT_TRUE(a.Border);
    EXPECT_TRUE(a.Masked);
    // A frame, a border and a mask exclude each other, so a successful choice clears the other
    // two.
    applyOrnateFrame(f.collage, flat, {true, "plain.bmp", 1, true}, host);
    EXPECT_TRUE(a.OrnateFrame);
    EXPECT_FALSE(a.Border);
    EXPECT_FALSE(a.Masked);
    EXPECT_EQ(a.OrnateFrameSize, 1);
    EXPECT_TRUE(a.IncludeMatte);
    EXPECT_TRUE(f.collage.CollageModified);
    // A name longer than the record holds is refused; nothing changes.
    EXPECT_THROW(applyOrnateFrame(f.collage, flat, {true, std::string(33, 'x'), 0, false}, host),
                 document::DocumentError);
    EXPECT_EQ(document::textOf(a.OrnateFrameFile), "plain.bmp");

    document::ScreenObject& b = f.collage.object(turned);
    b.RotationAngle = 90;
    b.Rotated = 1;
    b.UnrotatedWidth = 60;
    b.UnrotatedHeight = 40;
    applyOrnateFrame(f.collage, turned, {true, "plain.bmp", 0, false}, host);
    // ResizedPhotoStream holds the turned picture, so the tile colour at column 5 shows the frame
    // was drawn before turning.
    EXPECT_EQ(pixelAt(b.ResizedPhotoStream->pixels(), 5, 30), 0x00102030u); // turned with its frame

    // Removing every frame re-renders both photos: the turned one is turned again without its
    // frame and the flat one is redrawn on screen.
    RemoveAllOrnateFrames(f.collage, host);
    EXPECT_FALSE(a.OrnateFrame);
    EXPECT_FALSE(b.OrnateFrame);
    EXPECT_EQ(pixelAt(b.ResizedPhotoStream->pixels(), 5, 30), 0x00404040u); // turned again without it
    EXPECT_EQ(pixelAt(a.DisplayPhotoStream->pixels(), 0, 0), 0x00404040u);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(OrnateFrames, TheDialogsPictureAndTheList)
{
    const imaging::Bitmap tile = noise(kTile, kTile, 9, 3);
    writeTile("b.bmp", tile);
    writeTile("A.BMP", tile);
    writeTile("c.jpg", tile);
    // A folder named like a tile must not appear in the list.
    fs::create_directories(m_folder / "Frames" / "d.bmp");
    LoadFrameList();
    // Only .bmp files, with the extension in any case, are listed; c.jpg and the d.bmp folder are
    // left out.
    EXPECT_EQ(FrameList(), (std::vector<std::string>{"A.BMP", "b.bmp"}));

    // The thumbnail is a 170-pixel square framed with the tile, whose top-left pixel therefore
    // appears at its corner.
    const imaging::Bitmap square = ornateFrameThumbnail("b.bmp", 4);
    ASSERT_EQ(square.width(), 170);
    ASSERT_EQ(square.height(), 170);
    EXPECT_EQ(pixelAt(square, 85, 85), 0x00DDFFFFu); // light yellow inside
    EXPECT_EQ(pixelAt(square, 0, 0), pixelAt(tile, 0, 0));
    // A tile that does not exist raises an imaging error rather than giving an empty picture.
    EXPECT_THROW(ornateFrameThumbnail("none.bmp", 4), imaging::ImagingError);
}

} // namespace
} // namespace quiltara::pipeline
