/*
 * Checks the Gaussian kernel's width, symmetry and normalisation, then requires GSBlur and
 * GSSmartBlur to give exactly the bytes of a slow double-precision reference on seeded random
 * bitmaps of many sizes and radii, with the lanes limited to 8, 4 and 1 through limitBlurLanes.
 * Further tests check that flat colours keep their value, that an edge spreads evenly on opposite
 * sides, and which ImagingError texts come from 4-byte bitmaps and non-finite radii.
 */
#include "imaging/gaussian_blur.h"

#include "imaging/imaging_error.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace quiltara::imaging {
namespace {

using testing::pixelBytes;
using testing::randomBitmap;

// The blur as plainly as it can be written: one sample at a time, every tap
// in the order -s ... s, summed in double precision, rows first. The fast
// path must give the same bytes.
std::uint8_t referenceByte(double sum)
{
    // A bias of 1e-4 before truncating: 127.99995 becomes 128.00005 and so 128; sums are clamped
    // to 0 ... 255.
    sum += 1e-4;
    return sum < 0.0 ? 0 : sum >= 255.0 ? 255 : static_cast<std::uint8_t>(sum);
}

// Strictly inside a band of border pixels: with border 2 and width 10, x runs 3 to 7; with border
// -1 every pixel counts as interior.
bool referenceInterior(int x, int y, int width, int height, int border)
{
    return border < x && x < width - border && border < y && y < height - border;
}

// Two passes, rows then columns; a tap past an edge reads the nearest edge pixel, and skipped
// interior samples are set to 255 in both passes.
void referenceBlur(Bitmap& bitmap, double sigma, bool skipInterior, int border)
{
    const GaussianKernel kernel = gaussianKernel(sigma);
    const int s = kernel.halfWidth, width = bitmap.width(), height = bitmap.height();
    const auto pass = [&](bool rows) {
        // Each pass reads a copy, so taps see the values from before the pass and not ones it has
        // just written.
        const Bitmap in = bitmap;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    std::uint8_t& out = bitmap.view().pixel(x, y)[c];
                    if (skipInterior && referenceInterior(x, y, width, height, border)) {
                        out = 255;
                        continue;
                    }
                    double sum = 0.0;
                    for (int k = -s; k <= s; ++k) {
                        const int i = rows ? std::clamp(x - k, 0, width - 1) : x;
                        const int j = rows ? y : std::clamp(y - k, 0, height - 1);
                        sum += static_cast<double>(kernel.weights[k + s]) * in.view().pixel(i, j)[c];
                    }
                    out = referenceByte(sum);
                }
    };
    pass(true);
    pass(false);
}

TEST(GaussianKernel, TrimsAsTheLoopIsWritten)
{
    // sigma -> taps kept on each side; sigma 4.0001 keeps 11.
    const std::pair<double, int> cases[] = {{0.0, 1},    {0.1, 1},     {0.5001, 1},  {1.0001, 2},
                                            {3.0001, 8}, {4.0001, 11}, {8.0001, 24}, {20.0001, 39}};
    for (const auto& [sigma, halfWidth] : cases) {
        const GaussianKernel kernel = gaussianKernel(sigma);
        EXPECT_EQ(kernel.halfWidth, halfWidth) << sigma;
        ASSERT_EQ(kernel.weights.size(), static_cast<std::size_t>(2 * halfWidth + 1));
        double sum = 0.0;
        for (int j = 0; j <= halfWidth; ++j) {
            // Mirror pairs must be equal; off-centre taps are counted twice in the sum.
            EXPECT_EQ(kernel.weights[halfWidth + j], kernel.weights[halfWidth - j]) << sigma;
            sum += kernel.weights[halfWidth + j] * (j == 0 ? 1.0 : 2.0);
        }
        EXPECT_NEAR(sum, 1.0, 1e-6) << sigma;
    }
    // The weights follow the Gaussian: at sigma 1, K[1] / K[0] = exp(-1/2).
    const GaussianKernel one = gaussianKernel(1.0);
    EXPECT_NEAR(one.weights[3] / one.weights[2], std::exp(-0.5), 1e-6);
    // Sigma 0 leaves the centre tap at 1 and the side taps at 0.
    EXPECT_EQ(gaussianKernel(0.0).weights, (std::vector<float>{0.0f, 1.0f, 0.0f}));
}

struct BlurCase {
    int width;
    int height;
    double radius;
};

class BlurMatchesReference : public ::testing::TestWithParam<BlurCase> {};

// Every lane count, GSBlur and GSSmartBlur with and without the interior
// skipped, on seeded random bytes.
TEST_P(BlurMatchesReference, ByteForByte)
{
    const BlurCase c = GetParam();
    const Bitmap source =
        randomBitmap(c.width, c.height, 3, static_cast<std::uint32_t>(c.width * 31 + c.height));
    struct Variant {
        bool smart;
        bool skip;
        int border;
    };
    // A border of -1 skips every pixel, so that variant must come out all 255.
    for (const Variant v : {Variant{false, false, 0}, Variant{true, false, 0}, Variant{true, true, 2},
                            Variant{true, true, c.width / 3}, Variant{true, true, -1}}) {
        Bitmap expected = source;
        // The reference for GSBlur runs at the radius plus 0.0001, for GSSmartBlur at the radius
        // itself.
        referenceBlur(expected, v.smart ? c.radius : c.radius + 0.0001, v.skip, v.border);
        for (const int lanes : {8, 4, 1}) {
            limitBlurLanes(lanes);
            Bitmap actual = source;
            if (v.smart)
                GSSmartBlur(actual, c.radius, v.skip, 0, v.border);
            else
                GSBlur(actual, c.radius);
            EXPECT_EQ(pixelBytes(actual.view()), pixelBytes(expected.view()))
                << c.width << "x" << c.height << " radius " << c.radius << " lanes " << lanes << " smart "
                << v.smart << " skip " << v.skip << " border " << v.border;
        }
        // Restores 8 lanes so the later variants and tests start from the widest setting.
        limitBlurLanes(8);
    }
}

// Includes one-pixel rows and columns, a kernel far wider than its picture (2 x 3 at radius 20),
// and radii 0 and 0.1.
INSTANTIATE_TEST_SUITE_P(SizesAndRadii, BlurMatchesReference,
                         ::testing::Values(BlurCase{1, 1, 3.0}, BlurCase{1, 37, 2.5}, BlurCase{41, 1, 8.0},
                                           BlurCase{2, 3, 20.0}, BlurCase{13, 11, 0.5}, BlurCase{35, 29, 1.0},
                                           BlurCase{67, 45, 4.0}, BlurCase{50, 81, 13.7},
                                           BlurCase{33, 70, 20.0}, BlurCase{23, 19, 0.1},
                                           BlurCase{19, 23, 0.0}, BlurCase{301, 443, 3.0}));

TEST(GaussianBlur, FlatAreasKeepTheirValue)
{
    for (const std::uint32_t colour : {0x00FFFFFFu, 0x00000000u, 0x00017F80u, 0x00FE0103u}) {
        for (int radius = 1; radius <= 20; ++radius) {
            Bitmap bitmap(57, 43, 3);
            bitmap.fill(colour);
            const auto before = pixelBytes(bitmap.view());
            GSBlur(bitmap, radius);
            EXPECT_EQ(pixelBytes(bitmap.view()), before)
                << std::hex << colour << " radius " << std::dec << radius;
            // The smart blur runs at a half-step radius, with nothing skipped.
            GSSmartBlur(bitmap, radius + 0.5, false, 0, 0);
            EXPECT_EQ(pixelBytes(bitmap.view()), before)
                << std::hex << colour << " smart radius " << std::dec << radius;
        }
    }
}

TEST(GaussianBlur, SpreadsAnEdgeSymmetrically)
{
    // A black square in white: the blur darkens the white next to it, equally
    // on opposite sides, and leaves the far corners white. (Rows and columns
    // may differ by one: the row pass truncates before the column pass.)
    Bitmap bitmap(41, 41, 3);
    bitmap.fill(0x00FFFFFF);
    // The black square covers columns and rows 15 to 25 of the 41 x 41 picture.
    for (int y = 15; y < 26; ++y)
        for (int x = 15; x < 26; ++x)
            std::fill_n(bitmap.view().pixel(x, y), 3, std::uint8_t{0});
    GSBlur(bitmap, 3.0);
    const auto at = [&](int x, int y) { return bitmap.view().pixel(x, y)[1]; };
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_LT(at(20, 13), 200);
    EXPECT_GT(at(20, 17), at(20, 20));
    // Rows 13 and 27 lie two pixels outside the square on either side.
    EXPECT_EQ(at(20, 13), at(20, 27));
    EXPECT_EQ(at(13, 20), at(27, 20));
    EXPECT_NEAR(at(13, 20), at(20, 13), 1);
}

TEST(GaussianBlur, RefusesOtherBitmapsAndRadii)
{
    Bitmap bitmap(4, 4, 4);
    // Returns the ImagingError text, or an empty string when the call throws nothing.
    const auto message = [](const auto& call) {
        try {
            call();
        }
        catch (const ImagingError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([&] { GSBlur(bitmap, 2.0); }), "Not a 24-bit bitmap");
    // The two entry points word their bitmap error differently.
    EXPECT_EQ(message([&] { GSSmartBlur(bitmap, 2.0, true, 0, 1); }), "GBlur only works for 24-bit bitmaps");
    Bitmap colour(4, 4, 3);
    EXPECT_EQ(message([&] { GSBlur(colour, std::nan("")); }), "Blur radius out of range");
    EXPECT_EQ(message([&] { GSSmartBlur(colour, INFINITY, false, 0, 0); }), "Blur radius out of range");
    Bitmap empty;
    // A bitmap with no columns is accepted and left alone.
    empty.resize(0, 5, 3);
    EXPECT_NO_THROW(GSBlur(empty, 3.0));
}

} // namespace
} // namespace quiltara::imaging
