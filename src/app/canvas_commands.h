#pragma once

#include "document/records.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <string>

class QAction;

namespace quiltara::canvas {
class ScrollBoxCollage;
}

namespace quiltara::app {

class TfrmMain;

// The canvas commands of the main window: the Zoom menu, "&Refresh" (collage
// menu, collage pop-up, F5), the photo pop-up's "Re&fresh", "Show Grid" and
// "&Best View (Center)". It connects the renderer to the window (repaint
// timer, status panel 5, Welcome dialog, stamp mode, the window-grown mark,
// the window's render pass and zoom rebuild). Made beside ProjectCommands
// before the window is shown, destroyed before the window.
class CanvasCommands final : public QObject {
    Q_OBJECT

public:
    // collageFileName gives the current collage's file name for the
    // caption (empty: the unnamed collage).
    explicit CanvasCommands(TfrmMain& window, std::function<std::string()> collageFileName = {});
    ~CanvasCommands() override;

    void menuRefreshClick();
    void photoMenuRefreshClick();
    void menuShowGridClick();
    void zoomClick(QAction* item, float factor);
    void menuBestViewClick();

private:
    // Ctrl+wheel: the zoom levels steps closer or farther around the
    // viewport point at.
    void zoomStep(int steps, QPoint at);
    // Status panels 1 to 4 for the selected object.
    void showSelectedObjectInfo();
    canvas::ScrollBoxCollage& view();

    TfrmMain& m_window;
    std::function<std::string()> m_collageFileName;
};

} // namespace quiltara::app
