#pragma once

#include "document/text_settings.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPoint>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;

namespace quiltara::canvas {

// The "Text Edit Box" dialog: font, size, style, colours, shadow, halo,
// background, texture, gradient, rotation, alignment, the text, and a live
// preview. It edits the process's text settings: every preview reads the
// controls into them, so Cancel keeps what the last preview read. OK is
// enabled only once the preview shows the current controls. Made once and
// kept for the run.
class TfrmText final : public QDialog {
    Q_OBJECT

public:
    // What the dialog needs from the program: the settings it edits, the text
    // textures (Textures/text) and collage.cfg for its custom colours. OK's
    // work on the collage is its owner's: OK emits okClicked, and the owner
    // calls closeWithOk once the work is done (a failure, reported, leaves
    // the dialog open).
    TfrmText(QWidget* parent, document::TextSettings& settings, const std::vector<std::string>& textTextures,
             std::string settingsPath);
    ~TfrmText() override;

    static constexpr int kPreviewWidth = 381;
    static constexpr int kPreviewHeight = 157;
    static constexpr int kMaxTextCharacters = 500;
    static constexpr int kDialSide = 34;

    // The rotated and unrotated block sizes the last preview computed.
    int TextBlockWidth = 0;
    int TextBlockHeight = 0;
    int TextBlockUnrotatedWidth = 0;
    int TextBlockUnrotatedHeight = 0;

    // FormShow's loading of the controls from the settings (also run when the
    // dialog is shown).
    void loadControls();
    // One tick of the preview timer (the timer calls it; tests may too).
    void Timer1Timer();
    // The text box's lines, each followed by LF.
    std::string textOfMemo() const;
    // The preview's picture as shown.
    QImage previewImage() const;
    // True when a change waits for the preview.
    bool changePending() const { return m_changed; }
    // Stops the preview and closes the dialog as accepted.
    void closeWithOk();

    // Controls, for tests.
    QPushButton* okButton() const { return m_ok; }
    QPlainTextEdit* memo() const { return m_memo; }
    QListWidget* attributes() const { return m_attributes; }
    QComboBox* sizeBox() const { return m_size; }
    QFontComboBox* fontBox() const { return m_font; }
    QTabWidget* pages() const { return m_pages; }
    QCheckBox* shadowBox() const { return m_shadow; }
    QCheckBox* haloBox() const { return m_halo; }
    QCheckBox* backgroundBox() const { return m_background; }
    QCheckBox* borderBox() const { return m_border; }
    QCheckBox* textureBox() const { return m_texture; }
    QCheckBox* gradientBox() const { return m_gradient; }
    QLineEdit* shadowDepthEdit() const { return m_shadowDepth; }
    QLineEdit* intensityEdit() const { return m_intensity; }
    QLineEdit* haloDepthEdit() const { return m_haloDepth; }
    QLineEdit* borderSizeEdit() const { return m_borderSize; }
    QLineEdit* angleEdit() const { return m_angle; }
    QComboBox* directionBox() const { return m_direction; }
    QTableWidget* textureGrid() const { return m_textureGrid; }
    QToolButton* alignmentButton(int alignment) const
    {
        return m_alignment[static_cast<std::size_t>(alignment)];
    }
    QToolButton* angleUpButton() const { return m_angleUp; }
    QToolButton* angleDownButton() const { return m_angleDown; }
    QImage dialImage() const;

    // The dial's line end for an angle on a w x h dial: (cx + floor(cos phi x
    // trunc((w - 4) / 2)), cy + floor(sin phi x trunc((h - 4) / 2))), phi =
    // 2 pi (360 - angle) / 360, (cx, cy) = (trunc(w / 2), trunc(h / 2)).
    static QPoint dialEnd(int angle, int w, int h);
    // The depth, intensity and border edits: a whole number in range, else
    // the fall-back 5.
    static int editValue(const QString& text, int low, int high);

signals:
    // OK was clicked (it is enabled only once the preview shows the controls).
    void okClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildShadowPage();
    QWidget* buildHaloPage();
    QWidget* buildBackgroundPage();
    QWidget* buildTexturePage();
    QWidget* buildGradientPage();
    QWidget* buildRotationPage();
    QToolButton* colourBox(const QString& caption, document::Colour& colour);
    void pickColour(QToolButton* box, document::Colour& colour);
    void paintColourBox(QToolButton* box, document::Colour colour);

    // Every control change: the preview is due, OK waits for it.
    void changed();
    void readControls();
    void preview();
    void setAngle(int angle, bool showInEdit);
    void drawDial();
    void fillTextureGrid();
    void selectTexture(int column);
    void showIntensitySample();

    document::TextSettings& m_settings;
    const std::vector<std::string>& m_textTextures;
    std::string m_settingsPath;

    // The colours the boxes show (the settings take them at the preview).
    document::Colour m_fontColour = 0;
    document::Colour m_outlineColour = 0;
    document::Colour m_haloColour = 0;
    document::Colour m_bgColour = 0;
    document::Colour m_borderColour = 0;
    document::Colour m_startColour = 0;
    document::Colour m_endColour = 0;

    bool m_showing = false; // TextDialogShowing
    bool m_typed = false;   // TextTyped
    bool m_changed = false; // LastTextChange is set
    QElapsedTimer m_lastChange;

    QListWidget* m_attributes = nullptr;
    QFontComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
    QToolButton* m_fontColourBox = nullptr;
    QToolButton* m_outlineColourBox = nullptr;
    QTabWidget* m_pages = nullptr;
    QCheckBox* m_shadow = nullptr;
    QLineEdit* m_shadowDepth = nullptr;
    QLineEdit* m_intensity = nullptr;
    QLabel* m_intensitySample = nullptr;
    QCheckBox* m_halo = nullptr;
    QLineEdit* m_haloDepth = nullptr;
    QToolButton* m_haloColourBox = nullptr;
    QCheckBox* m_background = nullptr;
    QToolButton* m_bgColourBox = nullptr;
    QCheckBox* m_border = nullptr;
    QToolButton* m_borderColourBox = nullptr;
    QLineEdit* m_borderSize = nullptr;
    QCheckBox* m_texture = nullptr;
    QTableWidget* m_textureGrid = nullptr;
    QCheckBox* m_gradient = nullptr;
    QComboBox* m_direction = nullptr;
    QToolButton* m_startColourBox = nullptr;
    QToolButton* m_endColourBox = nullptr;
    QLabel* m_dial = nullptr;
    QLineEdit* m_angle = nullptr;
    QToolButton* m_angleUp = nullptr;
    QToolButton* m_angleDown = nullptr;
    std::array<QToolButton*, 3> m_alignment{};
    QPlainTextEdit* m_memo = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_ok = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace quiltara::canvas
