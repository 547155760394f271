#pragma once

#include "canvas/background.h"
#include "dialogs/canvas/palette_window.h"
#include "pipeline/pipeline_host.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

class QImage;

namespace quiltara::app {

class TfrmMain;

// The background commands of the main window: "Background Texture .." and
// "Apply Background Texture From Clipboard", the palette window handed to
// the window, and the palette following opened and new collages. Built at
// start-up, beside the window: it builds the three texture lists first. It
// must be destroyed before the window.
class BackgroundCommands final : public QObject {
    Q_OBJECT

public:
    BackgroundCommands(TfrmMain& window, pipeline::PipelineHost& host);
    ~BackgroundCommands() override;

    canvas::TfrmPalette& palette() { return *m_palette; }

    void menuAddBackgroundTextureClick();
    void menuPasteClipboardGraphicAsTextureClick();
    // Stores the picture as TEXTUREn.bmp and makes it the background.
    void AddTextureFromClipboard(const QImage& picture);

    // The file number of the next clipboard texture; tests fix it.
    void setTextureNumberSource(std::function<std::uint32_t()> source)
    {
        m_textureNumber = std::move(source);
    }

private:
    // The background changed: objects over it are rendered again, then the
    // full repaint.
    void afterBackgroundChange();

    TfrmMain& m_window;
    // Renders and turns photos again after a background change.
    pipeline::PipelineHost& m_host;
    canvas::TfrmPalette* m_palette = nullptr;
    std::function<std::uint32_t()> m_textureNumber;
};

// The clipboard texture's file name: "TEXTURE" + n + ".bmp".
std::string clipboardTextureName(std::uint32_t number);

} // namespace quiltara::app
