/*
 * Tests for Selection that drive its mouse and key handlers by hand, then check the collage, the
 * render requests, the host's record of cursor, menus, status panels and popups, and the render
 * recorder's count of render passes and resizes. Each test gets a fresh 1600 x 1200 canvas at zoom
 * 1, seen through the host's 800 x 600 view, with the host set as the collage's observer for the
 * test's lifetime. Mouse gestures follow the order the handlers expect: hover to pick a handle,
 * press, a first held move that starts the drag, further moves, release, then one more move that
 * finishes the drop and renders.
 */
#include "editing/selection.h"
#include "editing/texts.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

namespace quiltara::canvas {
namespace {

using document::Rect32;
using testing::addPhoto;
using testing::objectsInViewRendered;
using testing::prepareCollage;
using testing::RecordingHost;
using testing::RenderRecorder;

class SelectionTest : public ::testing::Test {
protected:
    SelectionTest()
    {
        prepareCollage(collage);
        collage.Observer = &host;
    }
    // Members are destroyed in reverse order, so the host goes before the collage; clearing the
    // observer first leaves the collage with no pointer to a destroyed host.
    ~SelectionTest() override { collage.Observer = nullptr; }

    // Hover, press, move through the points, release, and the move that
    // finishes the drop.
    void drag(int x0, int y0, std::initializer_list<document::Point32> path)
    {
        // The hover comes first because it is what picks SizingHandle and the cursor; a press
        // without it acts on whatever handle the last hover left.
        selection.PaintBoxCollageMouseMove(false, x0, y0);
        selection.PaintBoxCollageMouseDown(MouseButton::Left, x0, y0);
        selection.PaintBoxCollageMouseMove(true, x0, y0); // drag start: nothing moves
        // With an empty path the release happens at the press point, so the gesture is a plain
        // click.
        document::Point32 last{x0, y0};
        for (const document::Point32& p : path) {
            selection.PaintBoxCollageMouseMove(true, p.X, p.Y);
            last = p;
        }
        // The release only sets RenderAfterDrop; the unheld move after it is what renders and ends
        // the drag.
        selection.PaintBoxCollageMouseUp(MouseButton::Left, last.X, last.Y);
        selection.PaintBoxCollageMouseMove(false, last.X, last.Y);
    }

    document::Collage collage;
    document::RenderRequests requests;
    RecordingHost host;
    // The recorder keeps a reference to host.view, so host must be declared before renders; tests
    // that set host.view therefore change what the render pass sees.
    RenderRecorder renders{host.view};
    // Declared last because it takes the collage, requests, host and recorder, which must already
    // be constructed.
    Selection selection{collage, requests, host, renders};
};

TEST_F(SelectionTest, DragMovesByCollagePixelsAtTheZoomAndRendersOnlyAfterTheDrop)
{
    // At zoom 0.5 the photo at (200, 200) and 200 wide appears on screen from (100, 100) to (200,
    // 200), so the hover at (150, 150) is inside it.
    collage.Zoom = 0.5f;
    const int slot = addPhoto(collage, 200, 200, 200, 200); // canvas (100, 100) - (200, 200)
    selection.PaintBoxCollageMouseMove(false, 150, 150);
    EXPECT_EQ(collage.SizingHandle, kMoveHandle);
    EXPECT_EQ(host.cursor, CursorKind::HandPoint);
    selection.PaintBoxCollageMouseDown(MouseButton::Left, 150, 150);
    selection.PaintBoxCollageMouseMove(true, 150, 150);
    EXPECT_TRUE(collage.Dragging);
    EXPECT_EQ(collage.object(slot).Left, 200);

    // Each step is measured from the press at (150, 150) in screen pixels and divided by the zoom:
    // (153, 150) is +3 on screen, +6 on the collage, so Left goes 200 to 206; (154, 149) gives +8
    // and -4... rather -2, so (208, 198); repeating it changes nothing; (150, 160) gives (200,
    // 220).
    const struct {
        int x, y, left, top;
    } steps[] = {{153, 150, 206, 200}, {154, 149, 208, 198}, {154, 149, 208, 198}, {150, 160, 200, 220}};
    for (const auto& s : steps) {
        selection.PaintBoxCollageMouseMove(true, s.x, s.y);
        EXPECT_EQ(collage.object(slot).Left, s.left) << s.x;
        EXPECT_EQ(collage.object(slot).Top, s.top) << s.y;
        EXPECT_TRUE(requests.ShowRubberBand);
        EXPECT_EQ(requests.MoveResizeMode, 0);
        EXPECT_EQ(collage.LastRubberRect, collage.SelRect);
    }
    // Four steps: four immediate rubber-band repaints, nothing rendered.
    EXPECT_EQ(host.immediateRepaints, 4);
    EXPECT_EQ(renders.passes(), 0);
    EXPECT_EQ(host.invalidations, 0);

    // Releasing does not render yet; the pass waits for the next move.
    selection.PaintBoxCollageMouseUp(MouseButton::Left, 150, 160);
    EXPECT_TRUE(selection.RenderAfterDrop);
    EXPECT_EQ(renders.passes(), 0);
    selection.PaintBoxCollageMouseMove(false, 150, 160);
    EXPECT_EQ(renders.passes(), 1);
    EXPECT_FALSE(collage.Dragging);
    EXPECT_FALSE(selection.RenderAfterDrop);
    EXPECT_TRUE(requests.PaintObjects);
    EXPECT_EQ(collage.DragStartRect, collage.SelRect);
    EXPECT_EQ(collage.object(slot).Bounds, (Rect32{200, 220, 400, 420}));
    EXPECT_TRUE(objectsInViewRendered(collage, host.view));
    EXPECT_EQ(renders.resizes(), 0); // a move keeps the size
}

TEST_F(SelectionTest, ResizeStepsKeepProportionsAndTheMinimumSize)
{
    const int slot = addPhoto(collage, 100, 100, 200, 100); // 2:1
    // Bottom-right corner pulled 40 right and 5 down: the width drives.
    drag(300, 200, {{340, 205}});
    EXPECT_EQ(collage.object(slot).Width, 240);
    EXPECT_EQ(collage.object(slot).Height, 120);
    EXPECT_EQ(requests.MoveResizeMode, 1);
    // The resized picture is made again once, at the drop, at the new size.
    EXPECT_EQ(renders.resizes(), 1);
    EXPECT_EQ(collage.object(slot).ResizedWidth, 240);
    EXPECT_EQ(collage.object(slot).ResizedHeight, 120);
    EXPECT_EQ(renders.passes(), 1);
    EXPECT_TRUE(objectsInViewRendered(collage, host.view));

    // Top-left corner pulled in: the opposite corner stays put.
    drag(100, 100, {{120, 110}});
    const document::ScreenObject& o = collage.object(slot);
    EXPECT_EQ(o.Left + o.Width, 340);
    EXPECT_EQ(o.Top + o.Height, 220);
    EXPECT_EQ(o.Width, 2 * o.Height);

    // The right edge dragged far left: no step may leave 10 pixels or less.
    collage.object(slot).AspectRatio = 0.0f; // proportions off for this case
    collage.object(slot).MaintainAspect = 0;
    const int right = o.Left + o.Width;
    const int top = o.Top + o.Height / 2;
    // Pressing at right - 1 and moving to Left + 10 leaves width 11; the next two steps would
    // leave 10 and then 1, so both are refused and the width stays 11.
    drag(right - 1, top, {{right - o.Width + 10, top}, {right - o.Width + 9, top}, {right - o.Width, top}});
    EXPECT_EQ(o.Width, 11);
}

TEST_F(SelectionTest, MirrorFactorTurnsTheSenseOfAHandleAt90Degrees)
{
    const struct {
        int angle;
        int expectedWidth;
    } cases[] = {{0, 230}, {90, 170}, {180, 230}};
    for (const auto& c : cases) {
        document::Collage local;
        prepareCollage(local);
        RecordingHost h;
        RenderRecorder r{h.view};
        document::RenderRequests localRequests;
        Selection s(local, localRequests, h, r);
        const int slot = addPhoto(local, 100, 100, 200, 200);
        local.object(slot).RotationAngle = c.angle; // handles from the box
        local.object(slot).MaintainAspect = 0;
        local.object(slot).AspectRatio = 0.0f;
        // The handle is set directly instead of by a hover, so the press acts on the right edge.
        local.SizingHandle = kRightEdge;
        // The press at x = 299 is just inside the box's right edge at 300.
        s.PaintBoxCollageMouseDown(MouseButton::Left, 299, 200);
        s.PaintBoxCollageMouseMove(true, 299, 200);
        s.PaintBoxCollageMouseMove(true, 329, 200);
        EXPECT_EQ(local.object(slot).Width, c.expectedWidth) << c.angle;
    }
}

TEST_F(SelectionTest, KeepAspectUsesTheRotatedRatioAndRecomputesUnrotatedSize)
{
    const int slot = addPhoto(collage, 100, 100, 200, 100);
    document::ScreenObject& o = collage.object(slot);
    o.Rotated = 1;
    o.RotatedAspect = 1.5f;
    o.RotationWidthRatio = 0.5f;
    o.RotationHeightRatio = 0.25f;
    o.Width = 300; // as if a left/right edge step widened it
    document::UpdateSelRect(collage, slot);
    // The ratio used is RotatedAspect: 300 / 1.5 gives height 200; the unrotated size is 300 x 0.5
    // = 150 by 200 x 0.25 = 50.
    selection.KeepAspectWhileSizing(slot, SizingKind::Horizontal);
    EXPECT_EQ(o.Height, 200);
    EXPECT_EQ(o.UnrotatedWidth, 150);
    EXPECT_EQ(o.UnrotatedHeight, 50);
    // Without a drag start there is nothing to compare with.
    collage.DragStartRect.Left = -1;
    o.Width = 600;
    selection.KeepAspectWhileSizing(slot, SizingKind::Horizontal);
    EXPECT_EQ(o.Height, 200);
}

TEST_F(SelectionTest, PressInsideTheSelectedPhotoBehindKeepsItAndAClickSelectsTheFront)
{
    // The back photo covers (100, 100)-(400, 400), the front one (200, 200)-(500, 500); both
    // contain (250, 250).
    const int back = addPhoto(collage, 100, 100, 300, 300);
    const int front = addPhoto(collage, 200, 200, 300, 300);
    collage.SelIndex = back;
    document::UpdateSelRect(collage, back);
    collage.DragStartRect = collage.SelRect;

    // Pressed where both lie, dragged: the one behind moves.
    drag(250, 250, {{260, 270}});
    EXPECT_EQ(collage.SelIndex, back);
    // The drag of (+10, +20) moves only the selected photo behind, from (100, 100) to (110, 120).
    EXPECT_EQ(collage.object(back).Left, 110);
    EXPECT_EQ(collage.object(back).Top, 120);
    EXPECT_EQ(collage.object(front).Left, 200);

    // A click without movement at the same place selects the front one.
    selection.PaintBoxCollageMouseDown(MouseButton::Left, 260, 270);
    // The press alone keeps the selection; the switch to the front object happens on a release
    // with no movement.
    EXPECT_EQ(collage.SelIndex, back);
    selection.PaintBoxCollageMouseUp(MouseButton::Left, 260, 270);
    EXPECT_EQ(collage.SelIndex, front);
    EXPECT_EQ(host.checkedEntry, front);
    EXPECT_FALSE(collage.SelectionHidden);
    // Panel 1 shows Left and panel 4 Height of the newly selected front photo.
    EXPECT_EQ(host.status[1], "Left: 200");
    EXPECT_EQ(host.status[4], "Height: 300");
    // The click records the cursor position the host reports (700 on screen), not the press
    // coordinates.
    EXPECT_EQ(collage.LastMouseX, host.screenPos.X);
}

TEST_F(SelectionTest, PressOnEmptyCanvasHidesTheFrameAndRightClicksPopUpByKind)
{
    const int slot = addPhoto(collage, 100, 100, 100, 100);
    // A press where no object lies hides the frame and turns off the photo commands and both
    // object menus.
    selection.PaintBoxCollageMouseDown(MouseButton::Left, 500, 500);
    EXPECT_TRUE(collage.SelectionHidden);
    EXPECT_FALSE(host.photoCommands);
    EXPECT_FALSE(host.photoMenu);
    EXPECT_FALSE(host.textMenu);

    // A right-click on an object shows the frame again before popping the menu.
    selection.PaintBoxCollageMouseDown(MouseButton::Right, 150, 150);
    EXPECT_FALSE(collage.SelectionHidden);
    collage.object(slot).Locked = 1;
    selection.PaintBoxCollageMouseDown(MouseButton::Right, 150, 150);
    selection.PaintBoxCollageMouseDown(MouseButton::Right, 500, 500);
    // The popup kind follows what lies under the cursor: an unlocked object, a locked one, or
    // empty canvas.
    EXPECT_EQ(host.popups, (std::vector<PopupKind>{PopupKind::Object, PopupKind::Lock, PopupKind::Collage}));

    // A locked object shows no handles and cannot be dragged.
    host.cursor = CursorKind::Default;
    selection.PaintBoxCollageMouseMove(false, 150, 150);
    EXPECT_EQ(host.cursor, CursorKind::Default);
    drag(150, 150, {{180, 180}});
    EXPECT_EQ(collage.object(slot).Left, 100);
}

TEST_F(SelectionTest, NothingButTheCollagePopUpWithoutObjects)
{
    selection.PaintBoxCollageMouseDown(MouseButton::Left, 10, 10);
    selection.PaintBoxCollageMouseUp(MouseButton::Left, 10, 10);
    for (EditKey key : {EditKey::PageDown, EditKey::Delete, EditKey::Right, EditKey::F5})
        EXPECT_FALSE(selection.FormKeyDown(key, false, false));
    selection.PaintBoxCollageMouseDown(MouseButton::Right, 10, 10);
    EXPECT_EQ(host.popups, std::vector<PopupKind>{PopupKind::Collage});
    // Nothing was rendered, invalidated or refreshed by any of the calls above.
    EXPECT_EQ(renders.passes() + host.invalidations + host.refreshes, 0);
}

TEST_F(SelectionTest, ArrowKeysNudgeByModifiersEvenWhenLockedOrHidden)
{
    const int slot = addPhoto(collage, 100, 100, 50, 50);
    collage.object(slot).Locked = 1;
    collage.SelectionHidden = 1;
    const struct {
        EditKey key;
        bool ctrl, shift;
        int left, top;
    } cases[] = {
        {EditKey::Right, false, false, 101, 100}, {EditKey::Right, false, true, 121, 100},
        {EditKey::Right, true, true, 131, 100},   {EditKey::Left, true, false, 121, 100},
        {EditKey::Down, false, true, 121, 120},   {EditKey::Up, false, false, 121, 119},
    };
    int passes = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(selection.FormKeyDown(c.key, c.ctrl, c.shift));
        EXPECT_EQ(collage.object(slot).Left, c.left);
        EXPECT_EQ(collage.object(slot).Top, c.top);
        // Each nudge renders once, whether or not the frame is shown or the object locked.
        EXPECT_EQ(renders.passes(), ++passes);
    }
    EXPECT_EQ(collage.object(slot).Bounds, (Rect32{121, 119, 171, 169}));
    EXPECT_EQ(host.status[1], "Left: 121");
}

TEST_F(SelectionTest, DeleteRemovesTheSelectedOnlyWhileTheFrameIsShown)
{
    const int back = addPhoto(collage, 0, 0, 100, 100);
    const int middle = addPhoto(collage, 50, 50, 100, 100);
    const int front = addPhoto(collage, 80, 80, 100, 100);
    collage.SelectionHidden = 1;
    // The key counts as handled even though nothing is removed while the frame is hidden.
    EXPECT_TRUE(selection.FormKeyDown(EditKey::Delete, false, false));
    EXPECT_EQ(collage.NumObjects, 3);

    // Removing the front object selects the next one in front.
    collage.SelectionHidden = 0;
    selection.FormKeyDown(EditKey::Delete, false, false);
    EXPECT_EQ(collage.NumObjects, 2);
    EXPECT_FALSE(collage.isLive(front));
    EXPECT_EQ(collage.SelIndex, middle);
    // Layers are numbered again from 0 at the front after the removal.
    EXPECT_EQ(collage.object(middle).ZOrder, 0);
    EXPECT_EQ(collage.object(back).ZOrder, 1);
    EXPECT_EQ(renders.passes(), 1);

    collage.SelIndex = back;
    // The command removes the selected object whatever the frame state; two calls empty the
    // collage.
    selection.removeSelectedCommand();
    selection.removeSelectedCommand();
    EXPECT_EQ(collage.NumSlots, 0);
    EXPECT_EQ(collage.NumObjects, 0);
    // With no objects left the selection index falls back to 0 and the photo commands are
    // disabled.
    EXPECT_EQ(collage.SelIndex, 0);
    EXPECT_FALSE(host.photoCommands);
}

TEST_F(SelectionTest, RemoveAllAsksFromTheMainMenuOnly)
{
    addPhoto(collage, 0, 0, 100, 100);
    addPhoto(collage, 50, 50, 100, 100);
    host.answerYes = false;
    // Called with true, the command asks first; the answer no leaves both objects.
    selection.removeAllObjectsCommand(true);
    EXPECT_EQ(collage.NumObjects, 2);
    EXPECT_EQ(host.questions, std::vector<std::string>{texts::kRemoveAllQuestion});
    host.answerYes = true;
    // Called with false it asks nothing, so the question list stays at one entry.
    selection.removeAllObjectsCommand(false);
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(collage.NumObjects, 0);
    EXPECT_EQ(collage.NumSlots, 0);
    EXPECT_EQ(host.refreshes, 1);
    // Panel 7 carries the command's status text.
    EXPECT_EQ(host.status[7], texts::kAllRemovedStatus);
}

// The layer commands render again what the window's view shows: the
// selection asks its host where the view stands.
TEST_F(SelectionTest, LayerCommandsMarkTheObjectsInTheHostsView)
{
    const int nearCorner = addPhoto(collage, 100, 100, 100, 100);
    const int farAway = addPhoto(collage, 1300, 1000, 100, 100);
    const struct {
        document::ViewportState view;
        bool nearMarked, farMarked;
    } cases[] = {{testing::kTestView, true, false}, {{-800, -600, 800, 600}, false, true}};
    // Rendered: a display picture made by this command.
    const auto rendered = [&](int slot) {
        const document::ImageStream& display = collage.object(slot).DisplayPhotoStream;
        return display && !display->empty();
    };
    for (const auto& c : cases) {
        host.view = c.view;
        for (int slot : {nearCorner, farAway}) {
            // Marks and display pictures are cleared so only what this command renders counts.
            collage.object(slot).NeedsRefresh = 0;
            collage.object(slot).DisplayPhotoStream.reset();
        }
        collage.SelIndex = nearCorner;
        selection.bringToFrontCommand();
        EXPECT_EQ(rendered(nearCorner), c.nearMarked) << c.view.PaintBoxLeft;
        EXPECT_EQ(rendered(farAway), c.farMarked) << c.view.PaintBoxLeft;
        // No refresh mark is left on either object, rendered or not.
        EXPECT_FALSE(collage.object(nearCorner).NeedsRefresh || collage.object(farAway).NeedsRefresh);
    }
}

TEST_F(SelectionTest, LayersAndNextPreviousWrap)
{
    const int a = addPhoto(collage, 0, 0, 100, 100);
    const int b = addPhoto(collage, 10, 10, 100, 100);
    // The last photo added goes in front, so c has layer 0 and a, the first added, layer 2.
    const int c = addPhoto(collage, 20, 20, 100, 100); // z: c 0, b 1, a 2
    const auto layers = [&] {
        return std::vector<int>{collage.object(a).ZOrder, collage.object(b).ZOrder, collage.object(c).ZOrder};
    };
    collage.SelIndex = a;
    selection.bringToFrontCommand();
    // Bringing a to the front pushes the others back one: a 0, c 1, b 2.
    EXPECT_EQ(layers(), (std::vector<int>{0, 2, 1}));
    selection.bringToFrontCommand(); // already in front
    EXPECT_EQ(layers(), (std::vector<int>{0, 2, 1}));
    selection.sendToBackCommand();
    // Sending a to the back gives a 2, b 1, c 0.
    EXPECT_EQ(layers(), (std::vector<int>{2, 1, 0}));
    selection.sendToBackCommand();
    EXPECT_EQ(layers(), (std::vector<int>{2, 1, 0}));
    // Each of the four commands renders once, including the two that changed nothing.
    EXPECT_EQ(renders.passes(), 4);
    EXPECT_TRUE(objectsInViewRendered(collage, host.view));

    // Page Down goes one layer back and wraps to the front; Page Up the other way.
    const struct {
        EditKey key;
        int selected;
    } keys[] = {{EditKey::PageDown, c},
                {EditKey::PageDown, b},
                {EditKey::PageUp, c},
                {EditKey::PageUp, a},
                {EditKey::PageUp, b}};
    // Hidden so each key can be seen to show the frame again.
    collage.SelectionHidden = 1;
    for (const auto& k : keys) {
        selection.FormKeyDown(k.key, false, false);
        EXPECT_EQ(collage.SelIndex, k.selected);
        EXPECT_EQ(host.checkedEntry, k.selected);
        EXPECT_FALSE(collage.SelectionHidden);
    }
}

TEST_F(SelectionTest, NextObjectScrollsToAnObjectOffScreen)
{
    addPhoto(collage, 1000, 900, 100, 100);
    const int near = addPhoto(collage, 10, 10, 100, 100);
    collage.SelIndex = near;
    // The next object from the near photo is the one at (1000, 900).
    selection.nextObjectCommand();
    // 1000 - 5 limited by the surface (1600 - 800); 900 - 5 by (1200 - 600).
    EXPECT_EQ(host.scrolledTo, (document::Point32{800, 600}));
    // Scrolling repaints the background once and renders once.
    EXPECT_EQ(host.backgroundPaints, 1);
    EXPECT_EQ(renders.passes(), 1);
}

TEST_F(SelectionTest, EnlargeToFitFillsTheCanvasAtTheProportions)
{
    const struct {
        int width, height;
        Rect32 bounds;
    } cases[] = {
        {400, 100, {0, 400, 1600, 800}},  // wide: as wide as the canvas
        {100, 200, {500, 0, 1100, 1200}}, // tall: as high as the canvas
    };
    for (const auto& c : cases) {
        document::Collage local;
        prepareCollage(local);
        RecordingHost h;
        RenderRecorder r{h.view};
        document::RenderRequests localRequests;
        Selection s(local, localRequests, h, r);
        const int slot = addPhoto(local, 10, 10, c.width, c.height);
        s.enlargeToFitCommand();
        EXPECT_EQ(local.object(slot).Bounds, c.bounds);
        EXPECT_EQ(r.resizes(), 1);
        EXPECT_EQ(local.object(slot).ResizedWidth, c.bounds.Right - c.bounds.Left);
        EXPECT_EQ(local.object(slot).ResizedHeight, c.bounds.Bottom - c.bounds.Top);
        EXPECT_EQ(r.passes(), 1);
        // The enlargement is a resize, so the picture is made again once at the new size.
        EXPECT_EQ(localRequests.MoveResizeMode, 1);
    }
}

TEST_F(SelectionTest, SelectionBoxCommandsAndF8)
{
    addPhoto(collage, 0, 0, 100, 100);
    // Clearing the box hides the frame and disables photo commands; showing it turns both back on.
    selection.clearSelectionBoxCommand();
    EXPECT_TRUE(collage.SelectionHidden);
    EXPECT_FALSE(host.photoCommands);
    selection.showSelectionBoxCommand();
    EXPECT_FALSE(collage.SelectionHidden);
    EXPECT_TRUE(host.photoCommands);
    // F8 is handled: it hides the frame and reports on panel 7 that stamp mode finished.
    EXPECT_TRUE(selection.FormKeyDown(EditKey::F8, false, false));
    EXPECT_TRUE(collage.SelectionHidden);
    EXPECT_EQ(host.status[7], texts::kStampModeFinishedStatus);
    // Escape goes unhandled here.
    EXPECT_FALSE(selection.FormKeyDown(EditKey::Escape, false, false));
}

TEST_F(SelectionTest, OpeningFileSwallowsTheFirstLeftMove)
{
    const int slot = addPhoto(collage, 100, 100, 100, 100);
    // The hover over the photo's middle would pick the move handle.
    selection.PaintBoxCollageMouseMove(false, 150, 150);
    collage.LastMouseX = 0; // stale from before the collage was opened
    selection.OpeningFile = true;
    // The first held move after opening a file is swallowed and clears the flag, so no drag starts
    // and nothing moves.
    selection.PaintBoxCollageMouseMove(true, 150, 150);
    EXPECT_FALSE(selection.OpeningFile);
    EXPECT_FALSE(collage.Dragging);
    EXPECT_EQ(collage.object(slot).Left, 100);
}

TEST_F(SelectionTest, MovesAreIgnoredWhileRenderingOrRepainting)
{
    const int slot = addPhoto(collage, 100, 100, 100, 100);
    selection.PaintBoxCollageMouseMove(false, 150, 150);
    selection.PaintBoxCollageMouseDown(MouseButton::Left, 150, 150);
    selection.PaintBoxCollageMouseMove(true, 150, 150);
    // While the draw timer is busy, held moves are ignored.
    selection.DrawTimerBusy = true;
    selection.PaintBoxCollageMouseMove(true, 170, 170);
    selection.DrawTimerBusy = false;
    // The same holds while the collage renders.
    collage.Rendering = true;
    selection.PaintBoxCollageMouseMove(true, 170, 170);
    collage.Rendering = false;
    EXPECT_EQ(collage.object(slot).Left, 100);
    // Once both are clear the same move applies: +20 from the press at 150 takes Left to 120.
    selection.PaintBoxCollageMouseMove(true, 170, 170);
    EXPECT_EQ(collage.object(slot).Left, 120);
}

TEST_F(SelectionTest, StampModeHandsPressesAndMovesToTheStamps)
{
    const int slot = addPhoto(collage, 100, 100, 100, 100);
    collage.SelectionHidden = 1;
    host.stamping = true;
    // In stamp mode with the frame hidden a press goes to the stamp instead of the selection.
    selection.PaintBoxCollageMouseDown(MouseButton::Left, 150, 150);
    // While BlitOnly is set the next press is not passed on, so only the first press is recorded.
    requests.BlitOnly = true; // the stamp is still being drawn
    selection.PaintBoxCollageMouseDown(MouseButton::Left, 160, 160);
    selection.PaintBoxCollageMouseMove(true, 170, 170);
    selection.PaintBoxCollageMouseUp(MouseButton::Left, 170, 170);
    EXPECT_EQ(host.stampPresses, (std::vector<document::Point32>{{150, 150}}));
    EXPECT_EQ(host.stampMoves, 1);
    // The cursor and panel 7 show stamp mode; no drag started and the photo under the press stays
    // put.
    EXPECT_EQ(host.cursor, CursorKind::Stamp);
    EXPECT_EQ(host.status[7], texts::kStampModeMoveStatus);
    EXPECT_TRUE(collage.SelectionHidden);
    EXPECT_FALSE(collage.Dragging);
    EXPECT_EQ(collage.object(slot).Left, 100);
}

} // namespace
} // namespace quiltara::canvas
