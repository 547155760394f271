#pragma once

#include "imaging/bitmap.h"
#include "imaging/tile_matrix.h"
#include "output/graphic_export.h"

#include <QObject>

namespace quiltara::app {

class TfrmMain;

// The full-resolution picture of the open collage and the commands that
// write it out directly: "&Save As Graphic .." and "&Copy Collage To System
// Clipboard". Holds the TileMatrix and the use-matrix flag for the outputs
// that read the picture tile by tile. Made in main() beside the window,
// destroyed before it.
class OutputCommands final : public QObject, private output::GraphicExportWindow {
    Q_OBJECT

public:
    explicit OutputCommands(TfrmMain& window);
    ~OutputCommands() override;

    // The collage at its full pixel size, rendered window by window at zoom
    // 1.0 in windows of the view's size: into target (resized to the collage
    // in the working pixel format), or with useMatrix into the TileMatrix
    // (target untouched). While it runs the window is disabled and the
    // status panel says " RENDERING .. Please Wait " with the progress in
    // ProgressBar1; the screen keeps showing what it showed. A failure is
    // logged and shown ("Generate collage failed"); false then.
    bool GenerateCollage(imaging::Bitmap& target, bool useMatrix);

    void menuSaveGraphicClick();
    void CopyCollageToClipboardClick();

    imaging::TileMatrix& TileMatrix() { return m_matrix; }
    // Set by each caller just before GenerateCollage; the full-screen
    // preview reads it again to learn where its picture lies.
    bool UseMatrix = false;

    const output::GraphicExport& graphicExport() const { return m_export; }

private:
    // output::GraphicExportWindow
    std::optional<Choice> chooseGraphicFile(const std::string& folder, int type) override;
    bool confirm(const std::string& question) override;
    void showStatus(const std::string& text) override;
    void setWorking(bool working) override;
    void showError(const std::string& text) override;

    void showProgress(int done, int total);

    TfrmMain& m_window;
    imaging::TileMatrix m_matrix;
    output::GraphicExport m_export;
};

} // namespace quiltara::app
