#pragma once

#include "pipeline/effect_forms.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QFrame;

namespace quiltara::pipeline {

class EffectField;

// The "Shadow Settings" dialog: the drop shadow's switch, depth and
// intensity, with a panel showing the intensity's grey. Depth and intensity
// are editable only while the shadow is switched on.
class ShadowSettingsDialog final : public QDialog {
    Q_OBJECT

public:
    // Runs the dialog modally; the settings after OK, nothing after Cancel.
    static std::optional<effect_forms::ShadowForm> choose(QWidget* parent,
                                                          const effect_forms::ShadowForm& form);

    ShadowSettingsDialog(QWidget* parent, const effect_forms::ShadowForm& form);

    effect_forms::ShadowForm form() const;
    QCheckBox* enableBox() const { return m_enable; }
    EffectField* depthField() const { return m_depth; }
    EffectField* intensityField() const { return m_intensity; }
    // The grey the preview panel shows (0x00BBGGRR).
    std::uint32_t previewColour() const { return m_previewColour; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enableFields(bool enabled);
    void showPreview();

    QCheckBox* m_enable = nullptr;
    EffectField* m_depth = nullptr;
    EffectField* m_intensity = nullptr;
    QFrame* m_preview = nullptr;
    std::uint32_t m_previewColour = 0;
};

} // namespace quiltara::pipeline
