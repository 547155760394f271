/*
 * Tests the custom-mask outline helpers: the preview size derived from a photo size, the first
 * outline and the numbered presets, the dialog's start state built from stored project values, the
 * edge-spacing text field, grabbing and dragging handles, and the even-odd polygon fill into a
 * Bitmap. An outline is a fixed array of points plus a count, and the slot at index count repeats
 * point 0 so that closedOutline() yields count + 1 points. Damaged project values are fed in
 * throughout: a bad preset index, style, spacing or count, and points at the int extremes.
 */
#include "imaging/custom_mask_outline.h"

#include "imaging/bitmap.h"
#include "imaging/polygon.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace quiltara::imaging {

// Found by argument-dependent look-up when a test prints a point.
std::ostream& operator<<(std::ostream& out, const PolygonPoint& p)
{
    return out << "(" << p.x << "," << p.y << ")";
}

namespace {

TEST(CustomMaskOutline, AFourHundredByThreeHundredPhoto)
{
    // Shown at 300 x 225; the first outline lies 10 pixels inside the full
    // preview with handles at its thirds, the preset one pixel further in.
    const Size preview = customMaskPreviewSize({400, 300});
    // 400 x 300 keeps its 4:3 shape at 300 x 225; with 90 x 600 below, the longer side lands at
    // 300 and the shorter one is halved with it (600 to 300, 90 to 45).
    ASSERT_EQ(preview, (Size{300, 225}));
    const CustomMaskOutline first = initialCustomMaskOutline(preview);
    EXPECT_EQ(first.count, 12);
    // Twelve handles plus the repeat of (10, 10): corners at 10 and 300 - 10 = 290 across, 10 and
    // 225 - 10 = 215 down; thirds at 100 and 200 across, 75 and 150 down.
    const std::vector<PolygonPoint> expected = {{10, 10},   {100, 10},  {200, 10},  {290, 10},  {290, 75},
                                                {290, 150}, {290, 215}, {200, 215}, {100, 215}, {10, 215},
                                                {10, 150},  {10, 75},   {10, 10}};
    EXPECT_EQ(std::vector<PolygonPoint>(first.closedOutline().begin(), first.closedOutline().end()),
              expected);

    // The preset measures from the last pixel (299, 224) rather than the size, so its far corner
    // is (289, 214) and its first third is 299 / 3 = 99.
    const CustomMaskOutline preset = customMaskPreset(0, preview, 10);
    EXPECT_EQ(preset.points[0], (PolygonPoint{10, 10}));
    EXPECT_EQ(preset.points[6], (PolygonPoint{289, 214}));
    EXPECT_EQ(preset.points[1], (PolygonPoint{99, 10}));

    EXPECT_EQ(customMaskPreviewSize({90, 600}), (Size{45, 300}));
    // A photo with no pixels gives an empty preview size.
    EXPECT_EQ(customMaskPreviewSize({0, 0}), (Size{}));
}

TEST(CustomMaskOutline, EveryPresetIsAClosedOutlineOfItsCount)
{
    const Size preview{300, 225};
    const int s = 10;
    // W and H are the last column and row of the preview; the expected points use C++ integer
    // division on them, so W / 7 = 42 and H / 3 = 74.
    const int W = 299, H = 224;
    // Each case gives a preset, its point count and a few index/point pairs spot-checked rather
    // than the whole outline.
    const struct {
        int preset;
        int count;
        std::vector<std::pair<int, PolygonPoint>> points; // index, expected point
    } cases[] = {
        {0, 12, {{3, {W - s, s}}, {4, {W - s, H / 3}}, {11, {s, H / 3}}}},
        {1,
         28,
         {{1, {W / 7, s}}, {6, {6 * W / 7, s}}, {7, {W - s, s}}, {8, {W - s, H / 7}}, {27, {s, H / 7}}}},
        {2, 12, {{0, {s, s}}, {1, {W / 3, 2 * s}}, {4, {W - 2 * s, H / 3}}, {11, {2 * s, H / 3}}}},
        {3, 12, {{0, {2 * s, 2 * s}}, {1, {W / 3, s}}, {3, {W - 2 * s, 2 * s}}, {9, {2 * s, H - 2 * s}}}},
        {4, 4, {{0, {2 * s, s}}, {1, {W - s, s}}, {2, {W - 2 * s, H - s}}, {3, {s, H - s}}}},
        {5, 4, {{0, {s, s}}, {2, {W - 2 * s, H - s}}, {3, {2 * s, H - s}}}},
        {6, 4, {{0, {2 * s, s}}, {1, {W - 2 * s, s}}, {2, {W - s, H - s}}}},
        // The halves: Top with the full width and 2/3 of the height, Bottom
        // shifted down by a third, Right shifted right by a third.
        {7, 12, {{3, {300 - s, s}}, {6, {300 - s, 150 - s}}, {1, {100, s}}}},
        {8, 12, {{0, {s, 75 + s}}, {4, {W - s, 75 + 50}}, {6, {W - s, 75 + 150 - s}}}},
        {9, 12, {{0, {100 + s, s}}, {1, {100 + 200 / 3, s}}, {3, {100 + 200 - s, s}}, {6, {300 - s, H - s}}}},
        {10, 12, {{3, {200 - s, s}}, {6, {200 - s, H - s}}}},
        {11, 12, {{4, {5 * W / 6, H / 6}}, {8, {W / 6, 5 * H / 6}}, {9, {s, H - s}}}},
        {12, 12, {{6, {W - s, H - s}}, {7, {5 * W / 6, 5 * H / 6}}, {11, {W / 6, H / 6}}}},
        {13, 12, {{0, {W - s, s}}, {7, {W / 6, 5 * H / 6}}, {11, {5 * W / 6, H / 6}}}},
        {14, 12, {{0, {W - s, H - s}}, {6, {s, s}}, {7, {W / 6, H / 6}}, {11, {5 * W / 6, 5 * H / 6}}}},
    };
    for (const auto& c : cases) {
        const CustomMaskOutline o = customMaskPreset(c.preset, preview, s);
        const std::string name(kCustomMaskPresetNames[c.preset]);
        EXPECT_EQ(o.count, c.count) << name;
        // Checks the closing slot after the last real point.
        EXPECT_EQ(o.points[o.count], o.points[0]) << name << ": the last point closes the outline";
        for (const auto& p : o.closedOutline()) {
            // The closing point is included, so all count + 1 points must lie on a pixel of the
            // preview; p prints through the operator<< above.
            EXPECT_TRUE(p.x >= 0 && p.x < preview.width && p.y >= 0 && p.y < preview.height) << name << p;
        }
        for (const auto& [index, point] : c.points)
            EXPECT_EQ(o.points[index], point) << name << " point " << index;
    }
    // An index from a damaged project falls back to the first preset.
    EXPECT_EQ(customMaskPreset(99, preview, s).points, customMaskPreset(0, preview, s).points);
}

TEST(CustomMaskOutline, TheDialogOpensWithTheStoredOutlineOrTheFirstOne)
{
    const Size preview{300, 225};
    std::array<PolygonPoint, kCustomMaskPointSlots> none{};
    // The stored points are all default-constructed, so the dialog ignores the given spacing 25
    // and count 28 and opens with the first outline of 12 points at spacing 10, keeping only the
    // style.
    CustomMaskStart start = customMaskDialogStart(preview, 3, 25, 28, none);
    EXPECT_EQ(start.style, 3);
    EXPECT_EQ(start.spacing, 10) << "a photo without a custom mask starts at spacing 10";
    EXPECT_EQ(start.outline.points, initialCustomMaskOutline(preview).points);
    EXPECT_EQ(start.outline.count, 12);

    const CustomMaskOutline slanted = customMaskPreset(4, preview, 20);
    // A stored outline of preset 4 at spacing 20 comes back unchanged, count and points alike.
    start = customMaskDialogStart(preview, 4, 20, slanted.count, slanted.points);
    EXPECT_EQ(start.spacing, 20);
    EXPECT_EQ(start.outline.count, 4);
    EXPECT_EQ(start.outline.points, slanted.points);
    // A count of 0 stands for 28.
    EXPECT_EQ(customMaskDialogStart(preview, 1, 10, 0, customMaskPreset(1, preview, 10).points).outline.count,
              28);

    // Values of a damaged project.
    start = customMaskDialogStart(preview, 77, -9, 400, slanted.points);
    // Style 77 falls back to 0, and a count of 400 discards the stored points for the first
    // outline.
    EXPECT_EQ(start.style, 0);
    EXPECT_EQ(start.outline.points, initialCustomMaskOutline(preview).points);
    // A style of -1 with a valid count of 4 still sees its spacing of 1000 replaced by 5.
    EXPECT_EQ(customMaskDialogStart(preview, -1, 1000, 4, slanted.points).spacing, 5);
}

TEST(CustomMaskOutline, EdgeSpacingField)
{
    // With a preview 300 wide, the whole numbers 0 through 150 are taken as typed; 151 and above,
    // negatives, empty text, decimals, letters and a number past int range all give 5.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"12", 12}, {"0", 0}, {"150", 150}, {"151", 5}, {"200", 5},
                 {"-3", 5},  {"", 5},  {"7.5", 5},   {"abc", 5}, {"99999999999", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(edgeSpacingFromText(c.text, 300), c.expected) << "'" << c.text << "'";
}

TEST(CustomMaskOutline, HandlesAreGrabbedAndMovedInsideThePreview)
{
    const Size preview{300, 225};
    CustomMaskOutline o = initialCustomMaskOutline(preview);
    // Handle 0 sits at (10, 10): (15, 5) is 5 off on each axis and grabs it, (16, 10) is 6 off
    // across and grabs nothing, and (104, 14) is 4 off handle 1 at (100, 10).
    EXPECT_EQ(customMaskHandleAt(o, 15, 5), 0); // within 5 on both axes
    EXPECT_EQ(customMaskHandleAt(o, 16, 10), -1);
    EXPECT_EQ(customMaskHandleAt(o, 104, 14), 1);

    moveCustomMaskPoint(o, 0, 40, 30, preview);
    EXPECT_EQ(o.points[0], (PolygonPoint{40, 30}));
    EXPECT_EQ(o.points[o.count], (PolygonPoint{40, 30})) << "the closing point follows point 0";
    // Clamped to the last column and the first row.
    moveCustomMaskPoint(o, 5, 500, -20, preview);
    EXPECT_EQ(o.points[5], (PolygonPoint{299, 0}));

    // Points from a damaged project: far away, and no valid count.
    o.points[2] = {INT_MIN, INT_MAX};
    EXPECT_EQ(customMaskHandleAt(o, 0, 0), -1);
    // A count of 29 and a count of 0 both make closedOutline() empty.
    o.count = 29;
    EXPECT_TRUE(o.closedOutline().empty());
    o.count = 0;
    EXPECT_TRUE(o.closedOutline().empty());
}

// Draws a bitmap as text: '.' where byte 0 of the pixel is non-zero, '#' where it is zero, one
// line per pixel row.
std::string picture(const Bitmap& b)
{
    std::string rows;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x)
            rows += b.view().pixel(x, y)[0] ? '.' : '#';
        rows += '\n';
    }
    return rows;
}

// Fills with 0 on a white 3-byte bitmap, so filled pixels show as '#'.
Bitmap filled(int w, int h, std::vector<PolygonPoint> points)
{
    Bitmap b(w, h, 3);
    b.fill(0x00FFFFFF);
    fillPolygon(b.view(), points, 0);
    return b;
}

TEST(FillPolygon, InteriorAndOutline)
{
    // The corners are inclusive: (1, 1) to (4, 3) fills a block 4 wide and 3 high.
    EXPECT_EQ(picture(filled(6, 5, {{1, 1}, {4, 1}, {4, 3}, {1, 3}})), "......\n"
                                                                       ".####.\n"
                                                                       ".####.\n"
                                                                       ".####.\n"
                                                                       "......\n");
    // Pixels on the slanted edge count as inside.
    EXPECT_EQ(picture(filled(7, 5, {{0, 0}, {6, 0}, {0, 4}})), "#######\n"
                                                               "######.\n"
                                                               "####...\n"
                                                               "###....\n"
                                                               "#......\n");
    // A five-pointed star drawn in one stroke: its middle is outside by the
    // even-odd rule.
    const Bitmap star = filled(21, 21, {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}});
    EXPECT_NE(star.view().pixel(10, 11)[0], 0);
    EXPECT_EQ(star.view().pixel(10, 3)[0], 0);
    EXPECT_EQ(star.view().pixel(4, 8)[0], 0);
}

TEST(FillPolygon, FarAwayPointsCostNothingAndStayInside)
{
    // Coordinates near the int limits enclose the whole 8 x 4 bitmap, which must come out fully
    // filled.
    const Bitmap b = filled(
        8, 4,
        {{-2000000000, -2000000000}, {2000000000, -2000000000}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}});
    EXPECT_EQ(picture(b), "########\n########\n########\n########\n");
    // A triangle entirely beyond the bitmap leaves every pixel white.
    const Bitmap none = filled(8, 4, {{100, 100}, {200, 100}, {200, 200}});
    EXPECT_EQ(picture(none), "........\n........\n........\n........\n");
}

} // namespace
} // namespace quiltara::imaging
