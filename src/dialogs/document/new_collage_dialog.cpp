/*
 * Lets the user name a new collage and pick its size through print-size radios, orientation
 * radios, a digital-print box, a resolution list and free width/height edits. The NewCollageForm
 * copy in m_form is the single source of state. Every user change is written into it, the form's
 * own functions (updateScreen, widthEdited and the others) recompute the derived fields, and
 * showForm() repaints every control from the form. The m_showing flag stops the signals that
 * showForm's own setters emit from feeding back into the form. OK only closes the dialog when
 * newCollageProblem() reports nothing.
 */
#include "dialogs/document/new_collage_dialog.h"

#include "document/size_text.h"
#include "document/texts.h"
#include "ui/dialog_support.h"
#include "ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quiltara::document {
namespace {

// The 90-pixel minimum width keeps the facts column from shrinking when a value label holds short
// or empty text.
QLabel* valueLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(90);
    return label;
}

} // namespace

bool NewCollageDialog::edit(QWidget* parent, NewCollageForm& form)
{
    NewCollageDialog dialog(parent, form);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    form = dialog.form();
    return true;
}

// Controls are built, then filled from the form, and only then connected. The first showForm()
// therefore cannot trigger any handler.
NewCollageDialog::NewCollageDialog(QWidget* parent, const NewCollageForm& form)
    : QDialog(parent), m_form(form)
{
    setObjectName(QStringLiteral("TfrmNewCollage"));
    prepareDialogWindow(this, QStringLiteral("New Collage"));
    buildControls();
    showForm();
    connectControls();
}

void NewCollageDialog::buildControls()
{
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("edName"));
    m_name->setMaxLength(kMaxCollageNameLength);

    auto* printSizeGroup = new QGroupBox(QStringLiteral("Print Size"));
    printSizeGroup->setObjectName(QStringLiteral("rgPrintSize"));
    auto* printSizeLayout = new QVBoxLayout(printSizeGroup);
    m_printSizes = new QButtonGroup(this);
    // The loop is inclusive and makes kCustomSize + 1 buttons. Ids 0 to kCustomSize - 1 take their
    // captions from kPrintSizes, and the last one is the custom item. Each button id equals the
    // index stored in m_form.printSize.
    for (int i = 0; i <= kCustomSize; ++i) {
        auto* button =
            new QRadioButton(toQString(i < kCustomSize ? kPrintSizes[i].item : texts::kCustomSizeItem));
        button->setObjectName(QStringLiteral("rbPrintSize%1").arg(i));
        m_printSizes->addButton(button, i);
        printSizeLayout->addWidget(button);
    }

    m_orientationGroup = new QGroupBox(QStringLiteral(" Orientation "));
    m_orientationGroup->setObjectName(QStringLiteral("rgOrientation"));
    auto* orientationLayout = new QVBoxLayout(m_orientationGroup);
    m_orientations = new QButtonGroup(this);
    // The orientation buttons use the kPortrait and kLandscape values themselves as ids, so they
    // match m_form.orientation directly.
    for (int i : {kPortrait, kLandscape}) {
        auto* button = new QRadioButton(toQString(i == kPortrait ? texts::kPortrait : texts::kLandscape));
        button->setObjectName(QStringLiteral("rbOrientation%1").arg(i));
        m_orientations->addButton(button, i);
        orientationLayout->addWidget(button);
    }

    m_digitalPrint = new QCheckBox(toQString(texts::kDigitalPrintBox));
    m_digitalPrint->setObjectName(QStringLiteral("cbDigitalPrint"));

    m_resolutions = new QListWidget;
    m_resolutions->setObjectName(QStringLiteral("lbResolution"));
    for (const ResolutionRow& row : kResolutions)
        m_resolutions->addItem(toQString(row.item));
    // The list is sized to show four rows plus its frame and 4 spare pixels. For example, with
    // 16-pixel rows and a 1-pixel frame the height is 16*4 + 2 + 4 = 70.
    m_resolutions->setMaximumHeight(m_resolutions->sizeHintForRow(0) * 4 + 2 * m_resolutions->frameWidth() +
                                    4);

    m_width = new QLineEdit;
    m_width->setObjectName(QStringLiteral("edWidth"));
    m_width->setMaxLength(kMaxSizeEditLength);
    m_height = new QLineEdit;
    m_height->setObjectName(QStringLiteral("edHeight"));
    m_height->setMaxLength(kMaxSizeEditLength);

    m_pixelWidth = valueLabel("lblPixelWidth");
    m_pixelHeight = valueLabel("lblPixelHeight");
    m_megaPixels = valueLabel("lblMegaPixels");
    m_printSize = valueLabel("lblPrintSize");
    m_orientation = valueLabel("lblOrientation");
    m_aspect = valueLabel("lblAspect");

    auto* sizeForm = new QFormLayout;
    sizeForm->addRow(QStringLiteral("Width"), m_width);
    sizeForm->addRow(QStringLiteral("Height"), m_height);
    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Pixel Width :"), m_pixelWidth);
    facts->addRow(QStringLiteral("Pixel Height :"), m_pixelHeight);
    facts->addRow(QStringLiteral("Mega Pixels :"), m_megaPixels);
    facts->addRow(QStringLiteral("Print Size :"), m_printSize);
    facts->addRow(QStringLiteral("Orientation :"), m_orientation);
    facts->addRow(QStringLiteral("Aspect :"), m_aspect);

    auto* right = new QVBoxLayout;
    right->addWidget(m_orientationGroup);
    right->addWidget(m_digitalPrint);
    right->addWidget(new QLabel(QStringLiteral("Resolution")));
    right->addWidget(m_resolutions);
    right->addLayout(sizeForm);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addWidget(printSizeGroup);
    columns->addLayout(right);
    columns->addLayout(facts);

    auto* buttons = okCancelHelpButtons(
        this, [this] { okClicked(); }, "NewCollage");

    auto* nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("Collage Name"), m_name);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void NewCollageDialog::connectControls()
{
    // Every change goes to the form, which then decides what is shown.
    const auto choiceChanged = [this](auto change) {
        return [this, change](auto&&... arguments) {
            if (m_showing)
                return;
            change(arguments...);
            updateScreen(m_form);
            showForm();
        };
    };
    connect(m_printSizes, &QButtonGroup::idClicked, this,
            choiceChanged([this](int id) { m_form.printSize = id; }));
    connect(m_orientations, &QButtonGroup::idClicked, this,
            choiceChanged([this](int id) { m_form.orientation = id; }));
    connect(m_digitalPrint, &QCheckBox::toggled, this,
            choiceChanged([this](bool checked) { m_form.digitalPrint = checked; }));
    // A row of -1 means no current row. The form's resolution is then kept, but updateScreen and
    // showForm still run.
    connect(m_resolutions, &QListWidget::currentRowChanged, this, choiceChanged([this](int row) {
                if (row >= 0)
                    m_form.resolution = row;
            }));

    // The edit handlers run updateScreen themselves. Pasted text goes
    // through the same filters as typed keys.
    connect(m_width, &QLineEdit::textEdited, this, [this](const QString& text) {
        widthEdited(m_form, toStdString(text));
        showForm();
    });
    connect(m_height, &QLineEdit::textEdited, this, [this](const QString& text) {
        heightEdited(m_form, toStdString(text));
        showForm();
    });
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        nameEdited(m_form, toStdString(text));
        showForm();
    });
}

// Values are shown first, then enabled states, then the derived labels. m_showing stays set for
// the whole pass.
void NewCollageDialog::showForm()
{
    m_showing = true;
    showText(m_name, m_form.name);
    // An id with no button, such as an out-of-range printSize, leaves the current check as it is.
    if (auto* button = m_printSizes->button(m_form.printSize))
        button->setChecked(true);
    if (auto* button = m_orientations->button(m_form.orientation))
        button->setChecked(true);
    m_digitalPrint->setChecked(m_form.digitalPrint);
    m_resolutions->setCurrentRow(m_form.resolution);
    showText(m_width, m_form.widthText);
    showText(m_height, m_form.heightText);

    m_orientationGroup->setEnabled(m_form.orientationEnabled);
    m_digitalPrint->setEnabled(m_form.digitalPrintEnabled);
    m_resolutions->setEnabled(m_form.resolutionEnabled);
    m_width->setEnabled(m_form.sizeEditsEnabled);
    m_height->setEnabled(m_form.sizeEditsEnabled);

    m_pixelWidth->setText(toQString(m_form.pixelWidthLabel));
    m_pixelHeight->setText(toQString(m_form.pixelHeightLabel));
    m_megaPixels->setText(toQString(m_form.megaPixelsLabel));
    m_printSize->setText(toQString(m_form.printSizeLabel));
    m_orientation->setText(toQString(m_form.orientationLabel));
    m_aspect->setText(toQString(m_form.aspectLabel));
    m_showing = false;
}

void NewCollageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    // Focus is put on the name field so typing starts there when the dialog opens.
    m_name->setFocus();
}

void NewCollageDialog::okClicked()
{
    // No edit is read here: every change has already been written into m_form by the handlers.
    if (const auto problem = newCollageProblem(m_form)) {
        app::prompter().message(this, app::BoxKind::Error, toQString(*problem));
        return;
    }
    accept();
}

} // namespace quiltara::document
