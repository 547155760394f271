#pragma once

#include "pipeline/effect_forms.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;

namespace quiltara::pipeline {

class ColourPanel;
class EffectField;

// The "Halo Settings" dialog: the halo's switch, depth, intensity and colour.
// The colour panel opens the colour dialog with the halo dialog's own custom
// colours, which the caller keeps.
class HaloSettingsDialog final : public QDialog {
    Q_OBJECT

public:
    // Runs the dialog modally; the settings after OK, nothing after Cancel.
    static std::optional<effect_forms::HaloForm> choose(QWidget* parent, const effect_forms::HaloForm& form,
                                                        std::array<std::uint32_t, 16>& customColours);

    HaloSettingsDialog(QWidget* parent, const effect_forms::HaloForm& form,
                       std::array<std::uint32_t, 16>& customColours);

    effect_forms::HaloForm form() const;
    QCheckBox* enableBox() const { return m_enable; }
    EffectField* depthField() const { return m_depth; }
    EffectField* intensityField() const { return m_intensity; }
    ColourPanel* colourPanel() const { return m_colour; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* m_enable = nullptr;
    EffectField* m_depth = nullptr;
    EffectField* m_intensity = nullptr;
    ColourPanel* m_colour = nullptr;
};

} // namespace quiltara::pipeline
