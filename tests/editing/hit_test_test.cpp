/*
 * Tests hit testing and resize handles on the canvas: PointInPolygon's ray crossing count, segment
 * crossing with and without touching, HitTest for plain and turned objects at a zoom and with an
 * inset, and the handle zones, cursors and angle-dependent handle numbers that hoverHandle,
 * FindCornerHandle and FindVerticalHandle return.
 */
#include "document/object_geometry.h"
#include "editing/handles.h"
#include "editing/hit_test.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace quiltara::canvas {
namespace {

using document::Point32;
using testing::addPhoto;
using testing::prepareCollage;

TEST(PointInPolygon, CountsRayCrossingsInsideTheBoundingBox)
{
    const std::array<Point32, 4> square{{{10, 10}, {50, 10}, {50, 50}, {10, 50}}};
    const std::array<Point32, 3> triangle{{{0, 0}, {100, 0}, {0, 100}}};
    struct Case {
        int x, y;
        bool inSquare, inTriangle;
    };
    const Case cases[] = {
        // A point on a left edge passes the box test, but its ray crosses that
        // edge too, so it is outside.
        {30, 30, true, true},   {10, 30, false, true}, {11, 30, true, true},   {50, 30, false, true},
        {30, 50, false, true}, // right and bottom edges are not
        {9, 30, false, true},   {5, 5, false, true},   {80, 80, false, false}, // beyond the diagonal
        {60, 45, false, false}, {0, 99, false, false}, {99, 0, false, true},   {100, 0, false, false},
    };
    // The square's left, right and bottom edges all count as outside, while x 11 just right of the
    // left edge is inside; for the triangle, (99, 0) on its top edge is inside but the corner
    // (100, 0) and the point (0, 99) are not.
    for (const Case& c : cases) {
        EXPECT_EQ(PointInPolygon(square, c.x, c.y), c.inSquare) << c.x << "," << c.y;
        EXPECT_EQ(PointInPolygon(triangle, c.x, c.y), c.inTriangle) << c.x << "," << c.y;
    }
    // A polygon with no points contains nothing.
    EXPECT_FALSE(PointInPolygon({}, 0, 0));
}

TEST(SegmentCrossing, TouchingCountsForTheRayButNotForHandleEdges)
{
    // A T-junction: the end of one segment lies on the other.
    EXPECT_TRUE(segmentsCross({0, 0}, {10, 0}, {5, 0}, {5, 10}));
    EXPECT_FALSE(segmentsCrossStrictly({0, 0}, {10, 0}, {5, 0}, {5, 10}));
    EXPECT_TRUE(segmentsCrossStrictly({0, -5}, {0, 5}, {-5, 0}, {5, 0}));
    // segmentsCross counts an end touching the other segment, segmentsCrossStrictly needs them to
    // pass through each other, and parallel segments 5 apart cross under neither.
    EXPECT_FALSE(segmentsCross({0, 0}, {10, 0}, {0, 5}, {10, 5}));
}

TEST(HitTest, PlainObjectAtZoomWithStrictEdgesAndInset)
{
    document::Collage collage;
    prepareCollage(collage);
    const int slot = addPhoto(collage, 100, 50, 200, 100);
    struct Case {
        float zoom;
        int inset, x, y;
        bool inside;
    };
    const Case cases[] = {
        {1.0f, 0, 101, 51, true},   {1.0f, 0, 100, 60, false},  {1.0f, 0, 299, 149, true},
        {1.0f, 0, 300, 100, false}, {1.0f, 5, 105, 100, false}, {1.0f, 5, 106, 100, true},
        {1.0f, 5, 294, 100, true},  {1.0f, 5, 295, 100, false}, {0.5f, 0, 51, 26, true},
        {0.5f, 0, 149, 74, true},   {0.5f, 0, 150, 60, false},  {0.5f, 0, 200, 100, false},
    };
    // The box 100,50 to 300,150 is open at its edges: x 100 and 300 miss, 101 and 299 hit. An
    // inset of 5 moves the limits to 105 and 295, both missing. At zoom 0.5 the box becomes 50,25
    // to 150,75, so 51,26 and 149,74 hit and 150 misses.
    for (const Case& c : cases)
        EXPECT_EQ(HitTest(collage, slot, c.x, c.y, c.zoom, c.inset), c.inside)
            << c.zoom << " " << c.inset << " " << c.x << "," << c.y;
    // Slot 7 holds no object here, so the test fails.
    EXPECT_FALSE(HitTest(collage, 7, 150, 100, 1.0f, 0));
}

// A photo of 200 x 100 turned by 30 degrees: its bounding box is 223 x 186.
int addTurnedPhoto(document::Collage& collage, int angle)
{
    // The box's centre is (100 + 223 / 2, 100 + 186 / 2) = (211, 193) in integer steps, the point
    // later tests use as inside.
    const int slot = addPhoto(collage, 100, 100, 223, 186);
    document::ScreenObject& o = collage.object(slot);
    o.Rotated = 1;
    o.RotationAngle = angle;
    o.UnrotatedWidth = 200;
    o.UnrotatedHeight = 100;
    return slot;
}

TEST(HitTest, TurnedObjectUsesItsOutlineNotItsBox)
{
    document::Collage collage;
    prepareCollage(collage);
    const int slot = addTurnedPhoto(collage, 30);
    EXPECT_TRUE(HitTest(collage, slot, 211, 193, 1.0f, 0));  // centre
    EXPECT_FALSE(HitTest(collage, slot, 110, 110, 1.0f, 0)); // empty corner of the box
    EXPECT_FALSE(HitTest(collage, slot, 315, 278, 1.0f, 0));
    // A text object turned by its own angle, with no unrotated size yet.
    const int text = addPhoto(collage, 500, 100, 100, 100);
    collage.object(text).IsPhoto = 0;
    collage.object(text).IsText = 1;
    collage.object(text).TextRotationAngle = 45;
    // The text is turned by its TextRotationAngle over its 100 by 100 box, so its centre hits
    // while a point 3 pixels inside the box corner misses.
    EXPECT_TRUE(HitTest(collage, text, 550, 150, 1.0f, 0));
    EXPECT_FALSE(HitTest(collage, text, 503, 103, 1.0f, 0));
}

TEST(Handles, PlainZonesCursorsAndPrecedence)
{
    document::Collage collage;
    prepareCollage(collage);
    const int slot = addPhoto(collage, 100, 50, 200, 100); // L 100, T 50, R 300, B 150
    struct Case {
        int x, y;
        HandleHit hit;
    };
    const Case cases[] = {
        {100, 50, {kTopLeft, CursorKind::SizeNWSE}},      {304, 46, {kTopRight, CursorKind::SizeNESW}},
        {96, 154, {kBottomLeft, CursorKind::SizeNESW}},   {300, 150, {kBottomRight, CursorKind::SizeNWSE}},
        {95, 50, {kNoHandle, CursorKind::Default}}, // 5 away is outside the zone
        {200, 52, {kTopEdge, CursorKind::SizeNS}},        {200, 153, {kBottomEdge, CursorKind::SizeNS}},
        {101, 100, {kLeftEdge, CursorKind::SizeWE}},      {298, 100, {kRightEdge, CursorKind::SizeWE}},
        {200, 100, {kMoveHandle, CursorKind::HandPoint}}, {106, 56, {kMoveHandle, CursorKind::HandPoint}},
        {400, 400, {kNoHandle, CursorKind::Default}},
    };
    // Corner zones reach 4 pixels out: (304, 46) is the top right corner. Points near an edge give
    // that edge, and any other point inside gives the move handle with the hand cursor.
    for (const Case& c : cases)
        EXPECT_EQ(hoverHandle(collage, slot, c.x, c.y), c.hit) << c.x << "," << c.y;

    // A 12-pixel-high object: its top and bottom zones overlap, bottom wins;
    // its corners overlap too, the later corner wins.
    const int thin = addPhoto(collage, 500, 500, 200, 6);
    // At y 503, three below the top and three above the bottom, both zones match and the bottom
    // one is returned.
    EXPECT_EQ(FindVerticalHandle(collage, thin, 600, 503)->handle, kBottomEdge);
    EXPECT_EQ(FindCornerHandle(collage, thin, 500, 503)->handle, kBottomLeft);
}

TEST(Handles, TextObjectsOnlyMove)
{
    document::Collage collage;
    prepareCollage(collage);
    const int slot = addPhoto(collage, 100, 50, 200, 100);
    collage.object(slot).IsPhoto = 0;
    collage.object(slot).IsText = 1;
    EXPECT_EQ(hoverHandle(collage, slot, 100, 50), (HandleHit{kNoHandle, CursorKind::Default}));
    EXPECT_EQ(hoverHandle(collage, slot, 299, 100), (HandleHit{kNoHandle, CursorKind::Default}));
    // A text object offers no corner or edge handle, only the move handle inside it.
    EXPECT_EQ(hoverHandle(collage, slot, 200, 100), (HandleHit{kMoveHandle, CursorKind::HandPoint}));
}

TEST(Handles, TurnedCornersFollowTheAngleTable)
{
    struct Case {
        int angle;
        std::array<int, 4> handles; // for outline corners 0 ... 3
    };
    const Case cases[] = {
        {30, {1, 2, 4, 3}},  {350, {1, 2, 4, 3}}, {90, {2, 4, 3, 1}},
        {180, {4, 3, 1, 2}}, {270, {3, 1, 2, 4}}, {315, {3, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        document::Collage collage;
        prepareCollage(collage);
        const int slot = addTurnedPhoto(collage, c.angle);
        const document::Outline outline = document::turnedObjectOutline(collage.object(slot), 1.0f);
        for (int corner = 0; corner < 4; ++corner) {
            const Point32 p = outline.points[static_cast<std::size_t>(corner)];
            // Each corner is probed one pixel right and one up, inside its zone; its handle number
            // rotates with the angle's quadrant, 30 and 350 sharing quadrant 0, 270 and 315
            // quadrant 3.
            const auto hit = FindCornerHandle(collage, slot, p.X + 1, p.Y - 1);
            ASSERT_TRUE(hit) << c.angle << " corner " << corner;
            EXPECT_EQ(hit->handle, c.handles[static_cast<std::size_t>(corner)])
                << c.angle << " corner " << corner;
            const bool nwse = hit->handle == 1 || hit->handle == 4;
            // Handles 1 and 4 take the NW-SE cursor, 2 and 3 the NE-SW one.
            EXPECT_EQ(hit->cursor, nwse ? CursorKind::SizeNWSE : CursorKind::SizeNESW);
        }
    }
    // An angle outside 0 ... 359 finds the corner but names no handle.
    document::Collage collage;
    prepareCollage(collage);
    const int slot = addTurnedPhoto(collage, 400);
    const Point32 p = document::turnedObjectOutline(collage.object(slot), 1.0f).points[0];
    // At 400 degrees the corner is still found, but it returns kKeepHandle with the SizeAll
    // cursor.
    EXPECT_EQ(FindCornerHandle(collage, slot, p.X, p.Y), (HandleHit{kKeepHandle, CursorKind::SizeAll}));
}

TEST(Handles, TurnedEdgesAndTheHandOnlyInsideTheOutline)
{
    document::Collage collage;
    prepareCollage(collage);
    const int slot = addTurnedPhoto(collage, 30);
    const document::Outline outline = document::turnedObjectOutline(collage.object(slot), 1.0f);
    const auto mid = [&](int a, int b) {
        const Point32 p = outline.points[static_cast<std::size_t>(a)];
        const Point32 q = outline.points[static_cast<std::size_t>(b)];
        return Point32{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
    };
    // At 30 degrees: edge 3-2 is the bottom, 0-1 the top, 2-1 the right, 3-0 the left.
    const struct {
        Point32 at;
        int handle;
    } cases[] = {
        {mid(3, 2), kBottomEdge}, {mid(0, 1), kTopEdge}, {mid(2, 1), kRightEdge}, {mid(3, 0), kLeftEdge}};
    // Each edge is probed at the midpoint of its two outline corners and answers with the edge
    // handle named for the 30-degree turn.
    for (const auto& c : cases)
        EXPECT_EQ(hoverHandle(collage, slot, c.at.X, c.at.Y).handle, c.handle) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(hoverHandle(collage, slot, 211, 193), (HandleHit{kMoveHandle, CursorKind::HandPoint}));
    // Inside the turned outline the centre gives the hand, and the empty box corner (110, 110)
    // gives nothing.
    EXPECT_EQ(hoverHandle(collage, slot, 110, 110), (HandleHit{kNoHandle, CursorKind::Default}));
}

TEST(Handles, AngleQuadrantsAndMirrorFactor)
{
    const struct {
        int angle, quadrant, mirror;
    } cases[] = {{0, 0, 1},    {45, 0, 1},  {46, 1, -1}, {90, 1, -1},  {135, 1, -1},
                 {136, 2, 1},  {180, 2, 1}, {225, 2, 1}, {226, 3, -1}, {270, 3, -1},
                 {315, 3, -1}, {316, 0, 1}, {359, 0, 1}, {360, -1, 1}, {-10, -1, 1}};
    for (const auto& c : cases) {
        // Quadrants split at 45, 135, 225 and 315, each bound belonging to the lower quadrant;
        // quadrants 1 and 3 mirror with -1, and angles outside 0 to 359 give quadrant -1 with
        // factor 1.
        EXPECT_EQ(angleQuadrant(c.angle), c.quadrant) << c.angle;
        EXPECT_EQ(mirrorFactor(c.angle), c.mirror) << c.angle;
    }
}

} // namespace
} // namespace quiltara::canvas
