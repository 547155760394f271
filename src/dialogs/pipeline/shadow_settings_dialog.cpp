/*
 * Edits a drop shadow's switch, depth and intensity, and returns them only after OK. The two
 * EffectField rows take their limits and fallback values from effect_forms. The checkbox enables
 * or disables both rows. Every change to the intensity text repaints the 40 × 40 preview panel
 * with intensityGrey of the field's value. The constructor applies the first enable state and
 * preview itself, because neither signal has fired yet.
 */
#include "dialogs/pipeline/shadow_settings_dialog.h"

#include "dialogs/pipeline/effect_dialog_parts.h"
#include "dialogs/pipeline/texts.h"
#include "ui/dialog_support.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quiltara::pipeline {

using namespace effect_forms;

std::optional<ShadowForm> ShadowSettingsDialog::choose(QWidget* parent, const ShadowForm& form)
{
    ShadowSettingsDialog dialog(parent, form);
    // form reads the live widgets, so it is taken before the dialog leaves scope.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.form();
}

ShadowSettingsDialog::ShadowSettingsDialog(QWidget* parent, const ShadowForm& form) : QDialog(parent)
{
    document::prepareDialogWindow(this, QString::fromUtf8(texts::kShadowCaption));
    setObjectName(QStringLiteral("frmShadow"));

    m_enable = new QCheckBox(QString::fromUtf8(texts::kEnableShadow), this);
    m_enable->setObjectName(QStringLiteral("cbEnableShadow"));
    m_enable->setChecked(form.enabled);
    connect(m_enable, &QCheckBox::toggled, this, &ShadowSettingsDialog::enableFields);
    m_depth = new EffectField(this, "edShadowDepth", form.depth, kMinDepth, kMaxDepth, kShadowDepthFallback);
    m_intensity = new EffectField(this, "edShadowIntensity", form.intensity, kMinIntensity, kMaxIntensity,
                                  kShadowIntensityFallback);
    // textChanged fires for programmatic as well as typed changes to the edit box, so the preview
    // follows either kind.
    connect(m_intensity->edit(), &QLineEdit::textChanged, this, &ShadowSettingsDialog::showPreview);
    m_preview = new QFrame(this);
    m_preview->setObjectName(QStringLiteral("pnlShadowPreview"));
    m_preview->setFixedSize(40, 40);

    auto* grid = new QGridLayout;
    m_depth->addToGrid(grid, 0, texts::kShadowDepth);
    m_intensity->addToGrid(grid, 1, texts::kShadowIntensity);
    // The preview spans rows 0 and 1 in column 3, beside both fields; the scale legend below spans
    // all four columns.
    grid->addWidget(m_preview, 0, 3, 2, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(texts::kIntensityScale), this), 2, 0, 1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enable);
    layout->addLayout(grid);
    layout->addWidget(document::okCancelHelpButtons(
        this, [this] { accept(); }, texts::kShadowHelp));

    enableFields(form.enabled);
    showPreview();
}

ShadowForm ShadowSettingsDialog::form() const
{
    // The braced values must follow ShadowForm's member order: enabled, depth, intensity.
    return {m_enable->isChecked(), m_depth->value(), m_intensity->value()};
}

void ShadowSettingsDialog::enableFields(bool enabled)
{
    m_depth->setEnabled(enabled);
    m_intensity->setEnabled(enabled);
}

void ShadowSettingsDialog::showPreview()
{
    // The colour is cached so previewColour reports exactly the grey painted on the panel.
    m_previewColour = intensityGrey(m_intensity->value());
    fillPanel(m_preview, m_previewColour);
}

void ShadowSettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    document::centreOnScreen(this);
}

} // namespace quiltara::pipeline
