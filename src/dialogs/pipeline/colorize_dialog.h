#pragma once

#include "imaging/bitmap.h"
#include "imaging/color_effects.h"

#include <QDialog>

#include <optional>

#include "dialogs/pipeline/colour_dialog_support.h"

class QCheckBox;
class QLabel;
class QSlider;
class QTimer;

namespace quiltara::pipeline {

// The "Colorize" dialog: the box "Enable Colorize", the hue, saturation and
// value bars, the sepia preset and a preview redrawn 300 ms after a bar
// moves.
class ColorizeDialog final : public QDialog {
    Q_OBJECT

public:
    struct Choice {
        bool colorize = false;
        int hue = 0;
        int saturation = 0;
        int value = 0;
    };
    static std::optional<Choice> choose(QWidget* parent, const imaging::Bitmap& preview,
                                        const imaging::ColorSettings& settings);

    ColorizeDialog(QWidget* parent, const imaging::Bitmap& preview, const imaging::ColorSettings& settings);

    Choice choice() const;
    QCheckBox* enableBox() const { return m_enable; }
    QSlider* hueBar() const { return m_hue.slider; }
    QSlider* saturationBar() const { return m_saturation.slider; }
    QSlider* valueBar() const { return m_value.slider; }
    QLabel* previewLabel() const { return m_preview; }
    void redrawPreview();

    // "Sepia Effect" and "Reset".
    void setTint(int hue, int saturation, int value);

private:
    void barMoved();

    imaging::Bitmap m_photo;
    imaging::ColorSettings m_settings;
    QCheckBox* m_enable = nullptr;
    LabelledSlider m_hue;
    LabelledSlider m_saturation;
    LabelledSlider m_value;
    QLabel* m_preview = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace quiltara::pipeline
