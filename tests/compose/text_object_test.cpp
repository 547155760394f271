/*
 * Tests the layer that turns TextSettings into collage objects. ApplyTextSettings adds or edits a
 * slot, PasteTextAttributes and CopyFontAttributesToAll copy attributes between objects,
 * RedrawTextObject rebuilds an object's picture, and pipeline::RenderAllMarkedPhotos draws marked
 * objects for the window a PipelineHost supplies. Every test starts from setUpView's 1000 x 800
 * canvas, and rendering goes to ScreenWindow's 400 x 300 white view at the canvas origin. Refusals
 * must leave the collage unchanged, and a save-and-reload round trip through CollageReloader must
 * redraw identical bytes. The last tests load text records with extreme or random bytes and
 * require drawing and composing to finish without an exception or reported error.
 */
#include "compose/text_object.h"

#include "compose/text_drawing.h"
#include "document/document_error.h"
#include "document/project_reader.h"
#include "document/project_writer.h"
#include "document/reload_images.h"
#include "document/text_field.h"
#include "imaging/picture_decoder.h"
#include "imaging/pixel_format.h"
#include "pipeline/render_pass.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <random>

namespace quiltara::compose {
namespace {

using document::TextSettings;

// The working pixel size is set to 4 bytes first, which the tests rely on when they expect 4-byte
// text pictures.
void setUpView(document::Collage& collage)
{
    imaging::setWorkingBytesPerPixel(4);
    document::storeTextCut(collage.CollageName, "TextTest");
    collage.CanvasWidth = 1000;
    collage.CanvasHeight = 800;
    collage.Zoom = 1.0f;
}

// The view the tests' window shows: the canvas's top-left 400 x 300.
constexpr document::ViewportState kView{0, 0, 400, 300};

// Maps kView onto the collage as the Viewport that ApplyTextSettings and the paste functions take.
document::Viewport shown(const document::Collage& collage)
{
    return document::shownViewport(collage, kView);
}

// The window the tests render for: 400 x 300 over white.
struct ScreenWindow : pipeline::PipelineHost {
    // Wallpaper is filled white and OffScreenBuf sized alike, both matching the 400 x 300 view.
    document::ShownWindow buffers;
    ScreenWindow()
    {
        buffers.View = kView;
        buffers.Wallpaper.resize(400, 300, 4);
        buffers.Wallpaper.fill(0xFFFFFF);
        buffers.OffScreenBuf.resize(400, 300, 4);
    }
    // The render pass asks its host for the window; returning these buffers makes it render for
    // the test's view.
    document::ShownWindow* shownWindow() override { return &buffers; }
};

// Outline, background and border are on with distinct colours and a 30-degree turn, so the turned
// and flat block sizes differ.
TextSettings sample(const std::string& text)
{
    TextSettings s;
    s.TextLine = text;
    s.TextFontName = "Arial";
    s.TextSize = 24;
    s.TextColor = 0x0000FF;
    s.TextOutline = 1;
    s.TextOutlineColor = 0xFFFF00;
    s.TextBackground = 1;
    s.TextBgColor = 0x00FF00;
    s.TextBorder = 1;
    s.TextBorderWidth = 2;
    s.TextBgOutlineColor = 0xFF0000;
    s.TextRotationAngle = 30;
    return s;
}

// Compares p[0] | p[1] << 8 | p[2] << 16 with bgr, so 0x0000FF matches pixels whose first byte is
// 0xFF and whose next two bytes are 0.
int countColour(const imaging::PixelView& view, std::uint32_t bgr)
{
    int count = 0;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const std::uint8_t* p = view.pixel(x, y);
            count += (p[0] | p[1] << 8 | p[2] << 16) == static_cast<int>(bgr);
        }
    return count;
}

TEST(ApplyTextSettings, AddsATextObjectInsideTheVisibleCornerAndEditKeepsItsPlace)
{
    document::Collage collage;
    setUpView(collage);
    // Scrolled 50 right, 20 down.
    const document::Viewport scrolled = document::shownViewport(collage, {-50, -20, 400, 300});
    const TextSettings s = sample("Hello\nworld");
    // Slot -1 asks for a new object. It lands a margin inside the visible top-left corner: canvas
    // (56, 26), which is 6 past the scroll offsets (50, 20).
    const int slot = ApplyTextSettings(collage, scrolled, -1, s, {});
    const document::ScreenObject& o = collage.object(slot);
    EXPECT_TRUE(o.IsText);
    EXPECT_FALSE(o.IsPhoto);
    EXPECT_EQ(o.Left, 56);
    EXPECT_EQ(o.Top, 26);
    // The object's box is the block turned by 30 degrees, while UnrotatedWidth and UnrotatedHeight
    // keep the flat block.
    const TextBlockSize turned = CalculateTextSize(s, 30);
    const TextBlockSize flat = CalculateTextSize(s, 0);
    EXPECT_EQ(o.Width, turned.width);
    EXPECT_EQ(o.Height, turned.height);
    EXPECT_EQ(o.SourceWidth, turned.width);
    EXPECT_EQ(o.UnrotatedWidth, flat.width);
    EXPECT_EQ(o.UnrotatedHeight, flat.height);
    EXPECT_EQ(collage.SelIndex, slot);
    // A new text object is marked for refresh and already carries a 4-byte picture in
    // ResizedPhotoStream, as wide as the turned block.
    EXPECT_TRUE(o.NeedsRefresh);
    ASSERT_TRUE(o.ResizedPhotoStream);
    EXPECT_EQ(o.ResizedPhotoStream->width(), turned.width);
    EXPECT_EQ(o.ResizedPhotoStream->bytesPerPixel(), 4);

    TextSettings longer = s;
    longer.TextLine = "Hello, wide world\nand more";
    // Editing an existing slot returns that slot and keeps Left and Top; only the size grows with
    // the longer text.
    EXPECT_EQ(ApplyTextSettings(collage, scrolled, slot, longer, {}), slot);
    EXPECT_EQ(o.Left, 56);
    EXPECT_EQ(o.Top, 26);
    EXPECT_GT(o.Width, turned.width);
    EXPECT_EQ(document::textOf(o.TextLine), "Hello, wide world\nand more");
}

TEST(ApplyTextSettings, RefusalsChangeNothing)
{
    document::Collage collage;
    setUpView(collage);
    TextSettings badName = sample("x");
    // A 60-character font name, and a line of 400 W's at 1000 points, each throw DocumentError
    // before any object is added, so NumObjects stays 0.
    badName.TextFontName = std::string(60, 'N');
    EXPECT_THROW(ApplyTextSettings(collage, shown(collage), -1, badName, {}), document::DocumentError);
    EXPECT_EQ(collage.NumObjects, 0);

    TextSettings huge = sample(std::string(400, 'W'));
    huge.TextSize = 1000;
    EXPECT_THROW(ApplyTextSettings(collage, shown(collage), -1, huge, {}), document::DocumentError);
    EXPECT_EQ(collage.NumObjects, 0);

    // Filling every slot with photos leaves no free slot, so a new text object is refused and the
    // count stays at kMaxObjects.
    for (int i = 0; i < document::kMaxObjects; ++i) {
        const int slot = document::AddNewSelection(collage, 0, 0, 10, 10);
        collage.object(slot).InUse = 1;
        collage.object(slot).IsPhoto = 1;
    }
    EXPECT_FALSE(hasFreeSlot(collage));
    EXPECT_THROW(ApplyTextSettings(collage, shown(collage), -1, sample("x"), {}), document::DocumentError);
    EXPECT_EQ(collage.NumObjects, document::kMaxObjects);
}

TEST(PasteTextAttributes, TheTargetKeepsItsTextAndAngleAndItsSizeFollows)
{
    document::Collage collage;
    setUpView(collage);
    TextSettings big = sample("Big");
    big.TextSize = 48;
    big.TextDropShadow = 1;
    big.TextShadowDepth = 4;
    big.TextShadowIntensity = 100;
    const int from = ApplyTextSettings(collage, shown(collage), -1, big, {});
    TextSettings small = sample("small text");
    small.TextSize = 10;
    small.TextRotationAngle = 90;
    small.TextBackground = 0;
    const int to = ApplyTextSettings(collage, shown(collage), -1, small, {});

    // The target keeps its own text and 90-degree angle but takes the source's size 48, shadow and
    // background. Its box is then resized from the combined settings, as the expected sizes below
    // rebuild them.
    PasteTextAttributes(collage, shown(collage), to, document::copyTextAttributes(collage.object(from)), {});
    const document::ScreenObject& o = collage.object(to);
    EXPECT_EQ(document::textOf(o.TextLine), "small text");
    EXPECT_EQ(o.TextRotationAngle, 90);
    EXPECT_EQ(o.TextSize, 48);
    EXPECT_TRUE(o.TextDropShadow);
    EXPECT_TRUE(o.TextBackground);
    TextSettings expected = big;
    expected.TextLine = "small text";
    EXPECT_EQ(o.Width, CalculateTextSize(expected, 90).width);
    EXPECT_EQ(o.UnrotatedWidth, CalculateTextSize(expected, 0).width);
    ASSERT_TRUE(o.BlurStream); // the shadow's blur is made with the picture
    EXPECT_EQ(o.BlurStream->width(), o.Width);
}

TEST(CopyFontAttributesToAll, EveryOtherTextTakesTheFaceSizeAndStyle)
{
    document::Collage collage;
    setUpView(collage);
    TextSettings source = sample("source");
    source.TextFontName = "Liberation Serif";
    source.TextSize = 40;
    source.TextBold = 1;
    const int from = ApplyTextSettings(collage, shown(collage), -1, source, {});
    const int other = ApplyTextSettings(collage, shown(collage), -1, sample("other"), {});
    // Returns the number of other text objects changed, here one. Only face, size and style move
    // across, so the text and the colour 0x0000FF stay.
    EXPECT_EQ(CopyFontAttributesToAll(collage, shown(collage), from, {}), 1);
    const document::ScreenObject& o = collage.object(other);
    EXPECT_EQ(document::textOf(o.TextFontName), "Liberation Serif");
    EXPECT_EQ(o.TextSize, 40);
    EXPECT_TRUE(o.TextBold);
    EXPECT_EQ(document::textOf(o.TextLine), "other");
    EXPECT_EQ(o.TextColor, 0x0000FFu);
}

// Keeps photos as they are: the test collage holds text only.
struct NoPhotos : document::PhotoReloader {
    // Reports no photo as reloaded and rotates nothing, which is enough because this collage holds
    // only text.
    bool reloadPhoto(document::Collage&, int, const std::string&, int, int) override { return false; }
    void rotatePhoto(document::Collage&, int) override {}
};

TEST(CollageReloader, ATextSavedAndReopenedIsDrawnAsBefore)
{
    document::Collage collage;
    setUpView(collage);
    ScreenWindow screen;
    // Accented Latin, Greek and Cyrillic are stored as UTF-8.
    const int slot = ApplyTextSettings(collage, shown(collage), -1,
                                       sample("Caf\xc3\xa9 \xce\xb1\xce\xb2\n\xd0\x96\xd0\xb8"), {});
    // The first render gives the reference bytes; more than 20 pixels in the text colour show that
    // glyphs were drawn.
    pipeline::RenderAllMarkedPhotos(collage, screen);
    const std::vector<std::uint8_t> drawn = collage.object(slot).ScreenPhotoStream->bytes();
    EXPECT_GT(countColour(collage.object(slot).ScreenPhotoStream->pixels(), 0x0000FF), 20);

    document::Collage reopened;
    setUpView(reopened);
    // The collage is encoded to bytes and read back, and an empty result from readCollage is taken
    // as a read without problems.
    EXPECT_TRUE(document::readCollage(document::encodeCollage(collage), reopened).empty());
    // Applied again after reading, so the canvas, zoom and name match the first collage whatever
    // the record restored.
    setUpView(reopened);
    document::ProjectPrompter window;
    NoPhotos photos;
    struct Errors : pipeline::PipelineHost {
        std::vector<std::string> shown;
        void showError(const std::string& text) override { shown.push_back(text); }
    } host;
    const std::vector<std::string> noTextures;
    // Errors go to host.showError and are collected for the check below, while photos are handed
    // to NoPhotos.
    CollageReloader reloader(photos, host, noTextures);
    document::ReloadImages(reopened, window, reloader, "reopened.CLG");
    ASSERT_TRUE(reopened.isLive(slot));
    EXPECT_TRUE(host.shown.empty()) << host.shown.front();
    pipeline::RenderAllMarkedPhotos(reopened, screen);
    EXPECT_EQ(document::textOf(reopened.object(slot).TextLine),
              "Caf\xc3\xa9 \xce\xb1\xce\xb2\n\xd0\x96\xd0\xb8");
    // Byte-for-byte equality shows that saving, reloading and redrawing keep every text attribute,
    // the UTF-8 line included.
    EXPECT_EQ(reopened.object(slot).ScreenPhotoStream->bytes(), drawn);
}

// The texture lists hold upper-case paths, as the folder listing makes
// them; a texture fill finds its picture anyway and tiles it from the
// block's origin.
TEST(TextureFill, TilesTheListedPictureFromTheBlocksOrigin)
{
    const std::string real = std::string(QUILTARA_PROGRAM_DIR) + "/Textures/text/gold.jpg";
    const std::vector<std::string> list{QString::fromStdString(real).toUpper().toStdString()};
    // The listed path is upper-cased, yet textTextureFile returns the real spelling; an index past
    // the list or below zero gives an empty string.
    ASSERT_EQ(textTextureFile(0, list), real);
    EXPECT_EQ(textTextureFile(1, list), "");
    EXPECT_EQ(textTextureFile(-1, list), "");

    imaging::Bitmap tile;
    // Decoded at 4 bytes per pixel, so its bytes compare channel by channel with the glyph bitmap.
    imaging::decodePictureFile(real, imaging::decodeAs(4), tile);
    TextSettings s = sample("MMMM");
    s.TextSize = 72;
    s.TextOutline = 0;
    s.TextBackground = 0;
    s.TextRotationAngle = 0;
    s.TextEnableTexture = 1;
    const TextBlockSize block = CalculateTextSize(s, 0);
    const TextPicture p =
        makeTextPicture(0, s, block.width, block.height, block.width, block.height, textTextureFile(0, list));
    int filled = 0;
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x) {
            const std::uint8_t* g = p.glyphs.view().pixel(x, y);
            if (g[3] == 0)
                continue;
            // No anti-aliasing under a texture: every glyph pixel is filled.
            ASSERT_EQ(g[3], 255);
            // Tiling starts at the block's origin, so glyph pixel (x, y) takes tile pixel (x mod
            // tile width, y mod tile height).
            const std::uint8_t* t = tile.view().pixel(x % tile.width(), y % tile.height());
            ASSERT_TRUE(g[0] == t[0] && g[1] == t[1] && g[2] == t[2]) << x << "," << y;
            ++filled;
        }
    EXPECT_GT(filled, 500);
}

// A record from a file may hold anything within its fields: it is drawn
// without reading or writing outside a bitmap.
TEST(RedrawTextObject, HostileAttributesAreDrawnSafely)
{
    document::Collage collage;
    setUpView(collage);
    ScreenWindow screen;
    const int slot = ApplyTextSettings(collage, shown(collage), -1, sample("ok"), {});
    document::ScreenObject& o = collage.object(slot);
    std::memset(o.TextLine, '\xff', sizeof o.TextLine); // no NUL, no valid UTF-8
    o.TextLine[100] = '\n';
    // Size, angle, alignment, texture index, gradient type, depths and border width are all pushed
    // beyond ordinary values at once.
    o.TextSize = -7;
    o.TextRotationAngle = std::numeric_limits<std::int32_t>::min();
    o.TextAlignment = 99;
    o.TextTextureIndex = 1 << 30;
    o.TextEnableTexture = 1;
    o.TextGradient = 1;
    o.TextGradientType = 200;
    o.TextDropShadow = 1;
    o.TextHalo = 1;
    o.TextShadowDepth = 255;
    o.TextBorder = 1;
    o.TextBackground = 1;
    o.TextBorderWidth = 255;
    // A size that does not fit the text.
    o.Width = 7;
    o.Height = 3;
    // UpdateSelRect follows the size change so the selection matches the 7 x 3 box before the
    // redraw.
    document::UpdateSelRect(collage, slot);
    EXPECT_NO_THROW(RedrawTextObject(collage, slot, {}));
    pipeline::RenderAllMarkedPhotos(collage, screen);
    // The screen picture keeps the object's 7 x 3 box whatever size the text would need.
    EXPECT_EQ(o.ScreenPhotoStream->width(), 7);
    EXPECT_EQ(o.ScreenPhotoStream->height(), 3);
    // Scrolled so that only the block's last three columns show: the shadow's
    // offset and the frames are taken from inside the block.
    screen.buffers.View.PaintBoxLeft = -(o.Left + 4);
    // NeedsRefresh is set again so the next pass redraws. With PaintBoxLeft at -(Left + 4) the
    // view starts four columns into the seven-wide block, leaving 7 - 4 = 3 columns visible.
    o.NeedsRefresh = 1;
    pipeline::RenderAllMarkedPhotos(collage, screen);
    EXPECT_EQ(o.ScreenPhotoStream->width(), 3);
    EXPECT_TRUE(o.ScreenValid);
}

// Records of random bytes from TextLine to the end of the text attributes,
// at small sizes in and around the view: each is drawn and composed without
// an error, and pasted onto a text object it either takes or is refused
// with the object unchanged.
TEST(RedrawTextObject, RandomTextRecordsAreDrawnOrRefusedCleanly)
{
    // Counts showError calls on the same 400 x 300 window, so any error reported during rendering
    // fails that seed.
    struct ErrorCount final : ScreenWindow {
        int errors = 0;
        void showError(const std::string&) override { ++errors; }
    };
    // Fixed seeds 1 to 24 keep the random records reproducible, and each seed gets a fresh
    // collage.
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        std::mt19937 random(seed);
        const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
        // The clipboard array covers the record from TextLine to the end of the text attributes,
        // so the memcpy below overwrites only those fields.
        document::TextAttributeClipboard bytes{};
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(random());

        document::Collage collage;
        setUpView(collage);
        const int slot = ApplyTextSettings(collage, shown(collage), -1, sample("ok"), {});
        document::ScreenObject& o = collage.object(slot);
        std::memcpy(reinterpret_cast<std::uint8_t*>(&o.record()) + offsetof(document::SCREENOBJECT, TextLine),
                    bytes.data(), bytes.size());
        // Sizes of 1 to 200 and origins from -150 to 349 across and -150 to 299 down put the
        // object inside, partly outside or wholly off the 400 x 300 view.
        o.Width = 1 + below(200);
        o.Height = 1 + below(200);
        o.Left = below(500) - 150;
        o.Top = below(450) - 150;
        document::UpdateSelRect(collage, slot);
        ASSERT_NO_THROW(RedrawTextObject(collage, slot, {})) << "seed " << seed;
        ErrorCount host;
        pipeline::RenderAllMarkedPhotos(collage, host);
        EXPECT_EQ(host.errors, 0) << "seed " << seed;

        // Pasted at a modest size: the target keeps its text and angle, so
        // its block stays small.
        bytes[offsetof(document::SCREENOBJECT, TextSize) - offsetof(document::SCREENOBJECT, TextLine)] =
            static_cast<std::uint8_t>(1 + below(60));
        // TextSize gets 1 to 60 in its low byte with the next three bytes cleared, so the field
        // holds a small positive size on a little-endian host.
        for (int i = 1; i < 4; ++i)
            bytes[offsetof(document::SCREENOBJECT, TextSize) - offsetof(document::SCREENOBJECT, TextLine) +
                  i] = 0;
        const int target = ApplyTextSettings(collage, shown(collage), -1, sample("ok"), {});
        // The whole record is copied first so that a refusal can be checked against it byte for
        // byte.
        const document::SCREENOBJECT before = collage.object(target).record();
        try {
            PasteTextAttributes(collage, shown(collage), target, bytes, {});
            // When the paste is accepted, Width must equal the turned block computed from the
            // object's new settings and its own angle.
            EXPECT_EQ(collage.object(target).Width,
                      CalculateTextSize(document::textSettingsOf(collage.object(target)),
                                        collage.object(target).TextRotationAngle)
                          .width)
                << "seed " << seed;
        }
        catch (const document::DocumentError&) {
            EXPECT_EQ(std::memcmp(&before, &collage.object(target).record(), sizeof before), 0)
                << "seed " << seed;
        }
    }
}

} // namespace
} // namespace quiltara::compose
