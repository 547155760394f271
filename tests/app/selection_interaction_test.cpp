/*
 * Drives the selection commands with real mouse and key events sent to the collage view's paint
 * box and the main window, then reads the collage's objects, cursor, menus and status bar.
 * SelectionInteraction starts a 1000 x 800 window without the Welcome dialog, gives it a 1600 x
 * 1200 canvas at zoom 1 and builds SelectionCommands on it. addPhoto places one-colour photos and
 * registers their menu entries, and move, drag and cursorAt feed events to the paint box. Render
 * passes are counted from actions.log to show that dragging draws no new frame.
 */
#include "app/selection_commands.h"
#include "canvas/collage_view.h"
#include "imaging/pixel_format.h"
#include "pipeline/pipeline_host.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"
#include "window_test_support.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

namespace quiltara::app::testing {
namespace {

// The main window with its selection commands, a collage of 1600 x 1200 at
// zoom 1 and a render hook that counts the render passes.
class SelectionInteraction : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeConfig("");
        StartOptions options;
        options.welcome = false;
        TfrmMain& window = start(std::move(options));
        window.resize(1000, 800);
        window.show();
        QApplication::processEvents();
        // The start-up timer is stopped so it takes no part in the tests.
        stopStartUpTimer(window);
        document::Collage& c = window.collage();
        c.CanvasWidth = c.ZoomedWidth = 1600;
        c.CanvasHeight = c.ZoomedHeight = 1200;
        c.Zoom = 1.0f;
        // The canvas fields were set directly, so the surface geometry is refreshed before the
        // commands are built.
        window.scrollBoxCollage()->updateSurfaceGeometry();
        commands = std::make_unique<SelectionCommands>(window, quietHost());
        paintBox = window.scrollBoxCollage()->paintBox();
    }

    void TearDown() override
    {
        // The commands are dropped before the window they act on is torn down.
        commands.reset();
        WindowTest::TearDown();
    }

    // A real photo of one colour, placed in front and selected.
    int addPhoto(int left, int top, int width, int height)
    {
        document::Collage& c = m_window->collage();
        const int slot = document::AddNewSelection(c, left, top, width, height);
        document::ScreenObject& o = c.object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        o.AspectRatio = static_cast<float>(width) / static_cast<float>(height);
        imaging::Bitmap photo(width, height, imaging::workingBytesPerPixel());
        photo.fill(0x00336699);
        o.DiskPhotoStream->store(photo.view());
        pipeline::renderResizedPhotoBmp(c, slot, false, quietHost());
        // The selection rectangle is updated and copied to DragStartRect, so a later drag starts
        // from this object's box.
        document::UpdateSelRect(c, slot);
        c.DragStartRect = c.SelRect;
        // The menu entry lets tests read the object menu and its checked item by slot.
        m_window->AddObjectMenuEntry(QString::fromStdString(document::ObjectCaption(o)), slot);
        return slot;
    }

    void move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // The event is built here so the held buttons travel with the move.
        QMouseEvent event(QEvent::MouseMove, QPointF(p), paintBox->mapToGlobal(QPointF(p)), Qt::NoButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(paintBox, &event);
    }

    // Hover, press, the moves with the button held, release, and the move
    // that finishes the drop.
    void drag(QPoint from, QPoint to)
    {
        move(from);
        QTest::mousePress(paintBox, Qt::LeftButton, {}, from);
        move(from, Qt::LeftButton);
        move((from + to) / 2, Qt::LeftButton);
        move(to, Qt::LeftButton);
        QTest::mouseRelease(paintBox, Qt::LeftButton, {}, to);
        move(to);
    }

    Qt::CursorShape cursorAt(QPoint p)
    {
        // Hovering is enough: the cursor shape is read right after the move.
        move(p);
        return paintBox->cursor().shape();
    }

    document::Collage& collage() { return m_window->collage(); }
    MainCommands& menus() { return m_window->commands(); }

    // The render passes so far.
    int renderPasses() const { return renderPassesLogged(m_folder / "actions.log"); }
    std::unique_ptr<SelectionCommands> commands;
    QWidget* paintBox = nullptr;
};

TEST_F(SelectionInteraction, DragMovesTheSelectedPhotoBehindAndAClickSelectsTheFront)
{
    const int back = addPhoto(100, 100, 300, 300);
    const int front = addPhoto(250, 250, 300, 300);
    collage().SelIndex = back;
    document::UpdateSelRect(collage(), back);
    collage().DragStartRect = collage().SelRect;

    // Compose once, so that no request is pending when the drag starts.
    document::requestFullRepaint(m_window->scrollBoxCollage()->requests());
    m_window->scrollBoxCollage()->repaintNow();
    // The composition count is kept to prove that the drag below composes nothing more.
    const int compositions = m_window->scrollBoxCollage()->renderer().compositions();
    ASSERT_GT(compositions, 0);
    const int passes = renderPasses();

    move({300, 300});
    // The press at 300,300 lies on both photos; the back photo is the selection, so the drag moves
    // it.
    QTest::mousePress(paintBox, Qt::LeftButton, {}, QPoint(300, 300));
    for (QPoint p : {QPoint(300, 300), QPoint(320, 310), QPoint(340, 320)})
        move(p, Qt::LeftButton);
    // While dragging only the rubber band is drawn over OffScreenBuf.
    EXPECT_EQ(m_window->scrollBoxCollage()->renderer().compositions(), compositions);
    EXPECT_EQ(renderPasses(), passes);
    QTest::mouseRelease(paintBox, Qt::LeftButton, {}, QPoint(340, 320));
    move({340, 320});
    EXPECT_EQ(collage().SelIndex, back);
    // Moved by 40 across and 20 down: 100 + 40 = 140, 100 + 20 = 120, and the 300-wide box ends at
    // 440, 420.
    EXPECT_EQ(collage().object(back).Bounds, (document::Rect32{140, 120, 440, 420}));
    EXPECT_EQ(collage().object(front).Left, 250);
    // Nothing was rendered while dragging; one pass after the drop.
    EXPECT_EQ(renderPasses(), passes + 1);
    EXPECT_FALSE(collage().Dragging);

    // A plain click where the two overlap selects the front photo, whose Left of 250 then shows in
    // status panel 1.
    QTest::mouseClick(paintBox, Qt::LeftButton, {}, QPoint(340, 320));
    EXPECT_EQ(collage().SelIndex, front);
    EXPECT_EQ(m_window->statusText(1), QStringLiteral("Left: 250"));
}

TEST_F(SelectionInteraction, HandCursorOnlyInsideATurnedPhotosOutline)
{
    // A 200 x 100 photo turned 30 degrees fills a 223 x 186 box: 200 cos30 + 100 sin30 is about
    // 223, 200 sin30 + 100 cos30 about 186.
    const int slot = addPhoto(100, 100, 223, 186);
    document::ScreenObject& o = collage().object(slot);
    o.Rotated = 1;
    o.RotationAngle = 30;
    o.UnrotatedWidth = 200;
    o.UnrotatedHeight = 100;
    // 211,193 lies near the box's centre and inside the turned outline.
    EXPECT_EQ(cursorAt({211, 193}), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt({112, 112}), Qt::ArrowCursor); // inside the box, outside the outline
    // 310,275 lies inside the box near its lower right corner, which the outline leaves empty.
    EXPECT_EQ(cursorAt({310, 275}), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt({500, 500}), Qt::ArrowCursor);
}

TEST_F(SelectionInteraction, TextObjectsOnlyMove)
{
    const int slot = addPhoto(100, 100, 200, 100);
    collage().object(slot).IsPhoto = 0;
    collage().object(slot).IsText = 1;
    // A text object's corner offers no handle, only the arrow.
    EXPECT_EQ(cursorAt({100, 100}), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt({290, 150}), Qt::PointingHandCursor);
    drag({290, 150}, {310, 160});
    // Moved by 20 and 10: 100 + 20 = 120 and 100 + 10 = 110, with the size kept.
    EXPECT_EQ(collage().object(slot).Bounds, (document::Rect32{120, 110, 320, 210}));

    // A photo at the same place offers the handles.
    const int photo = addPhoto(400, 400, 200, 100);
    EXPECT_EQ(collage().SelIndex, photo);
    // 400,400 is the new photo's top-left corner and 599 its last column, 400 + 200 - 1, so a
    // corner handle and a side handle show.
    EXPECT_EQ(cursorAt({400, 400}), Qt::SizeFDiagCursor);
    EXPECT_EQ(cursorAt({599, 450}), Qt::SizeHorCursor);
}

TEST_F(SelectionInteraction, DeleteRemovesTheFrontThenTheLastButNotWhileTheFrameIsHidden)
{
    const int back = addPhoto(100, 100, 100, 100);
    addPhoto(150, 150, 100, 100);
    // A press on empty canvas hides the frame: Delete does nothing then.
    QTest::mouseClick(paintBox, Qt::LeftButton, {}, QPoint(700, 600));
    ASSERT_TRUE(collage().SelectionHidden);
    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    EXPECT_EQ(collage().NumObjects, 2);

    // 220,220 lies on both photos; the front one is selected and the frame shows again.
    QTest::mouseClick(paintBox, Qt::LeftButton, {}, QPoint(220, 220));
    ASSERT_FALSE(collage().SelectionHidden);
    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    EXPECT_EQ(collage().NumObjects, 1);
    // Deleting the front leaves the back as the selection and one menu entry.
    EXPECT_EQ(collage().SelIndex, back);
    EXPECT_EQ(menus().mainMenuObjects->actions().size(), 1);

    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    EXPECT_EQ(collage().NumObjects, 0);
    // The last Delete empties both counts and sets SelIndex to 0.
    EXPECT_EQ(collage().NumSlots, 0);
    EXPECT_EQ(collage().SelIndex, 0);
    EXPECT_TRUE(menus().mainMenuObjects->actions().isEmpty());
}

TEST_F(SelectionInteraction, RightClickOnALockedObjectPopsUpOnlyUnlock)
{
    const int slot = addPhoto(100, 100, 200, 200);
    menus().photoMenuLock->trigger();
    ASSERT_TRUE(collage().object(slot).Locked);
    QTest::mousePress(paintBox, Qt::RightButton, {}, QPoint(150, 150));
    // waitFor gives the popup time to appear.
    ASSERT_TRUE(waitFor([&] { return menus().menuLock->isVisible(); }));
    EXPECT_FALSE(menus().menuPhoto->isVisible());
    const auto items = menus().menuLock->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Unlock Object"));
    menus().menuLock->close();

    // Locked: no drag.
    drag({150, 150}, {200, 200});
    // The 50-pixel drag leaves Left at 100 while locked; after Unlock the same drag moves it to
    // 150.
    EXPECT_EQ(collage().object(slot).Left, 100);
    items[0]->trigger();
    EXPECT_FALSE(collage().object(slot).Locked);
    drag({150, 150}, {200, 200});
    EXPECT_EQ(collage().object(slot).Left, 150);
}

TEST_F(SelectionInteraction, ArrowKeysAndPageKeysThroughTheWindow)
{
    const int back = addPhoto(100, 100, 100, 100);
    const int front = addPhoto(300, 300, 100, 100);
    QTest::keyClick(m_window.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(m_window.get(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    // Shift+Right moves the front photo from 300 to 320 across, and Ctrl+Shift+Down from 300 to
    // 310 down.
    EXPECT_EQ(collage().object(front).Left, 320);
    EXPECT_EQ(collage().object(front).Top, 310);
    // PageDown steps the selection to the back photo and then round to the front again.
    QTest::keyClick(m_window.get(), Qt::Key_PageDown);
    EXPECT_EQ(collage().SelIndex, back);
    QTest::keyClick(m_window.get(), Qt::Key_PageDown);
    EXPECT_EQ(collage().SelIndex, front);
    // The object menu's actions are indexed by slot, and the front photo's entry is checked.
    EXPECT_TRUE(m_window->commands().mainMenuObjects->actions()[front]->isChecked());
}

TEST_F(SelectionInteraction, RemoveAllAsksAndBringToFrontReorders)
{
    const int a = addPhoto(100, 100, 100, 100);
    const int b = addPhoto(150, 150, 100, 100);
    collage().SelIndex = a;
    menus().photoMenuBringToFront->trigger();
    // Bring to Front gives a ZOrder 0 and pushes b to 1.
    EXPECT_EQ(collage().object(a).ZOrder, 0);
    EXPECT_EQ(collage().object(b).ZOrder, 1);

    menus().menuRemoveAllObjects->trigger(); // the prompter answers No
    EXPECT_EQ(collage().NumObjects, 2);
    // The collage menu's Remove All empties the collage and reports it.
    menus().collageMenuRemoveAllObjects->trigger();
    EXPECT_EQ(collage().NumObjects, 0);
    EXPECT_EQ(m_window->statusText(7), QStringLiteral("Status: All objects have been removed."));
}

} // namespace
} // namespace quiltara::app::testing
