/*
 * Shows the current collage size next to two filtered edits for a new width and height, working on
 * a private copy of a CanvasSizeForm. The static edit() runs the dialog modally and copies the
 * form back to the caller only when it ends with OK. The OK handler writes both edits into the
 * copy and checks it with canvasSizeProblem(). A problem is shown in an error box and keeps the
 * dialog open.
 */
#include "dialogs/document/canvas_size_dialog.h"

#include "document/size_text.h"
#include "document/texts.h"
#include "ui/dialog_support.h"
#include "ui/prompter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quiltara::document {
namespace {

// Builds one size edit, limited to kMaxSizeEditLength characters. After each user edit the text is
// replaced by filterSizeText()'s result.
QLineEdit* sizeEdit(const char* name, std::string_view text)
{
    auto* edit = new QLineEdit(toQString(text));
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(kMaxSizeEditLength);
    // Digits and '.' only, typed or pasted.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit](const QString& t) { showText(edit, filterSizeText(toStdString(t))); });
    return edit;
}

} // namespace

// On Cancel the caller's form is left untouched. On OK the whole validated copy replaces it.
bool CanvasSizeDialog::edit(QWidget* parent, CanvasSizeForm& form)
{
    CanvasSizeDialog dialog(parent, form);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    form = dialog.form();
    return true;
}

CanvasSizeDialog::CanvasSizeDialog(QWidget* parent, const CanvasSizeForm& form)
    : QDialog(parent), m_form(form)
{
    setObjectName(QStringLiteral("TfrmCanvasSize"));
    prepareDialogWindow(this, toQString(texts::kCanvasSizeCaption));

    m_width = sizeEdit("edNewWidth", form.widthText);
    m_height = sizeEdit("edNewHeight", form.heightText);
    auto* fields = new QFormLayout;
    auto* currentWidth = new QLabel(QString::number(form.currentWidth));
    currentWidth->setObjectName(QStringLiteral("lblCollageWidth"));
    auto* currentHeight = new QLabel(QString::number(form.currentHeight));
    currentHeight->setObjectName(QStringLiteral("lblCollageHeight"));
    fields->addRow(QStringLiteral("Collage Width"), currentWidth);
    fields->addRow(QStringLiteral("Collage Height"), currentHeight);
    fields->addRow(QStringLiteral("New Width"), m_width);
    fields->addRow(QStringLiteral("New Height"), m_height);

    auto* buttons = okCancelHelpButtons(
        this, [this] { okClicked(); }, "CanvasResize");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CanvasSizeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring runs after the base handler, once the fixed-size layout has set the window's final
    // size.
    centreOnScreen(this);
}

void CanvasSizeDialog::okClicked()
{
    // The text is copied into m_form before it is checked. A rejected attempt therefore leaves the
    // copy holding the bad text while the dialog stays open for another try.
    m_form.widthText = toStdString(m_width->text());
    m_form.heightText = toStdString(m_height->text());
    if (const auto problem = canvasSizeProblem(m_form)) {
        app::prompter().message(this, app::BoxKind::Error, toQString(*problem));
        return;
    }
    accept();
}

} // namespace quiltara::document
