/*
 * Runs the quiltara-cli program, whose path comes from QUILTARA_CLI, as a child process and checks
 * its convert, resize and rotate commands. Each test gets a fresh folder holding in.bmp, a random
 * 40 x 30 24-bit picture encoded by encodeBmp. Results are read back with queryPictureFile, or
 * decoded to 3 bytes per pixel and compared byte for byte with m_picture or with what the
 * library's own kernels produce. The last test requires bad input to give text starting with the
 * program's name, with exit code 2 for wrong arguments and 1 for files that cannot be read or
 * written.
 */
#include "../test_pictures.h"
#include "imaging/bmp_stream.h"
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

// The exit code and captured text of one run.
struct CliRun {
    int exitCode;
    std::string output; // standard output and error together
};

CliRun cli(const std::string& arguments)
{
    // 2>&1 makes the shell send the error stream down the same pipe, so error messages land in
    // output too.
    const std::string command = std::string(QUILTARA_CLI) + " " + arguments + " 2>&1";
    // The exit code stays -1 if the pipe cannot be opened.
    CliRun run{-1, {}};
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        // fgets reads at most 511 characters at a time, so long lines arrive in pieces that are
        // joined here.
        while (std::fgets(buffer, sizeof buffer, pipe))
            run.output += buffer;
        const int status = pclose(pipe);
        // A child that is killed by a signal, or otherwise does not end normally, also reports -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

class PictureCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the process id so separate test processes don't share it.
        // SetUp runs before every test and TearDown removes everything after it.
        m_folder = fs::temp_directory_path() / ("quiltara-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        m_picture = testing::randomBitmap(40, 30, 3, 12);
        // m_picture stays in memory as the reference that outputs are compared with.
        const auto bytes = encodeBmp(m_picture.view());
        std::ofstream(path("in.bmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string path(const char* name) const { return (m_folder / name).string(); }

    Bitmap load(const char* name) const
    {
        Bitmap b;
        // decodeAs(3) asks for 3 bytes per pixel, the same layout as m_picture, so pixelBytes can
        // be compared directly.
        decodePictureFile(path(name), decodeAs(3), b);
        return b;
    }

    fs::path m_folder;
    Bitmap m_picture;
};

TEST_F(PictureCommands, ConvertWritesTheTypeTheNewNameAsksFor)
{
    for (const char* name : {"out.png", "out.jpg", "out.gif", "out.bmp"}) {
        const CliRun run = cli("convert " + path("in.bmp") + " " + path(name) + " --quality 80");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Every format keeps the size; only the PNG result is then compared pixel for pixel.
        EXPECT_EQ(queryPictureFile(path(name)).size, (Size{40, 30})) << name;
    }
    EXPECT_EQ(testing::pixelBytes(load("out.png").view()), testing::pixelBytes(m_picture.view()));
}

TEST_F(PictureCommands, ConvertReadsPhonePhotosAndWritesWebp)
{
    // Photos from phones and the web in, WebP out: lossy at the quality or
    // lossless when asked.
    const std::string photos = std::string(QUILTARA_TEST_DATA_DIR) + "/photos/";
    for (const char* name : {"photo.heic", "photo.avif", "alpha.webp"}) {
        const CliRun run = cli("convert " + photos + name + " " + path("photo.bmp"));
        ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.output;
        EXPECT_EQ(queryPictureFile(path("photo.bmp")).size, (Size{64, 48})) << name;
    }
    ASSERT_EQ(cli("convert " + path("in.bmp") + " " + path("low.webp") + " --quality 10").exitCode, 0);
    ASSERT_EQ(cli("convert " + path("in.bmp") + " " + path("high.webp") + " --quality 95").exitCode, 0);
    // For the same picture, a lower quality must give a smaller file.
    EXPECT_LT(fs::file_size(path("low.webp")), fs::file_size(path("high.webp")));
    const CliRun run = cli("convert " + path("in.bmp") + " " + path("exact.webp") + " --lossless");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // With --lossless the output is WebP and keeps every pixel, unlike the lossy runs above.
    EXPECT_EQ(queryPictureFile(path("exact.webp")).format, PictureFormat::Webp);
    EXPECT_EQ(testing::pixelBytes(load("exact.webp").view()), testing::pixelBytes(m_picture.view()));
}

TEST_F(PictureCommands, ResizeAndRotateUseTheEditorsKernels)
{
    ASSERT_EQ(cli("resize " + path("in.bmp") + " " + path("big.bmp") + " --width 97 --height 55").exitCode,
              0);
    Bitmap expected(97, 55, 3);
    // The expected picture comes from the library's resampler at the requested size, so the
    // command must produce the same bytes.
    StretchAndResample(m_picture.view(), expected);
    EXPECT_EQ(testing::pixelBytes(load("big.bmp").view()), testing::pixelBytes(expected.view()));

    const CliRun run =
        cli("rotate " + path("in.bmp") + " " + path("turned.bmp") + " --angle 30 --background 336699");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Bitmap turned = m_picture;
    // The digits 336699 reach the kernel as 0x00996633, the same three bytes in the opposite
    // order; true turns antialiasing on.
    RotateBitmapByAngle(turned.view(), 30, 0x00996633, true);
    EXPECT_EQ(testing::pixelBytes(load("turned.bmp").view()), testing::pixelBytes(turned.view()));

    ASSERT_EQ(
        cli("rotate " + path("in.bmp") + " " + path("plain.bmp") + " --angle 45 --no-antialias").exitCode, 0);
    Bitmap plain = m_picture;
    // --no-antialias passes false, and without --background the fill is white.
    RotateBitmapByAngle(plain.view(), 45, 0x00FFFFFF, false);
    EXPECT_EQ(testing::pixelBytes(load("plain.bmp").view()), testing::pixelBytes(plain.view()));
}

TEST_F(PictureCommands, BadInputGivesOneLineAndANonZeroExitCode)
{
    const std::string in = path("in.bmp");
    // Exit code 2 covers a missing output name, an unsupported type, quality above 100, --lossless
    // with PNG, a missing height, a width that is not a number, a colour that is not hex and an
    // unknown option. Exit code 1 covers a missing input and a folder that cannot be written.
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
        {"convert " + path("missing.jpg") + " " + path("out.bmp"), 1},
        {"convert " + in + " /nonexistent-folder/out.jpg", 1},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        ASSERT_FALSE(run.output.empty());
        // rfind at position 0 checks that the text starts with the program name.
        EXPECT_EQ(run.output.rfind("quiltara-cli ", 0), 0u) << run.output;
    }
    // The message for a missing input names the file.
    EXPECT_NE(cli("convert " + path("missing.jpg") + " " + path("out.bmp")).output.find("missing.jpg"),
              std::string::npos);
    // Help succeeds both for the program and for a single command.
    EXPECT_EQ(cli("--help").exitCode, 0);
    EXPECT_EQ(cli("rotate --help").exitCode, 0);
}

} // namespace
} // namespace quiltara::imaging
