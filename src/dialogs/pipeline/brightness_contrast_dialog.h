#pragma once

#include "imaging/bitmap.h"
#include "imaging/color_effects.h"

#include <QDialog>

#include <optional>

#include "dialogs/pipeline/colour_dialog_support.h"

class QLabel;
class QSlider;
class QTimer;

namespace quiltara::pipeline {

// The "Brightness/Contrast" tool window: two track bars and a preview of the
// photo that is redrawn at most every 2 seconds.
class BrightnessContrastDialog final : public QDialog {
    Q_OBJECT

public:
    struct Choice {
        int brightness = 0;
        int contrast = 0;
    };
    // preview: the photo's 300 x 150 preview; settings: the photo's own.
    static std::optional<Choice> choose(QWidget* parent, const imaging::Bitmap& preview,
                                        const imaging::ColorSettings& settings);

    BrightnessContrastDialog(QWidget* parent, const imaging::Bitmap& preview,
                             const imaging::ColorSettings& settings);

    Choice choice() const;
    QSlider* brightnessBar() const { return m_brightness.slider; }
    QSlider* contrastBar() const { return m_contrast.slider; }
    QLabel* previewLabel() const { return m_preview; }
    // Draws the preview now, as the timer does when a value changed.
    void redrawPreview();

private:
    imaging::Bitmap m_photo;
    imaging::ColorSettings m_settings;
    LabelledSlider m_brightness;
    LabelledSlider m_contrast;
    QLabel* m_preview = nullptr;
    QTimer* m_timer = nullptr;
    bool m_changed = true;
};

} // namespace quiltara::pipeline
