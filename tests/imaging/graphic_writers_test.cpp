/*
 * Tests for the picture writers and their fast internals. Each fast routine (PNG row filter, JPEG
 * strip encoder, palette lookup) is checked against a plain or one-pass version that must give
 * identical bytes or indices. Encoded pictures are read back and compared pixel by pixel. The
 * GraphicFiles fixture gives each test a fresh temporary folder and checks that saving replaces
 * files as a whole: under a lowered file-size limit, through symlinks, with permissions kept. A
 * large export is also opened by Python with Pillow, and its difference from a plain PPM of the
 * same pixels is held under per-format bounds.
 */
#include "imaging/bmp_stream.h"
#include "imaging/jpeg_codec.h"
#include "imaging/palette_remap.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_encoder.h"
#include "imaging/picture_error.h"
#include "imaging/png_filters.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>

namespace quiltara::imaging {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// A row of samples after its three zero "left" bytes, as the filters take it.
struct PaddedRow {
    // Holds the row with 16 zero bytes on each side, so any read the filters make just before or
    // after the samples stays inside the vector.
    std::vector<std::uint8_t> bytes;
    // Skips the 16 leading zero bytes; the row's samples run from here for the length given to
    // paddedRow.
    std::uint8_t* samples() { return bytes.data() + 16; }
};

PaddedRow paddedRow(std::size_t length, const std::function<std::uint8_t(std::size_t)>& sample)
{
    // Allocates length + 32 bytes, all zero, so only the middle length bytes get sample values.
    PaddedRow row{std::vector<std::uint8_t>(length + 32, 0)};
    for (std::size_t i = 0; i < length; ++i)
        row.samples()[i] = sample(i);
    return row;
}

TEST(PngFilters, TheFastFilterChoosesAndWritesAsThePlainLoops)
{
    // A fixed seed, so a failing length and content pair repeats on every run.
    std::mt19937 rng(5);
    const std::function<std::uint8_t(std::size_t)> contents[] = {
        [&](std::size_t) { return static_cast<std::uint8_t>(rng()); },
        [](std::size_t i) { return static_cast<std::uint8_t>(i / 3 * 7); }, // smooth: Sub or Paeth
        [](std::size_t) { return std::uint8_t{200}; },                      // flat: ties everywhere
        [&](std::size_t i) { return static_cast<std::uint8_t>(i % 3 == 0 ? rng() % 4 : 255 - i % 5); },
    };
    // Every length but 16 is whole 3-byte pixels, and together they fall below, on and above
    // multiples of 16. This covers rows shorter than any block, whole blocks and tails.
    for (const std::size_t length : {3u, 6u, 15u, 16u, 18u, 33u, 48u, 51u, 291u, 3000u})
        for (const auto& above : contents)
            for (const auto& current : contents) {
                PaddedRow upper = paddedRow(length, above);
                PaddedRow row = paddedRow(length, current);
                // A row of zeros stands in for the row above the first one, which PNG treats as
                // all zeros.
                PaddedRow zeros = paddedRow(length, [](std::size_t) { return std::uint8_t{0}; });
                for (const std::uint8_t* over : {upper.samples(), zeros.samples()}) {
                    // Room for length bytes plus one, as a PNG filtered row carries a leading
                    // filter-type byte.
                    std::vector<std::uint8_t> fast(length + 1), plain(length + 1);
                    filterPngRow(row.samples(), over, length, fast.data());
                    filterPngRowPlain(row.samples(), over, length, plain.data());
                    ASSERT_EQ(fast, plain) << "length " << length;
                }
            }
}

// Noise in some places, gradients and flat areas in others, so that every
// filter wins somewhere; tall enough to be split between the cores.
Bitmap mixedPicture(int width, int height, int bytesPerPixel)
{
    // Starts from seeded random bytes. Cells left untouched below keep that noise, and so does any
    // fourth byte.
    Bitmap picture = randomBitmap(width, height, bytesPerPixel, 9);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.view().pixel(x, y);
            // Cells are 40 pixels wide and 30 tall. For example, (0, 0) gives 0 and stays noise,
            // while (40, 0) gives 1 and is overwritten.
            if ((x / 40 + y / 30) % 3 == 0)
                continue;
            p[0] = static_cast<std::uint8_t>(x + y);
            // Alternate 40-pixel columns get a flat 90 or a vertical gradient, so flat and smooth
            // areas both occur.
            p[1] = static_cast<std::uint8_t>((x / 40) % 2 ? 90 : y * 2);
            p[2] = static_cast<std::uint8_t>(x * x / 97);
        }
    return picture;
}

TEST(PngWriter, EveryPixelComesBackFromEveryLayoutOfView)
{
    // Both 24-bit and 32-bit pixels go through the PNG path.
    for (int bpp : {3, 4}) {
        const Bitmap picture = mixedPicture(301, 403, bpp);
        BmpStream bottomUp; // a view with a negative stride
        bottomUp.store(picture.view());
        // The picture is written once from its own top-down view and once from the bottom-up
        // stream's view; both must decode to the same pixels.
        for (const PixelView& view : {picture.view(), bottomUp.pixels()}) {
            std::vector<std::uint8_t> file;
            encodeGraphic(view, GraphicFormat::Png, 90, file);
            Bitmap decoded;
            decodePicture(file, PictureRoute::Generic, decodeAs(bpp), decoded);
            ASSERT_EQ(decoded.width(), 301);
            ASSERT_EQ(decoded.height(), 403);
            // Only the three colour bytes are compared; a fourth byte is not checked.
            for (int y = 0; y < 403; ++y)
                for (int x = 0; x < 301; ++x)
                    for (int k = 0; k < 3; ++k)
                        ASSERT_EQ(decoded.view().pixel(x, y)[k], picture.view().pixel(x, y)[k])
                            << x << ", " << y << " at " << bpp * 8 << " bits";
        }
    }
}

TEST(JpegWriter, StripsOnEveryCoreGiveTheFileOfOnePassWithTheirRestartInterval)
{
    // Each case sets count, rows per strip and restart interval, where the interval is MCU columns
    // times MCU rows per strip. For example, width 301 gives 19 columns of 16, and 208 rows give
    // 13 MCU rows, so the interval is 247, and 2 strips cover 416 ≥ 403 rows.
    const struct {
        int width, height;
        JpegStrips strips;
    } cases[] = {
        {301, 403, {2, 208, 19 * 13}},           // two strips, the last one shorter and not whole MCUs
        {64, 330, {11, 32, 4 * 2}},              // restart markers wrap from RST7 to RST0
        {1000, 1100, jpegStripsFor(1000, 1100)}, // as encodeJpeg cuts it
    };
    for (const auto& c : cases)
        for (int bpp : {3, 4}) {
            const Bitmap picture = mixedPicture(c.width, c.height, bpp);
            std::vector<std::uint8_t> strips, onePass, plain;
            // The strip encoder's concatenated output must equal, byte for byte, one pass that
            // uses the same restart interval.
            encodeJpegInStrips(picture.view(), 85, c.strips, strips);
            encodeJpegOnePass(picture.view(), 85, c.strips.restartInterval, onePass);
            EXPECT_EQ(strips, onePass) << c.width << " x " << c.height;
            // Restart markers change no pixel.
            encodeJpegOnePass(picture.view(), 85, 0, plain);
            Bitmap fromStrips, fromPlain;
            decodePicture(strips, PictureRoute::Jpeg, decodeAs(3), fromStrips);
            decodePicture(plain, PictureRoute::Jpeg, decodeAs(3), fromPlain);
            EXPECT_EQ(pixelBytes(fromStrips.view()), pixelBytes(fromPlain.view()));
        }
}

TEST(JpegWriter, CutsTallPicturesIntoStripsOfWholeMcuRows)
{
    const struct {
        int width, height;
        int minimumCount; // as many strips as cores, at least two
        bool cut;
    } cases[] = {
        {4000, 3000, 2, true}, {1000, 1024, 2, true},  {1000, 1008, 0, false},
        {37, 21, 0, false},    {65500, 1200, 2, true},
    };
    for (const auto& c : cases) {
        // Strips come from the picture size alone; small or short pictures stay a single strip.
        const JpegStrips strips = jpegStripsFor(c.width, c.height);
        EXPECT_EQ(strips.count > 1, c.cut) << c.width << " x " << c.height;
        if (!c.cut)
            continue;
        EXPECT_GE(strips.count, c.minimumCount);
        // Rows per strip are whole 16-row MCU rows, and the strips cover the height with the last
        // one not empty.
        EXPECT_EQ(strips.rows % 16, 0);
        EXPECT_LT((strips.count - 1) * strips.rows, c.height);
        EXPECT_GE(strips.count * strips.rows, c.height);
        // Each strip is exactly one restart interval. For 65500 wide there are 4094 MCU columns,
        // so the 65535 bound below allows at most 16 MCU rows per strip.
        EXPECT_EQ(strips.restartInterval, static_cast<unsigned>(strips.rows / 16 * ((c.width + 15) / 16)));
        EXPECT_LE(strips.restartInterval, 65535u);
    }
}

TEST(PaletteRemap, TheCellsFindTheColourThatMeasuringEveryOneFinds)
{
    std::mt19937 rng(11);
    // The first channel is drawn within spread of 128, so spread 6 crowds all colours into a
    // narrow band.
    const auto randomPalette = [&](std::size_t size, int spread) {
        std::vector<PaletteColour> palette(size);
        for (auto& c : palette)
            c = {static_cast<std::uint8_t>(128 + static_cast<int>(rng() % (2 * spread + 1)) - spread),
                 static_cast<std::uint8_t>(rng() % 256), static_cast<std::uint8_t>(rng() % 256)};
        return palette;
    };
    std::vector<std::vector<PaletteColour>> palettes = {
        {{0, 0, 0}},           {{10, 10, 10}, {30, 30, 30}}, randomPalette(17, 127), randomPalette(256, 127),
        randomPalette(256, 6), // crowded in red: many candidates per cell
    };
    // Equal colours and equal distances: the lowest index wins.
    palettes.push_back({{100, 100, 100}, {20, 20, 20}, {100, 100, 100}, {102, 100, 100}});
    for (const auto& palette : palettes)
        for (int bits : {4, 5, 6}) {
            const NearestColour nearest(palette, bits);
            for (int i = 0; i < 8000; ++i) {
                // The first eight values are the corners of the colour cube: bits 0, 1 and 2 of i
                // set r, g and b to 0 or 255. For example, i = 5 gives r = 255, g = 0, b = 255.
                const std::uint32_t v =
                    i < 8 ? (i & 1 ? 0xFF : 0) | (i & 2 ? 0xFF00 : 0) | (i & 4 ? 0xFF0000 : 0)
                          : static_cast<std::uint32_t>(rng());
                const auto r = static_cast<std::uint8_t>(v), g = static_cast<std::uint8_t>(v >> 8),
                           b = static_cast<std::uint8_t>(v >> 16);
                // The cell-based lookup must match measuring every palette colour, for each cell
                // size of 4, 5 and 6 bits.
                ASSERT_EQ(nearest(r, g, b), nearestColourPlain(palette, r, g, b))
                    << int(r) << ',' << int(g) << ',' << int(b) << " in " << palette.size() << " colours, "
                    << bits << " bits";
            }
        }
    // (101, 100, 100) lies at squared distance 1 from indices 0, 2 and 3, so index 0 must win.
    EXPECT_EQ(NearestColour(palettes.back(), 6)(101, 100, 100), 0) << "a tie goes to the lower index";
    // Colour 0 touches the cell (0 ... 15)^3 only at the distance within which
    // colour 1 reaches all of it, and ties with it at its far corner.
    const std::vector<PaletteColour> edge = {{40, 20, 20}, {0, 0, 0}};
    // From (15, 15, 15), colour 0 is at 25² + 5² + 5² = 675 and colour 1 at 3 × 15² = 675, so the
    // lower index must win the tie.
    EXPECT_EQ(NearestColour(edge, 4)(15, 15, 15), 0);
    // A whole picture, large enough for the finest cells and both cores.
    const Bitmap picture = mixedPicture(700, 400, 4);
    std::vector<std::uint8_t> indices;
    // Uses the 256-colour random palette; the result is one index byte per pixel, row after row,
    // with no padding.
    remapToPalette(picture.view(), palettes[3], indices);
    ASSERT_EQ(indices.size(), 700u * 400u);
    // Samples every seventh row. Pixels hold blue, green and red in bytes 0, 1 and 2, hence the
    // reversed order passed as r, g, b.
    for (int y = 0; y < 400; y += 7)
        for (int x = 0; x < 700; ++x) {
            const std::uint8_t* p = picture.view().pixel(x, y);
            ASSERT_EQ(indices[y * 700 + x], nearestColourPlain(palettes[3], p[2], p[1], p[0]))
                << x << ", " << y;
        }
}

class GraphicFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders.
        m_folder = fs::temp_directory_path() / ("quiltara-writers-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::vector<char> contents(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes; a missing file gives an empty vector.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_folder))
            found.push_back(entry.path().filename().string());
        // Sorted, since directory order is unspecified, so lists can be compared directly.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path m_folder;
};

// Files may grow to limit bytes while body runs, as on a nearly full disk.
void withFileSizeLimit(rlim_t limit, const std::function<void()>& body)
{
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit lower = oldLimit;
    // Only the soft limit is lowered; the old limits and signal handler are put back after body.
    lower.rlim_cur = limit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lower), 0);
    body();
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(GraphicFiles, AFailedWriteLeavesTheOldPictureWholeAndNoTemporaryFile)
{
    const Bitmap small = randomBitmap(8, 8, 3, 1);
    const Bitmap large = randomBitmap(400, 300, 3, 2);
    const struct {
        const char* name;
        GraphicFormat format;
        const char* message;
    } cases[] = {
        {"collage.jpg", GraphicFormat::Jpeg, "JPEG error #36"},
        {"collage.png", GraphicFormat::Png, "Cannot write collage.png: File too large"},
        {"collage.bmp", GraphicFormat::Bmp, "Cannot write collage.bmp: File too large"},
    };
    for (const auto& c : cases) {
        const fs::path path = m_folder / c.name;
        // A small file under 4000 bytes is saved first, so a failed overwrite can be checked
        // against its bytes.
        saveGraphicFile(path, small.view(), c.format, 90);
        const auto before = contents(path);
        ASSERT_LT(before.size(), 4000u);
        withFileSizeLimit(4000, [&] {
            try {
                // The large picture at quality 100 cannot fit in 4000 bytes, so the save must
                // throw.
                saveGraphicFile(path, large.view(), c.format, 100);
                ADD_FAILURE() << c.name << ": no error";
            }
            catch (const PictureError& e) {
                EXPECT_EQ(e.fault(), PictureFault::WriteFailed);
                EXPECT_STREQ(e.what(), c.message);
            }
        });
        EXPECT_EQ(contents(path), before) << c.name;
    }
    // Exactly the three pictures remain, so no temporary file is left after any failure.
    EXPECT_EQ(names(), (std::vector<std::string>{"collage.bmp", "collage.jpg", "collage.png"}));
}

TEST_F(GraphicFiles, ANewPictureReplacesTheOldOneAndKeepsItsPermissions)
{
    const fs::path path = m_folder / "collage.png";
    saveGraphicFile(path, randomBitmap(8, 8, 3, 1).view(), GraphicFormat::Png, 90);
    // Sets owner read and write plus group read, to check that the new file keeps them.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, m_folder / "link.png");
    // Saving through the link must write the new picture to the link's target and leave the link
    // itself in place.
    saveGraphicFile(m_folder / "link.png", randomBitmap(30, 20, 4, 2).view(), GraphicFormat::Png, 90);
    // A size of 30 × 20 shows the target now holds the second picture.
    EXPECT_EQ(queryPictureFile(path).size, (Size{30, 20}));
    EXPECT_TRUE(fs::is_symlink(m_folder / "link.png"));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), (std::vector<std::string>{"collage.png", "link.png"}));

    // A folder in the way is not replaced.
    fs::create_directory(m_folder / "folder.bmp");
    EXPECT_THROW(
        saveGraphicFile(m_folder / "folder.bmp", randomBitmap(8, 8, 3, 1).view(), GraphicFormat::Bmp, 90),
        PictureError);
    EXPECT_TRUE(fs::is_directory(m_folder / "folder.bmp"));
}

// A program of another maker reads our files: Pillow, through Debian's own
// Python. It compares each with the same pixels written as a plain PPM.
constexpr const char* kPillowCheck = R"(
import sys
from PIL import Image, ImageChops, ImageStat
reference = Image.open(sys.argv[1]).convert("RGB")
for path in sys.argv[2:]:
    picture = Image.open(path)
    kind = picture.format
    picture = picture.convert("RGB")
    difference = ImageStat.Stat(ImageChops.difference(reference, picture))
    print(path.rsplit("/", 1)[-1], kind, picture.size[0], picture.size[1],
          max(high for low, high in difference.extrema), "%.2f" % (sum(difference.mean) / 3))
)";

TEST_F(GraphicFiles, ATwelveMegapixelExportOpensInAnotherProgram)
{
    // Smooth, as a collage of photos is, with edges between areas.
    Bitmap picture(4000, 3000, 4);
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x) {
            std::uint8_t* p = picture.view().pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x / 16);
            p[1] = static_cast<std::uint8_t>((x / 500 + y / 500) % 2 ? y / 12 : 255 - y / 12);
            p[2] = static_cast<std::uint8_t>((x + y) / 28);
            p[3] = 0;
        }
    std::string files;
    for (const char* name : {"export.jpg", "export.png", "export.gif", "export.bmp"}) {
        // The format is picked from each file's extension.
        saveGraphicFile(m_folder / name, picture.view(), *graphicFormatForFileName(name), 90);
        files += " " + (m_folder / name).string();
    }
    {
        std::ofstream ppm(m_folder / "reference.ppm", std::ios::binary);
        // Binary PPM header with width, height and maximum value; rows follow as RGB bytes, so
        // each pixel's bytes 2, 1 and 0 are written.
        ppm << "P6\n4000 3000\n255\n";
        for (int y = 0; y < 3000; ++y)
            for (int x = 0; x < 4000; ++x) {
                const std::uint8_t* p = picture.view().pixel(x, y);
                const char rgb[3] = {static_cast<char>(p[2]), static_cast<char>(p[1]),
                                     static_cast<char>(p[0])};
                ppm.write(rgb, 3);
            }
    }
    std::ofstream(m_folder / "check.py") << kPillowCheck;
    const std::string command = "/usr/bin/python3 " + (m_folder / "check.py").string() + " " +
                                (m_folder / "reference.ppm").string() + files + " 2>&1";
    std::string report;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe))
            report += line;
        pclose(pipe);
    }
    std::istringstream lines(report);
    std::map<std::string, std::tuple<std::string, int, int, int, double>> seen;
    std::string name, kind;
    int width = 0, height = 0, worst = 0;
    double mean = 0;
    // Reads six fields per line and stops at the first line that does not parse, so any error text
    // leaves fewer than four entries.
    while (lines >> name >> kind >> width >> height >> worst >> mean)
        seen[name] = {kind, width, height, worst, mean};
    ASSERT_EQ(seen.size(), 4u) << report;
    const struct {
        const char* name;
        const char* kind;
        int worst;
        double mean;
    } expected[] = {
        {"export.jpg", "JPEG", 64, 1.0}, // ringing at the sharp edges
        {"export.png", "PNG", 0, 0.0},
        {"export.gif", "GIF", 40, 6.0}, // 256 colours for some 100000
        {"export.bmp", "BMP", 0, 0.0},
    };
    for (const auto& e : expected) {
        const auto& [k, w, h, wo, me] = seen[e.name];
        EXPECT_EQ(k, e.kind) << e.name;
        EXPECT_EQ(w, 4000) << e.name;
        EXPECT_EQ(h, 3000) << e.name;
        // The figures are upper bounds on the largest channel difference and the mean difference;
        // lossless formats must match exactly.
        EXPECT_LE(wo, e.worst) << e.name;
        EXPECT_LE(me, e.mean) << e.name;
    }
}

} // namespace
} // namespace quiltara::imaging
