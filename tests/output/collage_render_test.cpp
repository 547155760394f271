#include "../pipeline/pipeline_fixture.h"
#include "compose/background_painting.h"
#include "compose/compositor.h"
#include "document/view_geometry.h"
#include "imaging/gradient_fill.h"
#include "imaging/imaging_error.h"
#include "imaging/pixel_format.h"
#include "output/collage_render.h"
#include "output/generate_collage.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/text_block.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quiltara::output {
namespace {

using pipeline::testing::noise;
using pipeline::testing::PipelineFixture;
using pipeline::testing::solid;

// A collage of 301 x 203 on a diagonal gradient: photos that overlap, one
// half transparent, one with its key colour left out, one turned, one with a
// shadow; shown on a view of 120 x 90 scrolled to (40, 30).
struct Project : PipelineFixture {
    explicit Project(float zoom = 1.0f) : PipelineFixture(120, 90, zoom)
    {
        collage.CanvasWidth = 301;
        collage.CanvasHeight = 203;
        collage.Background.BackgroundKind = 2;
        collage.Background.PaletteFillType = imaging::kDiagonalGradient;
        collage.Background.PaletteColor = 0x00102030;
        collage.Background.PaletteEndColor = 0x00F0E0D0;
        addPhoto(noise(120, 80, 1), 10, 20);
        const int half = addPhoto(noise(90, 90, 2), 90, 60);
        collage.object(half).Transparency = 128;
        imaging::Bitmap keyed = noise(70, 40, 3);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                pipeline::testing::setPixel(keyed.view(), x, y, 0x00FFFFFF);
        pipeline::testing::setPixel(keyed.view(), 0, 0, 0x00FFFFFF);
        addPhoto(keyed, 200, 10, 0, 0, true);
        pipeline::applyRotationAngle(collage, addPhoto(noise(60, 50, 4), 180, 120), 30, host);
        const int shadowed = addPhoto(noise(40, 40, 5), 255, 150);
        collage.object(shadowed).Shadow = 1;
        collage.object(shadowed).ShadowDepth = 5;
        collage.object(shadowed).EffectMargin = 80;
        setZoom(zoom);
        window.View = {-40, -30, 120, 90};
        showOnScreen();
    }

    void setZoom(float zoom)
    {
        collage.Zoom = zoom;
        collage.ZoomedWidth = document::zoomTrunc(collage.CanvasWidth, zoom);
        collage.ZoomedHeight = document::zoomTrunc(collage.CanvasHeight, zoom);
        pipeline::zoomObjects(collage, host);
    }

    // What the screen does after a change: the view's background, the
    // visible objects rendered.
    void showOnScreen()
    {
        window.Wallpaper.resize(window.View.ClientWidth, window.View.ClientHeight, 4);
        window.Wallpaper.fill(0x00808080);
        compose::paintBackgroundWindow(collage, viewport(), window.Wallpaper);
        document::MarkToRefreshAllOnScreenObjects(collage, viewport());
        pipeline::RenderAllMarkedPhotos(collage, host);
    }

    imaging::Bitmap render(imaging::Size window)
    {
        imaging::Bitmap picture;
        renderCollagePicture(collage, {window, 1.0f, {}, {}}, picture);
        return picture;
    }
};

// The colours of a picture, row by row (the fourth byte of 32-bit pixels is
// unused).
std::vector<std::uint8_t> bytesOf(const imaging::Bitmap& b)
{
    std::vector<std::uint8_t> colours;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            colours.insert(colours.end(), b.view().pixel(x, y), b.view().pixel(x, y) + 3);
    return colours;
}

// Where two pictures of the same size first differ, for the failure message.
std::string firstDifference(const imaging::Bitmap& a, const imaging::Bitmap& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::memcmp(a.view().pixel(x, y), b.view().pixel(x, y), 3) != 0) {
                int count = 0;
                for (int yy = 0; yy < a.height(); ++yy)
                    for (int xx = 0; xx < a.width(); ++xx)
                        count += std::memcmp(a.view().pixel(xx, yy), b.view().pixel(xx, yy), 3) != 0;
                return "first at " + std::to_string(x) + ", " + std::to_string(y) + ", " +
                       std::to_string(count) + " pixels";
            }
    return "none";
}

// Everything of the shown collage a render could disturb: the screen's view,
// the zoom and every stream of every object.
std::vector<std::vector<std::uint8_t>> stateOf(const PipelineFixture& project)
{
    const document::Collage& collage = project.collage;
    std::vector<std::vector<std::uint8_t>> state;
    const auto* view = reinterpret_cast<const std::uint8_t*>(&project.window.View);
    state.emplace_back(view, view + sizeof project.window.View);
    const auto* zoom = reinterpret_cast<const std::uint8_t*>(&collage.Zoom);
    state.emplace_back(zoom, zoom + sizeof collage.Zoom);
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        auto& o = const_cast<document::ScreenObject&>(collage.object(slot));
        for (const document::ImageStream* stream : o.streams())
            state.push_back(*stream ? (*stream)->bytes() : std::vector<std::uint8_t>{0xEE});
        const auto* record = reinterpret_cast<const std::uint8_t*>(&o.record());
        state.emplace_back(record, record + sizeof(document::SCREENOBJECT));
    }
    return state;
}

TEST(GenerateCollage, ThePictureIsTheSameWhateverTheWindowsAndTheScreensZoom)
{
    Project project;
    const auto before = stateOf(project);
    const imaging::Bitmap whole = project.render({301, 203});
    ASSERT_EQ(whole.width(), 301);
    ASSERT_EQ(whole.height(), 203);
    EXPECT_EQ(stateOf(project), before) << "the render changed what the collage shows";

    // Windows that cut through photos, leave one-pixel last columns and rows,
    // or are no windows at all.
    for (const imaging::Size window :
         {imaging::Size{100, 50}, imaging::Size{150, 101}, imaging::Size{300, 202}, imaging::Size{7, 300},
          imaging::Size{0, 0}, imaging::Size{1600, 1200}}) {
        const imaging::Bitmap picture = project.render(window);
        EXPECT_TRUE(bytesOf(picture) == bytesOf(whole))
            << window.width << " x " << window.height << ": " << firstDifference(picture, whole);
    }
    EXPECT_EQ(stateOf(project), before);

    // A screen at 50 %: the same picture, and the screen keeps its own.
    Project halfSize(0.5f);
    const auto halfBefore = stateOf(halfSize);
    const imaging::Bitmap half = halfSize.render({120, 90});
    EXPECT_TRUE(bytesOf(half) == bytesOf(whole)) << firstDifference(half, whole);
    EXPECT_EQ(stateOf(halfSize), halfBefore);
    EXPECT_EQ(halfSize.collage.Zoom, 0.5f);
}

TEST(GenerateCollage, ThePictureIsWhatTheScreenShowsAtFullSizeWithoutTheFrame)
{
    Project project;
    project.collage.SelIndex = 1;
    project.collage.SelectionHidden = 0;
    const imaging::Bitmap picture = project.render({64, 64});

    // The screen at 100 % on a view as large as the collage.
    project.window.View = {0, 0, 301, 203};
    project.showOnScreen();
    compose::ComposeOptions options;
    options.selectionFrame = false;
    options.hatch = false;
    imaging::Bitmap screen;
    compose::composeWindow(project.collage, project.viewport(), options, screen);
    EXPECT_EQ(bytesOf(picture), bytesOf(screen));

    // No frame in the picture, and the object is still selected, its frame
    // still shown on the screen.
    EXPECT_EQ(project.collage.SelIndex, 1);
    EXPECT_EQ(project.collage.SelectionHidden, 0);
}

// A white collage 90 pixels wide and the given height, at 100 %.
void makeWhiteColumn(document::Collage& collage, int height)
{
    collage.CanvasWidth = collage.ZoomedWidth = 90;
    collage.CanvasHeight = collage.ZoomedHeight = height;
    collage.Background.BackgroundKind = 0;
    collage.Background.PaletteColor = 0x00FFFFFF;
}

// A tall collage, so that the windows of the lower rows lie wholly below the
// shadow of the top photo: the render lets go of that shadow's blur there.
TEST(GenerateCollage, ShadowsAreDrawnWhateverTheWindowsOfATallCollage)
{
    PipelineFixture fixture(90, 60, 1.0f);
    document::Collage& collage = fixture.collage;
    makeWhiteColumn(collage, 420);
    for (const int top : {10, 330}) {
        const int slot = fixture.addPhoto(solid(50, 40, 0x00204060), 10, top);
        collage.object(slot).Shadow = 1;
        collage.object(slot).ShadowDepth = 5;
    }
    const auto render = [&](imaging::Size window) {
        imaging::Bitmap picture;
        renderCollagePicture(collage, {window, 1.0f, {}, {}}, picture);
        return picture;
    };
    const imaging::Bitmap whole = render({90, 420});
    // The shadow darkens the white beside each photo's lower right corner.
    for (const int top : {10, 330})
        EXPECT_NE(pipeline::testing::pixelAt(whole, 62, top + 42) & 0xFFFFFF, 0xFFFFFFu) << top;
    EXPECT_EQ(pipeline::testing::pixelAt(whole, 85, 250) & 0xFFFFFF, 0xFFFFFFu);
    for (const imaging::Size window : {imaging::Size{90, 30}, imaging::Size{40, 7}, imaging::Size{89, 419}}) {
        const imaging::Bitmap picture = render(window);
        EXPECT_TRUE(bytesOf(picture) == bytesOf(whole))
            << window.width << " x " << window.height << ": " << firstDifference(picture, whole);
    }
}

// The place a window is composed into must be the window's size in the
// working format: anything else is refused before a pixel is drawn.
TEST(GenerateCollage, AWindowIsComposedOnlyIntoAPlaceOfItsSize)
{
    Project project;
    CollageRender render(project.collage);
    const CollageWindow window{0, 0, 40, 30};
    const int bytes = imaging::workingBytesPerPixel();
    for (const imaging::Size size : {imaging::Size{39, 30}, imaging::Size{40, 31}}) {
        imaging::Bitmap place(size.width, size.height, bytes);
        EXPECT_THROW(render.composeWindow(window, place.view()), imaging::ImagingError);
    }
    imaging::Bitmap otherFormat(40, 30, bytes == 4 ? 3 : 4);
    EXPECT_THROW(render.composeWindow(window, otherFormat.view()), imaging::ImagingError);
    imaging::Bitmap place(40, 30, bytes);
    EXPECT_NO_THROW(render.composeWindow(window, place.view()));
}

// A window whose margin reaches a photo's shadow but not the photo itself:
// the photo keeps the resized picture it was given when it was loaded (here
// one that resampling the photo again would not give, as a large JPEG is only
// stretched at load), so the rows below it draw the same photo as one window
// does, and the collage keeps it too.
TEST(GenerateCollage, AWindowThatHoldsOnlyAShadowLeavesThePhotoAsItWas)
{
    PipelineFixture fixture(90, 60, 1.0f);
    document::Collage& collage = fixture.collage;
    makeWhiteColumn(collage, 300);
    const int slot = fixture.addPhoto(noise(200, 160, 6), 10, 200, 50, 40);
    document::ScreenObject& o = collage.object(slot);
    o.Shadow = 1;
    o.ShadowDepth = 5;
    o.EffectMargin = 80;
    o.ResizedPhotoStream->store(noise(50, 40, 7).view());
    const auto before = stateOf(fixture);
    const auto render = [&](imaging::Size window) {
        imaging::Bitmap picture;
        renderCollagePicture(collage, {window, 1.0f, {}, {}}, picture);
        return picture;
    };
    const imaging::Bitmap whole = render({90, 300});
    EXPECT_EQ(pipeline::testing::pixelAt(whole, 10, 200), pipeline::testing::pixelAt(noise(50, 40, 7), 0, 0));
    // The first row grown by the 80-pixel margin ends between the shadow's
    // edge (y 120) and the photo (y 200), or at the photo's top edge.
    for (const imaging::Size window :
         {imaging::Size{90, 100}, imaging::Size{40, 110}, imaging::Size{90, 60}, imaging::Size{90, 120}}) {
        const imaging::Bitmap picture = render(window);
        EXPECT_TRUE(bytesOf(picture) == bytesOf(whole))
            << window.width << " x " << window.height << ": " << firstDifference(picture, whole);
    }
    EXPECT_TRUE(stateOf(fixture) == before) << "the render changed what the collage shows";
}

// A text's drop shadow is made with its glyphs by the text commands; the
// picture has it as the screen does.
TEST(GenerateCollage, TextKeepsItsShadow)
{
    Project project;
    const int slot = document::AddNewSelection(project.collage, 20, 120, 60, 30);
    document::ScreenObject& text = project.collage.object(slot);
    text.InUse = 1;
    text.IsText = 1;
    text.IsPhoto = 0;
    text.UnrotatedWidth = 60;
    text.UnrotatedHeight = 30;
    text.TextDropShadow = 1;
    text.TextShadowDepth = 3;
    imaging::Bitmap glyphs(60, 30, 4);
    glyphs.fill(0);
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 55; ++x) {
            std::uint8_t* p = glyphs.view().pixel(x, y);
            p[2] = p[3] = 255;
        }
    pipeline::storeTextPicture(text, glyphs, solid(60, 30, 0x00303030, 3));
    const imaging::Bitmap picture = project.render({70, 45});

    project.window.View = {0, 0, 301, 203};
    project.showOnScreen();
    compose::ComposeOptions options;
    options.selectionFrame = false;
    options.hatch = false;
    imaging::Bitmap screen;
    compose::composeWindow(project.collage, project.viewport(), options, screen);
    // Block (4, 4): no glyph, the shadow's grey 0x30 darkens it to nearly black.
    EXPECT_LT(pipeline::testing::pixelAt(screen, 24, 124) & 0xFF, 0x20u) << "no shadow on the screen";
    EXPECT_TRUE(bytesOf(picture) == bytesOf(screen)) << firstDifference(picture, screen);
}

TEST(GenerateCollage, TheTileMatrixHoldsTheSamePicture)
{
    Project project;
    const imaging::Bitmap whole = project.render({301, 203});
    imaging::TileMatrix matrix;
    renderCollageTiles(project.collage, {{90, 70}, 1.0f, {}, {}}, matrix);
    const imaging::TileGrid& grid = matrix.grid();
    ASSERT_EQ(grid.columns, 4);
    ASSERT_EQ(grid.rows, 3);
    for (int c = 0; c < grid.columns; ++c)
        for (int r = 0; r < grid.rows; ++r) {
            const auto area = grid.area(c, r);
            const imaging::PixelView tile = matrix.tile(c, r)->pixels();
            for (int y = 0; y < area.height; ++y)
                ASSERT_EQ(0, std::memcmp(tile.rowData(y), whole.view().pixel(area.left, area.top + y),
                                         static_cast<std::size_t>(area.width) * 4))
                    << "tile " << c << ", " << r << " row " << y;
        }
}

} // namespace
} // namespace quiltara::output
