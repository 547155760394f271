/*
 * Builds the Halo Settings dialog from the shared effect parts: a check box, EffectFields for
 * depth and intensity with their own ranges and fallbacks, and a ColourPanel that uses the
 * caller's custom colour table. choose() runs the dialog modally and, after OK, reads the controls
 * back into a HaloForm. After Cancel it returns nothing, though the custom colours may already
 * have changed through the panel.
 */
#include "dialogs/pipeline/halo_settings_dialog.h"

#include "dialogs/pipeline/effect_dialog_parts.h"
#include "dialogs/pipeline/texts.h"
#include "ui/dialog_support.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quiltara::pipeline {

using namespace effect_forms;

std::optional<HaloForm> HaloSettingsDialog::choose(QWidget* parent, const HaloForm& form,
                                                   std::array<std::uint32_t, 16>& customColours)
{
    // Stack dialog; the form is read after exec() returns, while the controls still exist.
    HaloSettingsDialog dialog(parent, form, customColours);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.form();
}

HaloSettingsDialog::HaloSettingsDialog(QWidget* parent, const HaloForm& form,
                                       std::array<std::uint32_t, 16>& customColours)
    : QDialog(parent)
{
    document::prepareDialogWindow(this, QString::fromUtf8(texts::kHaloCaption));
    setObjectName(QStringLiteral("frmHalo"));

    m_enable = new QCheckBox(QString::fromUtf8(texts::kEnableHalo), this);
    m_enable->setObjectName(QStringLiteral("cbEnableHalo"));
    m_enable->setChecked(form.enabled);
    // The fields have the dialog as their parent, so they are deleted with it.
    m_depth = new EffectField(this, "edHaloDepth", form.depth, kMinDepth, kMaxDepth, kHaloDepthFallback);
    m_intensity = new EffectField(this, "edHaloIntensity", form.intensity, kMinIntensity, kMaxIntensity,
                                  kHaloIntensityFallback);
    m_colour = new ColourPanel(this, "pnlHaloColor", form.colour, customColours);

    auto* grid = new QGridLayout;
    m_depth->addToGrid(grid, 0, texts::kHaloDepth);
    m_intensity->addToGrid(grid, 1, texts::kHaloIntensity);
    // The scale label spans all three columns: label, edit and buttons.
    grid->addWidget(new QLabel(QString::fromUtf8(texts::kIntensityScale), this), 2, 0, 1, 3);
    grid->addWidget(new QLabel(QString::fromUtf8(texts::kHaloColour), this), 3, 0);
    grid->addWidget(m_colour, 3, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enable);
    layout->addLayout(grid);
    // The OK action is accept(); kHaloHelp names the help page for Help.
    layout->addWidget(document::okCancelHelpButtons(
        this, [this] { accept(); }, texts::kHaloHelp));
}

HaloForm HaloSettingsDialog::form() const
{
    // Fields are listed in HaloForm's order. An edit left with a bad text still gives a number
    // here, its fallback.
    return {m_enable->isChecked(), m_depth->value(), m_intensity->value(), m_colour->colour()};
}

void HaloSettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred after the base show, once the window has its final size.
    document::centreOnScreen(this);
}

} // namespace quiltara::pipeline
