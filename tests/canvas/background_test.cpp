#include "canvas/background.h"

#include "canvas/texts.h"
#include "canvas_test_support.h"
#include "document/text_field.h"
#include "imaging/gradient_fill.h"
#include "imaging/picture_decoder.h"
#include "imaging/plain_stretch.h"

#include <gtest/gtest.h>

namespace quiltara::canvas {
namespace {

namespace fs = std::filesystem;
using testing::CanvasTest;
using testing::patternPicture;
using testing::pixelAt;
using testing::writeBmp;

class BackgroundTest : public CanvasTest {};

// The tile grid stays on the canvas: the pixel at canvas point (cx, cy)
// shows the zoomed tile's pixel (cx mod w, cy mod h) whatever the scroll
// position, so the tile boundary at canvas x = 100 (four 25-pixel tiles)
// stays put.
TEST_F(BackgroundTest, TexturesStayFixedToTheCanvasWhileScrolling)
{
    const imaging::Bitmap texture = patternPicture(25, 20);
    const fs::path file = programFolder() / "Textures" / "weave.bmp";
    writeBmp(file, texture);
    struct Case {
        float zoom;
        int scrollX, scrollY;
    };
    const Case cases[] = {{1.0f, 0, 0}, {1.0f, 37, 11}, {1.0f, 100, 0}, {1.0f, 3, 199},
                          {0.5f, 0, 0}, {0.5f, 51, 7},  {0.76f, 13, 29}};
    for (const Case& c : cases) {
        setCanvas(400, 300, c.zoom);
        setView(c.scrollX, c.scrollY, 120, 90);
        PaintTexture(m_collage, file.string(), m_window, {});
        imaging::Bitmap tile(document::zoomTrunc(25, c.zoom), document::zoomTrunc(20, c.zoom), 4);
        imaging::plainStretch(texture.view(), tile.view());
        for (int y = 0; y < 90; y += 7)
            for (int x = 0; x < 120; x += 3) {
                const int cx = x + c.scrollX, cy = y + c.scrollY;
                ASSERT_EQ(pixelAt(m_wallpaper, x, y), pixelAt(tile, cx % tile.width(), cy % tile.height()))
                    << "zoom " << c.zoom << " scrolled " << c.scrollX << "," << c.scrollY << " at " << x
                    << "," << y;
            }
        if (c.zoom == 1.0f && c.scrollX <= 100 && c.scrollX + 120 > 100)
            EXPECT_EQ(pixelAt(m_wallpaper, 100 - c.scrollX, 0) & 0xFF, 0u); // red = column 0
    }
    EXPECT_TRUE(m_prompter.messages.empty());

    // The same file written anew is read anew.
    const imaging::Bitmap other = patternPicture(7, 6);
    writeBmp(file, other);
    setCanvas(400, 300, 1.0f);
    setView(0, 0, 120, 90);
    PaintTexture(m_collage, file.string(), m_window, {});
    EXPECT_EQ(pixelAt(m_wallpaper, 8, 7), pixelAt(other, 1, 1));
}

// A texture that has moved is found by its name in the program's Textures
// folder (any letter case) or in the workspace's data/temp folder; when it
// is in neither the Wallpaper keeps its content and only the log tells.
TEST_F(BackgroundTest, MovedTexturesAreLookedUpAndMissingOnesOnlyLogged)
{
    const imaging::Bitmap texture = patternPicture(16, 16);
    const std::string moved = (m_folder / "gone" / "Linen.bmp").string();

    writeBmp(programFolder() / "textures" / "linen.BMP", texture);
    PaintTexture(m_collage, moved, m_window, {});
    EXPECT_EQ(pixelAt(m_wallpaper, 17, 3), pixelAt(texture, 1, 3));

    fs::remove_all(programFolder() / "textures");
    setView(0, 0, 120, 90);
    writeBmp(fs::path(app::TempDataFolder()) / "Linen.bmp", texture);
    PaintTexture(m_collage, moved, m_window, {});
    EXPECT_EQ(pixelAt(m_wallpaper, 5, 40), pixelAt(texture, 5, 8));

    fs::remove_all(app::TempDataFolder());
    setView(0, 0, 120, 90);
    PaintTexture(m_collage, moved, m_window, {});
    EXPECT_EQ(pixelAt(m_wallpaper, 5, 40), 0x010101u);
    EXPECT_TRUE(m_prompter.messages.empty());
    EXPECT_NE(log().find(app::formatLogLine(texts::kPaintTexture, "").substr(0, 33)), std::string::npos)
        << log();

    // An empty name does nothing at all.
    PaintTexture(m_collage, "", m_window, {});
    EXPECT_EQ(m_prompter.messages.size(), 0u);
}

// The solid fill covers the canvas's visible part only and records the
// colours; a gradient sets the kind and shows the same canvas pixels at any
// scroll position.
TEST_F(BackgroundTest, ChangeBackgroundColorRecordsColoursAndKeepsGradientsOnTheCanvas)
{
    struct Colours : document::CollageObserver {
        std::vector<std::pair<document::Colour, document::Colour>> seen;
        void backgroundColoursChanged(document::Colour c, document::Colour e) override
        {
            seen.emplace_back(c, e);
        }
    } listener;
    m_collage.Observer = &listener;

    setCanvas(100, 60, 1.0f);
    document::storeText(m_collage.BgTextureFile, "/somewhere/paper.jpg");
    ChangeBackgroundColor(m_collage, m_window, 0x00FF00, 0, 0x0000FF, {});
    EXPECT_EQ(pixelAt(m_wallpaper, 99, 59), 0x00FF00u);
    EXPECT_EQ(pixelAt(m_wallpaper, 100, 59), 0x010101u); // beyond the canvas
    EXPECT_EQ(pixelAt(m_wallpaper, 50, 60), 0x010101u);
    EXPECT_EQ(document::textOf(m_collage.BgTextureFile), "");
    EXPECT_EQ(m_collage.BgColor, 0x00FF00u);
    EXPECT_EQ(m_collage.BgEndColor, 0x0000FFu);
    EXPECT_EQ(m_collage.Background.BackgroundKind, 0);
    ASSERT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0].second, 0x0000FFu);

    setCanvas(1000, 700, 0.5f); // 500 x 350 zoomed
    for (int fillType = 1; fillType <= 5; ++fillType) {
        setView(0, 0, 120, 90);
        ChangeBackgroundColor(m_collage, m_window, 0x102030, fillType, 0xF0E0D0, {});
        const imaging::Bitmap top = m_wallpaper;
        setView(70, 45, 120, 90);
        ChangeBackgroundColor(m_collage, m_window, 0x102030, fillType, 0xF0E0D0, {});
        EXPECT_EQ(m_collage.Background.BackgroundKind, 2);
        for (int y = 0; y < 45; y += 4)
            for (int x = 0; x < 50; x += 4)
                ASSERT_EQ(pixelAt(m_wallpaper, x, y), pixelAt(top, x + 70, y + 45)) << fillType;
    }
    m_collage.Observer = nullptr;
}

// PaintBackground picks the painter from the kind and the photo flags.
TEST_F(BackgroundTest, PaintBackgroundFollowsTheKind)
{
    setCanvas(100, 80, 1.0f);
    m_collage.Background.PaletteColor = 0x0000FF;
    m_collage.Background.PaletteEndColor = 0xFF0000;
    m_collage.Background.PaletteFillType = 2;
    m_collage.Background.BackgroundKind = 2;
    PaintBackground(m_collage, m_window);
    EXPECT_EQ(pixelAt(m_wallpaper, 0, 5), 0x0000FFu);
    EXPECT_EQ(pixelAt(m_wallpaper, 50, 5), imaging::gradientStep(0x0000FF, 0xFF0000, 50, 100));

    const imaging::Bitmap texture = patternPicture(10, 10);
    writeBmp(m_folder / "t.bmp", texture);
    document::storeText(m_collage.BgTextureFile, (m_folder / "t.bmp").string());
    m_collage.Background.BackgroundKind = 1;
    PaintBackground(m_collage, m_window);
    EXPECT_EQ(pixelAt(m_wallpaper, 13, 27), pixelAt(texture, 3, 7));

    m_collage.BgStretch = 1;
    PaintBackground(m_collage, m_window);
    EXPECT_EQ(pixelAt(m_wallpaper, 13, 27), pixelAt(texture, 1, 3)); // 10 x 10 over 100 x 80
    EXPECT_TRUE(m_prompter.messages.empty());
}

// A stretched photo covers the canvas; a centred one sits in the canvas's
// middle at its own size, cropped where it is larger, with the background
// colour around it where it is smaller. Both stay on the canvas when it is
// scrolled.
TEST_F(BackgroundTest, BackgroundPhotosAreStretchedOrCentredOnTheCanvas)
{
    const imaging::Bitmap small = patternPicture(40, 20);
    const imaging::Bitmap wide = patternPicture(200, 30);
    writeBmp(m_folder / "small.bmp", small);
    writeBmp(m_folder / "wide.bmp", wide);
    setCanvas(100, 60, 1.0f);
    m_collage.BgColor = 0x123456;

    PaintStretchedPhotoBackground(m_collage, (m_folder / "small.bmp").string(), m_window);
    EXPECT_EQ(pixelAt(m_wallpaper, 99, 59), pixelAt(small, 39, 19));
    EXPECT_EQ(pixelAt(m_wallpaper, 50, 30), pixelAt(small, 20, 10));

    setView(0, 0, 120, 90);
    PaintPhotoBackground(m_collage, (m_folder / "small.bmp").string(), m_window);
    EXPECT_EQ(pixelAt(m_wallpaper, 30, 20), pixelAt(small, 0, 0)); // (100 - 40) / 2, (60 - 20) / 2
    EXPECT_EQ(pixelAt(m_wallpaper, 69, 39), pixelAt(small, 39, 19));
    EXPECT_EQ(pixelAt(m_wallpaper, 29, 20), 0x123456u);
    EXPECT_EQ(pixelAt(m_wallpaper, 30, 40), 0x123456u);

    // 200 wide on a 100 wide canvas: ox = -50, the middle columns show; the
    // photo is lower than the canvas: oy = 15.
    PaintPhotoBackground(m_collage, (m_folder / "wide.bmp").string(), m_window);
    EXPECT_EQ(pixelAt(m_wallpaper, 0, 15), pixelAt(wide, 50, 0));
    EXPECT_EQ(pixelAt(m_wallpaper, 99, 44), pixelAt(wide, 149, 29));
    EXPECT_EQ(pixelAt(m_wallpaper, 10, 14), 0x123456u);

    setCanvas(200, 120, 0.5f);
    setView(20, 10, 120, 90);
    PaintStretchedPhotoBackground(m_collage, (m_folder / "small.bmp").string(), m_window);
    // Canvas point (20, 10) of the zoomed 100 x 60 picture: collage (40, 20)
    // of the 200 x 120 stretch: photo (8, 3).
    EXPECT_EQ(pixelAt(m_wallpaper, 0, 0), pixelAt(small, 8, 3));
    EXPECT_EQ(pixelAt(m_wallpaper, 80, 50), 0x010101u); // beyond the zoomed canvas
    EXPECT_TRUE(m_prompter.messages.empty());
}

TEST_F(BackgroundTest, BackgroundPhotoFailuresAreLoggedAndShown)
{
    const std::string missing = (m_folder / "nowhere.bmp").string();
    PaintStretchedPhotoBackground(m_collage, missing, m_window);
    PaintPhotoBackground(m_collage, missing, m_window);
    ASSERT_EQ(m_prompter.messages.size(), 2u);
    EXPECT_EQ(m_prompter.messages[0].text, texts::kPaintStretchedPhotoBackgroundFailed);
    EXPECT_EQ(m_prompter.messages[1].text, texts::kPaintPhotoBackgroundFailed);
    EXPECT_EQ(m_prompter.messages[1].kind, app::BoxKind::Error);
    EXPECT_EQ(pixelAt(m_wallpaper, 3, 3), 0x010101u);
    EXPECT_NE(log().find(texts::kPaintPhotoBackgroundFailed), std::string::npos);

    // A background photo found in the program's Backgrounds folder.
    writeBmp(programFolder() / "backgrounds" / "nowhere.bmp", patternPicture(4, 4));
    PaintStretchedPhotoBackground(m_collage, missing, m_window);
    EXPECT_EQ(m_prompter.messages.size(), 2u);
}

// BuildTexture tiles the picture unscaled from (0, 0).
TEST_F(BackgroundTest, BuildTextureTilesFromTheOrigin)
{
    const imaging::Bitmap texture = patternPicture(7, 5);
    writeBmp(m_folder / "t.bmp", texture);
    imaging::Bitmap preview(30, 12, 3);
    ASSERT_TRUE(BuildTexture(preview, (m_folder / "t.bmp").string()));
    EXPECT_EQ(pixelAt(preview, 29, 11), pixelAt(texture, 1, 1));
    EXPECT_EQ(pixelAt(preview, 7, 5), pixelAt(texture, 0, 0));
    EXPECT_FALSE(BuildTexture(preview, (m_folder / "none.bmp").string()));
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_EQ(m_prompter.messages[0].text, texts::kBuildTextureFailed);
}

// The lists hold the picture files of their folders as upper-case full
// paths, sorted; such a path still finds its file.
TEST_F(BackgroundTest, TextureListsHoldUpperCasePathsInOrder)
{
    const imaging::Bitmap picture = patternPicture(4, 4);
    for (const char* name : {"Wood.jpg", "bokeh.BMP", "marble.jpeg", "aqua.gif", "notes.txt", "photo.png"})
        writeBmp(programFolder() / "Textures" / name, picture);
    // Photos from phones and the web are listed too, and open by their
    // contents whatever their name says.
    for (const char* name : {"leaf.webp", "Sky.HEIC", "dune.heif", "moss.avif"})
        fs::copy_file(fs::path(QUILTARA_TEST_DATA_DIR) / "photos" / "photo.webp",
                      programFolder() / "Textures" / name);
    writeBmp(programFolder() / "Textures" / "Themes" / "sea.bmp", picture);
    writeBmp(programFolder() / "Textures" / "text" / "gold.bmp", picture);
    fs::create_directories(programFolder() / "Textures" / "folder.jpg");

    LoadTextureList();
    LoadTextureThemeList();
    LoadTextTextureLIst();
    const std::string folder = app::programPath("Textures");
    auto upper = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::vector<std::string> expected = {upper(folder + "/aqua.gif"),    upper(folder + "/bokeh.BMP"),
                                               upper(folder + "/dune.heif"),   upper(folder + "/leaf.webp"),
                                               upper(folder + "/marble.jpeg"), upper(folder + "/moss.avif"),
                                               upper(folder + "/Sky.HEIC"),    upper(folder + "/Wood.jpg")};
    EXPECT_EQ(textureLists().TextureList, expected);
    EXPECT_EQ(textureLists().ThemeList, std::vector<std::string>{upper(folder + "/Themes/sea.bmp")});
    EXPECT_EQ(textureLists().TextTextureList, std::vector<std::string>{upper(folder + "/text/gold.bmp")});

    PaintTexture(m_collage, textureLists().ThemeList[0], m_window, {});
    EXPECT_EQ(pixelAt(m_wallpaper, 6, 5), pixelAt(picture, 2, 1));

    imaging::Bitmap leaf;
    imaging::decodePictureFile(fs::path(QUILTARA_TEST_DATA_DIR) / "photos" / "photo.webp",
                               imaging::decodeAs(3), leaf);
    for (const std::string& texture : {expected[2], expected[3], expected[5], expected[6]}) {
        PaintTexture(m_collage, texture, m_window, {});
        EXPECT_EQ(pixelAt(m_wallpaper, 70, 50), pixelAt(leaf, 6, 2)) << texture;
    }
}

} // namespace
} // namespace quiltara::canvas
