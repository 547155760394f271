#pragma once

#include "base/settings_file.h"
#include "document/collage.h"
#include "document/reload_images.h"
#include "document/render_requests.h"
#include "pipeline/pipeline_host.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace quiltara::canvas {

// The palette window, "Color Palette & Textures": a stay-on-top tool window
// with the tabs "Colors" (fill type, the two colour boxes, "Swap Colors",
// "Apply"), "Textures" and "Themes" (picture lists led by "No Pattern").
// It lives for the whole run. After each change it paints the background,
// renders the objects over it through the photo pipeline (rotating the
// selected photo again when its corners carry another colour) and requests
// the canvas's full repaint; the change is one step of the undo history.
class TfrmPalette final : public QWidget {
    Q_OBJECT

public:
    // The lists take "No Pattern" and then the texture and theme lists as
    // they stand.
    // window: the canvas's, whose Wallpaper Apply paints for its view; host
    // shows the pipeline's status texts, progress and errors.
    TfrmPalette(document::Collage& collage, document::RenderRequests& requests, document::ShownWindow& window,
                pipeline::PipelineHost& host, app::PaletteSettings& memory, QWidget* parent = nullptr);

    // The handlers, as the controls call them.
    void cbFillTypeChange(int index);
    void pnlColorClick();
    void pnlEndColorClick();
    void btnSwapClick();
    void btnApplyClick();
    void cbTextureClick(int row);
    void cbThemesClick(int row);

    // The colour boxes show new colours (ChangeBackgroundColor recorded them).
    void showColours(document::Colour colour, document::Colour endColour);
    // A collage was read: the palette follows its background.
    void restoreBackground(const document::RestoredBackground& background);
    // A new collage: white solid colour, no pattern.
    void resetBackground();
    // Selects a texture path in the texture list when the list holds it.
    void selectTexture(const std::string& path);

    QComboBox* fillTypeList() const { return m_fillType; }
    QPushButton* colorBox() const { return m_color; }
    QPushButton* endColorBox() const { return m_endColor; }
    QLabel* colorLabel() const { return m_colorLabel; }
    QLabel* endColorLabel() const { return m_endColorLabel; }
    QPushButton* swapButton() const { return m_swap; }
    QPushButton* applyButton() const { return m_apply; }
    QListWidget* textureList() const { return m_textures; }
    QListWidget* themeList() const { return m_themes; }
    QTabWidget* pages() const { return m_pages; }
    document::Colour boxColour() const { return m_boxColour; }
    document::Colour endBoxColour() const { return m_endBoxColour; }

    // An item of a list could not be drawn: the box is shown and the item
    // removed (after the paint that found it).
    void itemDrawFailed(QListWidget* list, int row);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGradientControls(bool gradient);
    // A colour box clicked: the colour dialog with that box's custom colours.
    void chooseBoxColour(bool endBox);
    void setBox(QPushButton* box, document::Colour colour, const char* hintPrefix);
    void chooseTexture(QListWidget* list, int row);
    void afterBackgroundChange();
    // The window's repaint after a change: the background for the view, the
    // marked objects, the full repaint request; the change is one step.
    void repaintCanvas();
    QListWidget* makeList(const std::vector<std::string>& paths);

    document::Collage& m_collage;
    document::RenderRequests& m_requests;
    // The canvas's window, whose Wallpaper Apply paints.
    document::ShownWindow& m_window;
    pipeline::PipelineHost& m_host;
    // The choice and the custom colours kept in the settings file.
    app::PaletteSettings& m_memory;
    document::Colour m_boxColour = document::kWhite;
    document::Colour m_endBoxColour = document::kWhite;
    QTabWidget* m_pages = nullptr;
    QComboBox* m_fillType = nullptr;
    QLabel* m_colorLabel = nullptr;
    QLabel* m_endColorLabel = nullptr;
    QPushButton* m_color = nullptr;
    QPushButton* m_endColor = nullptr;
    QPushButton* m_swap = nullptr;
    QPushButton* m_apply = nullptr;
    QListWidget* m_textures = nullptr;
    QListWidget* m_themes = nullptr;
};

} // namespace quiltara::canvas
