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

// The "Solid Border" dialog: the border's switch, width and colour. The
// width's up-down stops at 1 and one below maxWidth; the colour panel opens
// the colour dialog with the border dialog's own custom colours, which the
// caller keeps.
class SolidBorderDialog final : public QDialog {
    Q_OBJECT

public:
    struct Choice {
        std::optional<effect_forms::BorderForm> form; // nothing after Cancel
        bool colourDialogUsed = false;
    };
    // Runs the dialog modally.
    static Choice choose(QWidget* parent, const effect_forms::BorderForm& form, int maxWidth,
                         std::array<std::uint32_t, 16>& customColours);

    SolidBorderDialog(QWidget* parent, const effect_forms::BorderForm& form, int maxWidth,
                      std::array<std::uint32_t, 16>& customColours);

    effect_forms::BorderForm form() const;
    QCheckBox* enableBox() const { return m_enable; }
    EffectField* widthField() const { return m_width; }
    ColourPanel* colourPanel() const { return m_colour; }
    // True once the colour dialog was opened.
    bool colourDialogUsed() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* m_enable = nullptr;
    EffectField* m_width = nullptr;
    ColourPanel* m_colour = nullptr;
};

} // namespace quiltara::pipeline
