/*
 * Edits a photo border's switch, width and colour. choose always reports whether the colour dialog
 * was opened, even after Cancel, but sets the form only after OK. The width field is limited to 1
 * to maxWidth and steps through borderUpDownStep. The caller's customColours array is passed by
 * reference into the dialog and on to the colour panel.
 */
#include "dialogs/pipeline/solid_border_dialog.h"

#include "dialogs/pipeline/effect_dialog_parts.h"
#include "dialogs/pipeline/texts.h"
#include "ui/dialog_support.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace quiltara::pipeline {

using namespace effect_forms;

SolidBorderDialog::Choice SolidBorderDialog::choose(QWidget* parent, const BorderForm& form, int maxWidth,
                                                    std::array<std::uint32_t, 16>& customColours)
{
    SolidBorderDialog dialog(parent, form, maxWidth, customColours);
    Choice choice;
    if (dialog.exec() == QDialog::Accepted)
        choice.form = dialog.form();
    // Read whatever exec returned, so it is reported after Cancel too.
    choice.colourDialogUsed = dialog.colourDialogUsed();
    return choice;
}

SolidBorderDialog::SolidBorderDialog(QWidget* parent, const BorderForm& form, int maxWidth,
                                     std::array<std::uint32_t, 16>& customColours)
    : QDialog(parent)
{
    document::prepareDialogWindow(this, QString::fromUtf8(texts::kBorderCaption));
    setObjectName(QStringLiteral("frmBorder"));

    m_enable = new QCheckBox(QString::fromUtf8(texts::kEnableBorder), this);
    m_enable->setObjectName(QStringLiteral("cbEnableBorder"));
    m_enable->setChecked(form.enabled);
    // A width typed outside 1 ... maxWidth gives way to the one the dialog
    // opened with.
    const int opened = std::clamp(form.width, 1, maxWidth);
    m_width = new EffectField(
        this, "edBorderWidth", form.width, 1, maxWidth, opened,
        [maxWidth](int width, int delta) { return borderUpDownStep(width, delta, maxWidth); });
    m_colour = new ColourPanel(this, "pnlBorderColor", form.colour, customColours);

    auto* grid = new QGridLayout;
    m_width->addToGrid(grid, 0, texts::kBorderWidth);
    grid->addWidget(new QLabel(QString::fromUtf8(texts::kBorderColour), this), 1, 0);
    grid->addWidget(m_colour, 1, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enable);
    layout->addLayout(grid);
    layout->addWidget(document::okCancelHelpButtons(
        this, [this] { accept(); }, texts::kBorderHelp));
}

BorderForm SolidBorderDialog::form() const
{
    // The braced values must follow BorderForm's member order: enabled, width, colour.
    return {m_enable->isChecked(), m_width->value(), m_colour->colour()};
}

bool SolidBorderDialog::colourDialogUsed() const
{
    // The answer comes from the colour panel, so it is true once the panel has opened the colour
    // dialog, whatever the dialog's result.
    return m_colour->dialogUsed();
}

void SolidBorderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    document::centreOnScreen(this);
}

} // namespace quiltara::pipeline
