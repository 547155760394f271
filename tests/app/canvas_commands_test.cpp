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
    for (const auto& z : cases) {
        ASSERT_TRUE(z.item->isEnabled()) << z.item->objectName().toStdString();
        z.item->trigger();
        EXPECT_TRUE(z.item->isChecked());
        EXPECT_EQ(c.zoomGroup->checkedAction(), z.item);
        EXPECT_EQ(collage.ZoomedWidth, z.zoomedWidth);
        EXPECT_EQ(window.windowTitle().toStdString(), z.caption);
    }
    EXPECT_FLOAT_EQ(collage.Zoom, 1.0f);
}

TEST_F(WindowTest, RefreshGridAndBestViewAreWiredToTheRenderer)
{
    TfrmMain& window = start();
    document::Collage& collage = window.collage();
    document::RenderRequests& requests = window.scrollBoxCollage()->requests();
    MainCommands& c = window.commands();
    int renders = 0;
    window.hooks().renderAllMarkedPhotos = [&] { ++renders; };

    const int slot = document::AddNewSelection(collage, 1200, 900, 100, 80);
    collage.object(slot).InUse = 1;
    requests = {};
    c.menuRefresh->trigger();
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(collage.object(slot).NeedsRefresh);
    EXPECT_TRUE(requests.RepaintPending && requests.PaintObjects && requests.StampsDirty);

    // The photo pop-up's Refresh marks and renders, and requests nothing.
    requests = {};
    c.photoMenuRefresh->setEnabled(true);
    c.photoMenuRefresh->trigger();
    EXPECT_EQ(renders, 2);
    EXPECT_FALSE(requests.RepaintPending);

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

} // namespace
} // namespace quiltara::app::testing
