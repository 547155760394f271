/*
 * Runs each picture command of the CLI on files in a temporary folder and checks that what it
 * writes matches what the library's kernels give for the same input in memory, byte for byte where
 * the type allows. The PictureCommands fixture writes a random 40 x 30 bitmap as in.bmp in SetUp
 * and keeps it in m_picture for building expected results. load decodes a written file back, and
 * TearDown removes the folder. The local cli helper runs the program named by QUILTARA_CLI through
 * popen and returns its exit code and everything it printed.
 */
#include "../imaging/test_pictures.h"
#include "imaging/alpha_blend.h"
#include "imaging/bmp_stream.h"
#include "imaging/color_effects.h"
#include "imaging/gaussian_blur.h"
#include "imaging/gradient_fill.h"
#include "imaging/ornate_frame.h"
#include "imaging/photo_border.h"
#include "imaging/photo_turn.h"
#include "imaging/picture_decoder.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace quiltara::imaging {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int exitCode;
    std::string output; // standard output and error together
};

CliRun cli(const std::string& arguments)
{
    // Arguments reach the shell without quoting, so every path these tests pass has to be free of
    // spaces and shell characters; 2>&1 folds errors into the captured text.
    const std::string command = std::string(QUILTARA_CLI) + " " + arguments + " 2>&1";
    CliRun run{-1, {}};
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        // fgets hands over at most 511 characters at a time, so long lines arrive in pieces that
        // are appended in order.
        while (std::fgets(buffer, sizeof buffer, pipe))
            run.output += buffer;
        const int status = pclose(pipe);
        // exitCode stays -1 if popen fails or the child does not exit normally.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

class PictureCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing files; TearDown deletes the folder and everything in it.
        m_folder = fs::temp_directory_path() / ("quiltara-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        m_picture = testing::randomBitmap(40, 30, 3, 12);
        // in.bmp is written from m_picture, so any command's output can be checked against a
        // kernel run on the same pixels in memory.
        const auto bytes = encodeBmp(m_picture.view());
        std::ofstream(path("in.bmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string path(const char* name) const { return (m_folder / name).string(); }

    // Decodes a file a command wrote, named relative to the fixture's folder.
    Bitmap load(const char* name) const
    {
        Bitmap b;
        decodePictureFile(path(name), decodeAs(3), b);
        return b;
    }

    fs::path m_folder;
    Bitmap m_picture;
};

TEST_F(PictureCommands, ConvertWritesTheTypeTheNewNameAsksFor)
{
    // Each output type must keep the 40 x 30 size; only the PNG, a lossless type, is then compared
    // pixel for pixel.
    for (const char* name : {"out.png", "out.jpg", "out.gif", "out.bmp"}) {
        const CliRun run = cli("convert " + path("in.bmp") + " " + path(name) + " --quality 80");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(queryPictureFile(path(name)).size, (Size{40, 30})) << name;
    }
    EXPECT_EQ(testing::pixelBytes(load("out.png").view()), testing::pixelBytes(m_picture.view()));

    // The last extension decides, whatever comes before it.
    ASSERT_EQ(cli("convert " + path("in.bmp") + " " + path("photo.jpg.png")).exitCode, 0);
    // A PNG file starts with one byte and then the letters PNG, so reading PNG in bytes 1 to 3
    // shows that a PNG was written for photo.jpg.png.
    std::ifstream written(path("photo.jpg.png"), std::ios::binary);
    char magic[4] = {};
    written.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(PictureCommands, ConvertReadsPhonePhotosAndWritesWebp)
{
    // Photos from phones and the web in, WebP out: lossy at the quality or
    // lossless when asked.
    const std::string photos = std::string(QUILTARA_TEST_DATA_DIR) + "/photos/";
    // Each of the three sample photos must decode to 64 x 48 and be written out as BMP.
    for (const char* name : {"photo.heic", "photo.avif", "alpha.webp"}) {
        const CliRun run = cli("convert " + photos + name + " " + path("photo.bmp"));
        ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.output;
        EXPECT_EQ(queryPictureFile(path("photo.bmp")).size, (Size{64, 48})) << name;
    }
    ASSERT_EQ(cli("convert " + path("in.bmp") + " " + path("low.webp") + " --quality 10").exitCode, 0);
    ASSERT_EQ(cli("convert " + path("in.bmp") + " " + path("high.webp") + " --quality 95").exitCode, 0);
    // Quality 10 must give a smaller file than quality 95 for the same pixels.
    EXPECT_LT(fs::file_size(path("low.webp")), fs::file_size(path("high.webp")));
    const CliRun run = cli("convert " + path("in.bmp") + " " + path("exact.webp") + " --lossless");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(queryPictureFile(path("exact.webp")).format, PictureFormat::Webp);
    // --lossless must round-trip m_picture's pixels exactly.
    EXPECT_EQ(testing::pixelBytes(load("exact.webp").view()), testing::pixelBytes(m_picture.view()));
}

TEST_F(PictureCommands, ResizeAndRotateUseTheEditorsKernels)
{
    ASSERT_EQ(cli("resize " + path("in.bmp") + " " + path("big.bmp") + " --width 97 --height 55").exitCode,
              0);
    // The expected picture is StretchAndResample into a 97 x 55 bitmap, the size passed as --width
    // and --height.
    Bitmap expected(97, 55, 3);
    StretchAndResample(m_picture.view(), expected);
    EXPECT_EQ(testing::pixelBytes(load("big.bmp").view()), testing::pixelBytes(expected.view()));

    const CliRun run =
        cli("rotate " + path("in.bmp") + " " + path("turned.bmp") + " --angle 30 --background 336699");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Bitmap turned = m_picture;
    RotateBitmapByAngle(turned.view(), 30, 0x00996633, true);
    EXPECT_EQ(testing::pixelBytes(load("turned.bmp").view()), testing::pixelBytes(turned.view()));

    ASSERT_EQ(
        cli("rotate " + path("in.bmp") + " " + path("plain.bmp") + " --angle 45 --no-antialias").exitCode, 0);
    Bitmap plain = m_picture;
    // Without --background the kernel gets 0x00FFFFFF, and --no-antialias turns the last argument
    // to false.
    RotateBitmapByAngle(plain.view(), 45, 0x00FFFFFF, false);
    EXPECT_EQ(testing::pixelBytes(load("plain.bmp").view()), testing::pixelBytes(plain.view()));
}

TEST_F(PictureCommands, RotatePhotoGivesTheTurnedObjectsBox)
{
    const CliRun run =
        cli("rotate-photo " + path("in.bmp") + " " + path("object.bmp") + " --angle 30 --background 336699");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Bitmap turned = load("object.bmp");
    // The box is checked against RotatedBounds at 330, that is 360 - 30, while TurnPhotoInBox
    // itself is given 30.
    EXPECT_EQ((Size{turned.width(), turned.height()}), RotatedBounds({40, 30}, 330));
    const Bitmap expected = TurnPhotoInBox(m_picture.view(), 30, 0x00996633);
    EXPECT_EQ(testing::pixelBytes(turned.view()), testing::pixelBytes(expected.view()));
    // Byte 0 there is 0x99, the high byte of the background 0x00996633.
    EXPECT_EQ(turned.view().pixel(0, 0)[0], 0x99); // an uncovered corner
}

TEST_F(PictureCommands, GradientDrawsThePalettesFills)
{
    // Types 1 to 5 are the accepted fills; FF0000 and 0000FF reach the reference as 0x000000FF and
    // 0x00FF0000, the same byte reversal as --background.
    for (int type = 1; type <= 5; ++type) {
        const std::string name = "gradient" + std::to_string(type) + ".png";
        const CliRun run = cli("gradient " + path(name.c_str()) + " --width 37 --height 23 --type " +
                               std::to_string(type) + " --start FF0000 --end 0000FF");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Bitmap expected(37, 23, 3);
        fillGradientReference(expected.view(), type, 0x000000FF, 0x00FF0000);
        EXPECT_EQ(testing::pixelBytes(load(name.c_str()).view()), testing::pixelBytes(expected.view()))
            << type;
    }
}

TEST_F(PictureCommands, BlursAndBorderUseTheEditorsKernels)
{
    ASSERT_EQ(cli("blur " + path("in.bmp") + " " + path("blurred.bmp") + " --radius 2.5").exitCode, 0);
    Bitmap blurred = m_picture;
    GSBlur(blurred, 2.5);
    EXPECT_EQ(testing::pixelBytes(load("blurred.bmp").view()), testing::pixelBytes(blurred.view()));

    ASSERT_EQ(
        cli("smartblur " + path("in.bmp") + " " + path("smart.bmp") + " --radius 3 --border 5").exitCode, 0);
    Bitmap smart = m_picture;
    // --radius 3 and --border 5 must match GSSmartBlur's 3.0 and its last argument 5, with true
    // and 0 as the expected call passes them.
    GSSmartBlur(smart, 3.0, true, 0, 5);
    EXPECT_EQ(testing::pixelBytes(load("smart.bmp").view()), testing::pixelBytes(smart.view()));

    ASSERT_EQ(
        cli("border " + path("in.bmp") + " " + path("framed.png") + " --width 3 --color FF0000").exitCode, 0);
    Bitmap framed = m_picture;
    // The frame covers the whole 40 x 30 picture from (0, 0), 3 pixels wide in 0x000000FF, the
    // reversed FF0000.
    drawBorderFrames(framed.view(), 0, 0, 40, 30, 3, 0x000000FF);
    EXPECT_EQ(testing::pixelBytes(load("framed.png").view()), testing::pixelBytes(framed.view()));
}

TEST_F(PictureCommands, ShadowFallsRightAndDownAndHaloAllRound)
{
    // A mid-grey photo on white: depth 3 shifts the shadow 5 pixels right
    // and down, so the margin below and right of the photo is darker than
    // the margin above and left; the photo itself is untouched at (80, 80).
    Bitmap photo(40, 30, 3);
    photo.fill(0x00808080);
    const auto bytes = encodeBmp(photo.view());
    std::ofstream(path("grey.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const CliRun run = cli("shadow " + path("grey.bmp") + " " + path("shadow.bmp") +
                           " --depth 3 --intensity 25 --background FFFFFF");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Bitmap shadow = load("shadow.bmp");
    // The 40 x 30 photo sits with 80 pixels on every side: 40 + 160 = 200 wide and 30 + 160 = 190
    // tall.
    ASSERT_EQ(shadow.width(), 200);
    ASSERT_EQ(shadow.height(), 190);
    // Byte 1 is the middle byte of a fill value, so grey 0x00808080 reads 0x80 and white reads
    // 255.
    const auto at = [](const Bitmap& b, int x, int y) { return b.view().pixel(x, y)[1]; };
    EXPECT_EQ(at(shadow, 80, 80), 0x80);
    // (119, 109) is the photo's last pixel, at 80 + 39 and 80 + 29.
    EXPECT_EQ(at(shadow, 119, 109), 0x80);
    // Each pair samples 3 pixels outside the photo on opposite sides: right (122) against left
    // (77), below (112) against above (77).
    EXPECT_LT(at(shadow, 122, 100), at(shadow, 77, 100));
    EXPECT_LT(at(shadow, 100, 112), at(shadow, 100, 77));
    EXPECT_LT(at(shadow, 122, 100), 128);
    // (5, 5) lies beyond the shadow's reach and keeps the white background.
    EXPECT_EQ(at(shadow, 5, 5), 255);

    // A red halo: even on both sides, reddish, no darker than the background.
    ASSERT_EQ(cli("shadow " + path("grey.bmp") + " " + path("halo.bmp") +
                  " --depth 4 --intensity 25 --background FFFFFF --halo --color FF0000")
                  .exitCode,
              0);
    const Bitmap halo = load("halo.bmp");
    // (78, 100) and (121, 100) sit 2 pixels left and right of the photo; byte 2, the fill value's
    // low byte, stays near full for the red halo while byte 0 drops below 200.
    EXPECT_EQ(at(halo, 78, 100), at(halo, 121, 100));
    EXPECT_GE(halo.view().pixel(78, 100)[2], 254);
    EXPECT_LT(halo.view().pixel(78, 100)[0], 200);
}

TEST_F(PictureCommands, EffectsCombineAsAPhotosSettingsDo)
{
    // Builds the expected bytes by applying a settings change to a fresh ColorSettings and running
    // ApplyColorEffects on a copy of m_picture.
    const auto expected = [&](auto change) {
        ColorSettings s;
        change(s);
        Bitmap b = m_picture;
        ApplyColorEffects(b.view(), s);
        return testing::pixelBytes(b.view());
    };
    const std::string in = path("in.bmp") + " " + path("out.bmp");
    // Several options in one run must combine into a single ColorSettings, applied once.
    ASSERT_EQ(cli("effects " + in + " --brightness -40 --contrast 30 --grayscale --negative").exitCode, 0);
    EXPECT_EQ(testing::pixelBytes(load("out.bmp").view()), expected([](ColorSettings& s) {
                  s.brightness = -40;
                  s.contrast = 30;
                  s.grayscale = s.negative = true;
              }));
    // --sepia expands to colorize with hue 40, saturation 90 and value 255; brightness 250 is the
    // highest accepted, as 251 fails below.
    ASSERT_EQ(cli("effects " + in + " --sepia --brightness 250").exitCode, 0);
    EXPECT_EQ(testing::pixelBytes(load("out.bmp").view()), expected([](ColorSettings& s) {
                  s.colorize = true;
                  s.hue = 40;
                  s.saturation = 90;
                  s.value = 255;
                  s.brightness = 250;
              }));
    // --colorize takes hue,saturation,value; 360 and 255 are the top values accepted, since hue
    // 361 fails below.
    ASSERT_EQ(cli("effects " + in + " --colorize 360,255,128 --negative").exitCode, 0);
    EXPECT_EQ(testing::pixelBytes(load("out.bmp").view()), expected([](ColorSettings& s) {
                  s.colorize = s.negative = true;
                  s.hue = 360;
                  s.saturation = 255;
                  s.value = 128;
              }));
}

TEST_F(PictureCommands, MaskblendShowsThePhotoWhereTheMaskIsWhite)
{
    const auto save = [&](const char* name, const Bitmap& b) {
        const auto bytes = encodeBmp(b.view());
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    Bitmap under(40, 30, 3);
    // Byte 2 of every under pixel is 0x80, the low byte of 0x00204080, so the checks below can
    // tell it from the photo.
    under.fill(0x00204080);
    save("under.bmp", under);
    // Left third black, middle grey, right third white.
    Bitmap mask(40, 30, 3);
    // Columns 0 to 12 get 0, columns 13 to 25 get 128 and columns 26 to 39 get 255.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                mask.view().pixel(x, y)[c] = x < 13 ? 0 : x < 26 ? 128 : 255;
    save("mask.bmp", mask);
    for (const int transparency : {0, 128, 255}) {
        const CliRun run =
            cli("maskblend " + path("in.bmp") + " " + path("under.bmp") + " " + path("mask.bmp") + " " +
                path("out.png") + " --transparency " + std::to_string(transparency));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Bitmap out = load("out.png");
        Bitmap expected(40, 30, 3);
        const PixelView maskView = mask.view();
        // alphaBlend takes what lies beneath first, then the photo, the mask and the target, with
        // the same transparency as the command.
        alphaBlend(under.view(), m_picture.view(), &maskView, expected.view(), transparency);
        EXPECT_EQ(testing::pixelBytes(out.view()), testing::pixelBytes(expected.view()));
        // Black shows what lies beneath; white the photo (at transparency 0).
        EXPECT_EQ(out.view().pixel(3, 3)[2], 0x80);
        if (transparency == 0) {
            EXPECT_EQ(out.view().pixel(35, 3)[2], m_picture.view().pixel(35, 3)[2]);
        }
        if (transparency == 255) {
            EXPECT_EQ(out.view().pixel(35, 3)[2], 0x80);
        }
    }
    // A 10 x 10 mask does not match the 40 x 30 photo, so the command exits 1 and names both
    // sizes.
    Bitmap small(10, 10, 3);
    small.fill(0);
    save("small.bmp", small);
    const CliRun run = cli("maskblend " + path("in.bmp") + " " + path("under.bmp") + " " + path("small.bmp") +
                           " " + path("out.png") + " --transparency 0");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("small.bmp is 10 x 10, the photo 40 x 30"), std::string::npos) << run.output;
}

TEST_F(PictureCommands, FrameDrawsTheEditorsOrnateFrame)
{
    const Bitmap tile = testing::randomBitmap(8, 8, 3, 3);
    const auto bytes = encodeBmp(tile.view());
    std::ofstream(path("tile.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const CliRun run = cli("frame " + path("in.bmp") + " " + path("framed.bmp") + " --tile " +
                           path("tile.bmp") + " --size large --matte");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // --size large and --matte must give the same frame as this style and these pieces built from
    // the 8 x 8 tile.
    const FrameStyle style{FrameSize::Large, true, false};
    Bitmap framed = m_picture;
    drawOrnateFrame(framed.view(), 8, buildOrnateFramePieces(tile.view(), 16, 3, false), style);
    EXPECT_EQ(testing::pixelBytes(load("framed.bmp").view()), testing::pixelBytes(framed.view()));
}

TEST_F(PictureCommands, BadInputGivesOneLineAndANonZeroExitCode)
{
    const std::string in = path("in.bmp");
    // Exit 2 marks refused arguments, such as a missing path or option, a value out of range, a
    // non-number, an unknown type or flag, or --colorize with --sepia; exit 1 marks a file that
    // cannot be read or written.
    const struct {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"convert " + in, 2},
        {"convert " + in + " " + path("out.tif"), 2},
        {"convert " + in + " " + path("out.jpg") + " --quality 101", 2},
        {"convert " + in + " " + path("out.png") + " --lossless", 2},
        {"resize " + in + " " + path("out.bmp") + " --width 10", 2},
        {"resize " + in + " " + path("out.bmp") + " --width ten --height 5", 2},
        {"rotate " + in + " " + path("out.bmp") + " --angle 30 --background red", 2},
        {"rotate " + in + " " + path("out.bmp") + " --angle 30 --sideways", 2},
        {"blur " + in + " " + path("out.bmp") + " --radius -1", 2},
        {"smartblur " + in + " " + path("out.bmp") + " --radius 3", 2},
        {"border " + in + " " + path("out.bmp") + " --width 0", 2},
        {"shadow " + in + " " + path("out.bmp") + " --depth 21 --intensity 120", 2},
        {"shadow " + in + " " + path("out.bmp") + " --depth 3 --intensity 256", 2},
        {"shadow " + in + " " + path("out.bmp") + " --depth 3 --intensity 9 --halo --color 12345", 2},
        {"gradient " + path("out.bmp") + " --width 10 --height 10 --type 6", 2},
        {"gradient " + path("out.bmp") + " --width 0 --height 10 --type 1", 2},
        {"gradient " + path("out.bmp") + " --width 50000 --height 50000 --type 1", 2},
        {"gradient " + in + " " + path("out.bmp") + " --width 10 --height 10 --type 1", 2},
        {"gradient /nonexistent-folder/out.png --width 10 --height 10 --type 1", 1},
        {"rotate-photo " + in + " " + path("out.bmp") + " --angle 400", 2},
        {"rotate-photo " + path("missing.jpg") + " " + path("out.bmp") + " --angle 10", 1},
        {"blur " + path("missing.jpg") + " " + path("out.bmp") + " --radius 2", 1},
        {"effects " + in + " " + path("out.bmp") + " --brightness 251", 2},
        {"effects " + in + " " + path("out.bmp") + " --contrast -128", 2},
        {"effects " + in + " " + path("out.bmp") + " --colorize 361,0,0", 2},
        {"effects " + in + " " + path("out.bmp") + " --colorize 40,90", 2},
        {"effects " + in + " " + path("out.bmp") + " --colorize 40,90,255,1", 2},
        {"effects " + in + " " + path("out.bmp") + " --colorize 40,90,255 --sepia", 2},
        {"maskblend " + in + " " + in + " " + path("out.bmp") + " --transparency 0", 2},
        {"maskblend " + in + " " + in + " " + in + " " + path("out.bmp"), 2},
        {"maskblend " + in + " " + in + " " + in + " " + path("out.bmp") + " --transparency 256", 2},
        {"maskblend " + in + " " + in + " " + path("missing.bmp") + " " + path("out.bmp") +
             " --transparency 9",
         1},
        {"frame " + in + " " + path("out.bmp"), 2},
        {"frame " + in + " " + path("out.bmp") + " --tile " + in + " --size huge", 2},
        {"frame " + in + " " + path("out.bmp") + " --tile " + path("absent.bmp"), 1},
        {"convert " + path("missing.jpg") + " " + path("out.bmp"), 1},
        {"convert " + in + " /nonexistent-folder/out.jpg", 1},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        // ASSERT stops the test at the first empty output, since the prefix check below would mean
        // nothing on it.
        ASSERT_FALSE(run.output.empty());
        // rfind starting at 0 only matches at the start, so every message must begin with the
        // program name.
        EXPECT_EQ(run.output.rfind("quiltara-cli ", 0), 0u) << run.output;
    }
    // The message for a missing input names the file.
    EXPECT_NE(cli("convert " + path("missing.jpg") + " " + path("out.bmp")).output.find("missing.jpg"),
              std::string::npos);
    // A JPEG that cannot be written says why, not only the library's code.
    EXPECT_NE(cli("convert " + in + " /nonexistent-folder/out.jpg").output.find("Cannot write out.jpg: "),
              std::string::npos);
    // --help, alone or after a command, exits 0.
    EXPECT_EQ(cli("--help").exitCode, 0);
    EXPECT_EQ(cli("rotate --help").exitCode, 0);
}

} // namespace
} // namespace quiltara::imaging
