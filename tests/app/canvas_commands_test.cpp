/*
 * Drives the canvas commands through the started main window. The zoom items set the collage's
 * zoom and the caption, and refresh, grid and repaint set the renderer's request flags. Wheel zoom
 * keeps the zoom menu checked, and viewing changes do not set the modified flag. The status panels
 * follow the selected object after each composed frame. Each test resets the request flags, or
 * counts logged render passes, before acting, so any change it sees comes from the command under
 * test.
 */
#include "app/canvas_commands.h"

#include "app/command_gate.h"

#include "app/status_bar.h"
#include "canvas/collage_view.h"
#include "document/object_geometry.h"
#include "window_test_support.h"

#include <QAction>
#include <QActionGroup>
#include <QScrollBar>

namespace quiltara::app::testing {
namespace {

TEST_F(WindowTest, ZoomMenuSetsTheZoomAndTheCaption)
{
    TfrmMain& window = start();
    document::Collage& collage = window.collage();
    document::SetCanvasSize(collage, 1000, 500);
    MainCommands& c = window.commands();
    // The widths show 75 % as a zoom of 0.76: 1000 × 0.76 = 760.
    const struct {
        QAction* item;
        int zoomedWidth;
        const char* caption;
    } cases[] = {
        {c.menuZoom75, 760, "Quiltara 3.00  - [Unnamed Collage] - 1000 X 500  [Zoom 75%]"},
        {c.menuZoom50, 500, "Quiltara 3.00  - [Unnamed Collage] - 1000 X 500  [Zoom 50%]"},
        {c.menuZoom40, 400, "Quiltara 3.00  - [Unnamed Collage] - 1000 X 500  [Zoom 40%]"},
        {c.menuZoom25, 250, "Quiltara 3.00  - [Unnamed Collage] - 1000 X 500  [Zoom 25%]"},
        {c.menuZoom100, 1000, "Quiltara 3.00  - [Unnamed Collage] - 1000 X 500  [Zoom 100%]"},
    };
    // 100 % comes last, so the zoom ends back at 1.0.
    for (const auto& z : cases) {
        // The object name shows which menu item was disabled.
        ASSERT_TRUE(z.item->isEnabled()) << z.item->objectName().toStdString();
        z.item->trigger();
        EXPECT_TRUE(z.item->isChecked());
        EXPECT_EQ(c.zoomGroup->checkedAction(), z.item);
        EXPECT_EQ(collage.ZoomedWidth, z.zoomedWidth);
        EXPECT_EQ(window.caption().toStdString(), z.caption);
    }
    EXPECT_FLOAT_EQ(collage.Zoom, 1.0f);
}

TEST_F(WindowTest, RefreshGridAndBestViewAreWiredToTheRenderer)
{
    TfrmMain& window = start();
    document::Collage& collage = window.collage();
    document::RenderRequests& requests = window.scrollBoxCollage()->requests();
    MainCommands& c = window.commands();
    // Render passes are counted from the actions log in the test folder, taken before and after
    // each command.
    const auto renders = [&] { return renderPassesLogged(m_folder / "actions.log"); };
    const int before = renders();

    // The object sits far outside a small view. Refresh must mark it anyway.
    const int slot = document::AddNewSelection(collage, 1200, 900, 100, 80);
    collage.object(slot).InUse = 1;
    // The flags are cleared so the ones seen afterwards come from Refresh alone.
    requests = {};
    c.menuRefresh->trigger();
    EXPECT_EQ(renders(), before + 1);
    EXPECT_TRUE(collage.object(slot).NeedsRefresh);
    EXPECT_TRUE(requests.RepaintPending && requests.PaintObjects && requests.StampsDirty);

    // The photo pop-up's Refresh marks and renders, and requests nothing.
    requests = {};
    // The pop-up item is enabled by hand here. It must add a render pass without setting
    // RepaintPending.
    c.photoMenuRefresh->setEnabled(true);
    c.photoMenuRefresh->trigger();
    EXPECT_EQ(renders(), before + 2);
    EXPECT_FALSE(requests.RepaintPending);

    // Show Grid toggles: the first trigger checks it and sets both flags, the second clears
    // ShowGrid.
    c.menuShowGrid->trigger();
    EXPECT_TRUE(c.menuShowGrid->isChecked());
    EXPECT_TRUE(requests.ShowGrid);
    EXPECT_TRUE(requests.RepaintPending);
    c.menuShowGrid->trigger();
    EXPECT_FALSE(requests.ShowGrid);

    // Best View is the view's own (tested with the view); here it is wired.
    EXPECT_TRUE(commandWired(c.menuBestView));

    // The window's repaint goes through the renderer.
    requests = {};
    window.requestCanvasRepaint();
    EXPECT_TRUE(requests.RepaintPending);
}

TEST_F(WindowTest, WheelZoomFollowsTheZoomMenuAndLookingChangesNothingToSave)
{
    TfrmMain& window = start();
    document::Collage& collage = window.collage();
    canvas::ScrollBoxCollage& view = *window.scrollBoxCollage();
    const int slot = document::AddNewSelection(collage, 100, 100, 200, 150);
    collage.object(slot).InUse = 1;
    document::clearModified(collage);
    const MainCommands& c = window.commands();

    // Each wheel step moves one zoom level: 1.0 to 0.76.
    view.zoomStep(-1, QPoint(10, 10));
    EXPECT_FLOAT_EQ(collage.Zoom, 0.76f);
    EXPECT_TRUE(c.menuZoom75->isChecked());
    // From 0.76 the levels run down 0.5, 0.4 and 0.25. The fourth and fifth steps stay at 0.25.
    view.zoomStep(-5, QPoint(10, 10)); // held at the farthest level
    EXPECT_FLOAT_EQ(collage.Zoom, 0.25f);
    EXPECT_TRUE(c.menuZoom25->isChecked());
    // Four steps back up: 0.4, 0.5, 0.76 and 1.0.
    view.zoomStep(4, QPoint(10, 10));
    EXPECT_FLOAT_EQ(collage.Zoom, 1.0f);
    EXPECT_TRUE(c.menuZoom100->isChecked());

    // Zooming, scrolling and resizing are saved with the next save but ask
    // for none.
    view.resize(300, 200);
    // The scroll handler is called directly after moving the bar, since setting the value alone
    // does not trigger it.
    view.horizontalScrollBar()->setValue(120);
    view.ScrollBoxCollageHorzScroll();
    c.menuZoom50->trigger();
    // Resize, scroll and a menu zoom all left the cleared flag unset.
    EXPECT_FALSE(collage.CollageModified);
}

TEST_F(WindowTest, StatusPanelsShowTheSelectedObjectAsItIsAfterEachComposition)
{
    TfrmMain& window = start();
    document::Collage& collage = window.collage();
    canvas::ScrollBoxCollage& view = *window.scrollBoxCollage();
    // Panels 1 to 4 are read as the left, top, width and height of the selected object.
    const auto panels = [&] {
        return std::vector<std::string>{
            window.statusText(1).toStdString(), window.statusText(2).toStdString(),
            window.statusText(3).toStdString(), window.statusText(4).toStdString()};
    };
    // A full repaint followed by grab() paints at once, so the panels reflect the finished
    // composition.
    const auto compose = [&] {
        view.requestFullRepaint();
        view.grab();
    };

    // A 528 x 793 box with a matching picture. The panels show its record as given.
    const int first = document::AddNewSelection(collage, 10, 20, 528, 793);
    collage.object(first).InUse = 1;
    givePicture(collage, first, 528, 793);
    compose();
    EXPECT_EQ(panels(), (std::vector<std::string>{"Left: 10", "Top: 20", "Width: 528", "Height: 793"}));

    // A newly added photo, then a drag and a resize that change its record.
    const int second = document::AddNewSelection(collage, 0, 0, 600, 400);
    collage.object(second).InUse = 1;
    givePicture(collage, second, 600, 400);
    compose();
    EXPECT_EQ(panels(), (std::vector<std::string>{"Left: 0", "Top: 0", "Width: 600", "Height: 400"}));
    // The record is edited directly. The next composition must show the new left and width without
    // any command.
    collage.object(second).Left = 100;
    collage.object(second).Width = 300;
    compose();
    EXPECT_EQ(panels(), (std::vector<std::string>{"Left: 100", "Top: 0", "Width: 300", "Height: 400"}));

    // At 50 % the panels show canvas pixels.
    window.commands().menuZoom50->trigger();
    // At 50 %, left 100 shows as 50, width 300 as 150 and height 400 as 200.
    compose();
    EXPECT_EQ(panels(), (std::vector<std::string>{"Left: 50", "Top: 0", "Width: 150", "Height: 200"}));

    // Without objects the panels return to nothing selected.
    document::deletePhoto(collage, second);
    document::deletePhoto(collage, first);
    compose();
    // With no objects left, every panel reads 0.
    EXPECT_EQ(panels(), (std::vector<std::string>{"Left: 0", "Top: 0", "Width: 0", "Height: 0"}));
}

} // namespace
} // namespace quiltara::app::testing
