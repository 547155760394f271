#pragma once

#include "canvas/collage_view.h"
#include "document/project_session.h"
#include "document/records.h"

#include <QObject>

#include <string>

class QAction;

namespace quiltara::pipeline {
class PipelineHost;
}

namespace quiltara::app {

class TfrmMain;

// The canvas commands of the main window: the Zoom menu, "&Refresh" (collage
// menu, collage pop-up, F5), the photo pop-up's "Re&fresh", "Show Grid" and
// "&Best View (Center)". It connects the renderer to the window (repaint
// timer, the photo pipeline's host) and is the view's observer (caption and
// zoom menu, status panels, Welcome dialog, the window-grown mark). Made
// beside ProjectCommands before the window is shown, destroyed before the
// window.
class CanvasCommands final : public QObject, public canvas::CanvasObserver {
    Q_OBJECT

public:
    // project: the open project, whose CollagePath names the collage in the
    // caption (null or empty: the unnamed collage); pipelineHost the host of
    // the pipeline passes the view runs (null: the view runs none).
    explicit CanvasCommands(TfrmMain& window, const document::ProjectSession* project = nullptr,
                            pipeline::PipelineHost* pipelineHost = nullptr);
    ~CanvasCommands() override;

    // CanvasObserver
    void zoomChanged() override;
    void composed() override;
    void scrolledSideways() override;
    bool welcomeShowing() const override;
    void viewGrown(bool grown) override;

    void menuRefreshClick();
    void photoMenuRefreshClick();
    void menuShowGridClick();
    void zoomClick(QAction* item, float factor);
    void menuBestViewClick();

private:
    // Status panels 1 to 4 for the selected object.
    void showSelectedObjectInfo();
    canvas::ScrollBoxCollage& view();

    TfrmMain& m_window;
    const document::ProjectSession* m_project;
};

} // namespace quiltara::app
