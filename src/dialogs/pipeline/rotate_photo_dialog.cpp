/*
 * Lets the user pick a photo rotation, either from preset radio buttons or as a custom angle typed
 * or stepped in an edit box, with a live preview. m_angle is the single current value.
 * choiceClicked, textEdited and step each update it through rotate_form helpers and then call
 * drawRotation to rebuild the preview. The edit box's event filter refuses keystrokes that
 * rotate_form::acceptsKey rejects, and textEdited strips pasted text down to the same characters.
 * The edit box and its arrows are enabled only when rotate_form::customEnabled allows it for the
 * checked choice.
 */
#include "dialogs/pipeline/rotate_photo_dialog.h"

#include "pipeline/texts.h"
#include "ui/dialog_support.h"
#include "ui/prompter.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace quiltara::pipeline {

namespace {

using rotate_form::Choice;

constexpr int kPreviewSide = 170;

// Captions are in button-id order. Index i must equal rotate_form::Choice value i, because
// choiceButton and the clicked lambdas cast between the two.
const std::array<const char*, 5> kChoiceCaptions{"No Rotation", "Rotate 90\u00B0 Left", "Upside Down",
                                                 "Rotate 90\u00B0 Right", "Custom Rotation"};

// True only when every character passes rotate_form::acceptsKey; empty text passes.
bool acceptsText(const QString& text)
{
    for (const QChar c : text)
        if (!rotate_form::acceptsKey(c.unicode()))
            return false;
    return true;
}

} // namespace

std::optional<int> RotatePhotoDialog::chooseAngle(QWidget* parent, int angle)
{
    RotatePhotoDialog dialog(parent, angle);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.angle();
}

RotatePhotoDialog::RotatePhotoDialog(QWidget* parent, int angle) : QDialog(parent)
{
    document::prepareDialogWindow(this, QStringLiteral("Rotate Photo"));
    setObjectName(QStringLiteral("frmRotate"));

    auto* group = new QGroupBox(QStringLiteral("Rotation Angle"), this);
    group->setObjectName(QStringLiteral("rgRotation"));
    auto* buttons = new QButtonGroup(this);
    auto* groupLayout = new QGridLayout(group);
    // Each button takes grid row i and spans three columns, which leaves row 5 for the
    // custom-angle controls.
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        m_choices[i] = new QRadioButton(QString::fromUtf8(kChoiceCaptions[i]), group);
        buttons->addButton(m_choices[i], static_cast<int>(i));
        groupLayout->addWidget(m_choices[i], static_cast<int>(i), 0, 1, 3);
        connect(m_choices[i], &QRadioButton::clicked, this,
                [this, i] { choiceClicked(static_cast<Choice>(i)); });
    }
    m_edit = new QLineEdit(group);
    m_edit->setObjectName(QStringLiteral("edAngle"));
    m_edit->setMaximumWidth(60);
    // The filter sees keystrokes before the edit box does.
    m_edit->installEventFilter(this);
    // textEdited is not emitted by setText, so the setText calls inside textEdited do not re-enter
    // it.
    connect(m_edit, &QLineEdit::textEdited, this, &RotatePhotoDialog::textEdited);
    m_up = new QToolButton(group);
    m_up->setObjectName(QStringLiteral("udAngleUp"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(group);
    m_down->setObjectName(QStringLiteral("udAngleDown"));
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    auto* upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    upDown->addWidget(m_up);
    upDown->addWidget(m_down);
    groupLayout->addWidget(m_edit, 5, 1);
    groupLayout->addLayout(upDown, 5, 2);
    groupLayout->addWidget(new QLabel(QStringLiteral("Degrees"), group), 5, 0);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("imgPreview"));
    m_preview->setFixedSize(kPreviewSide, kPreviewSide);
    m_preview->setFrameShape(QFrame::Panel);
    m_preview->setFrameShadow(QFrame::Sunken);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(group);
    top->addWidget(m_preview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(box);

    // setChecked does not emit clicked, so the opening angle, text, enable state and preview are
    // applied here by hand.
    m_angle = angle;
    const Choice choice = rotate_form::choiceForAngle(angle);
    choiceButton(choice)->setChecked(true);
    showAngleText(angle);
    enableCustom(rotate_form::customEnabled(choice));
    drawRotation();
}

QRadioButton* RotatePhotoDialog::choiceButton(Choice choice) const
{
    return m_choices[static_cast<std::size_t>(choice)];
}

QImage RotatePhotoDialog::previewImage() const
{
    // Returns a null image until drawRotation has succeeded once.
    return m_preview->pixmap().toImage();
}

bool RotatePhotoDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Characters other than digits, '.' and Backspace are refused;
        // editing keys without text (arrows, Delete) pass.
        if (!text.isEmpty() && text.at(0).isPrint() && !acceptsText(text))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RotatePhotoDialog::choiceClicked(Choice choice)
{
    // angleForChoice gets both the clicked choice and the edit box's current number. The box is
    // then rewritten with the result, so the text and m_angle agree.
    m_angle = rotate_form::angleForChoice(choice, rotate_form::angleFromText(m_edit->text().toStdString()));
    showAngleText(m_angle);
    enableCustom(rotate_form::customEnabled(choice));
    drawRotation();
}

void RotatePhotoDialog::textEdited(const QString& typed)
{
    QString text = typed;
    if (!acceptsText(text)) {
        // Pasted text: keep only what could have been typed.
        QString kept;
        for (const QChar c : text)
            if (rotate_form::acceptsKey(c.unicode()))
                kept += c;
        text = kept;
        m_edit->setText(text);
    }
    // An empty result from correctedText leaves the text as it is. Otherwise the box is replaced
    // with the corrected text, and only then is m_angle read back from it.
    const std::string corrected = rotate_form::correctedText(text.toStdString());
    if (!corrected.empty())
        m_edit->setText(QString::fromStdString(corrected));
    m_angle = rotate_form::angleFromText(m_edit->text().toStdString());
    drawRotation();
}

void RotatePhotoDialog::step(int delta)
{
    // upDownStep decides the next value, and the box is rewritten to match it.
    m_angle = rotate_form::upDownStep(m_angle, delta);
    showAngleText(m_angle);
    drawRotation();
}

void RotatePhotoDialog::showAngleText(int angle)
{
    document::showText(m_edit, std::to_string(angle));
}

void RotatePhotoDialog::enableCustom(bool enabled)
{
    m_edit->setEnabled(enabled);
    m_up->setEnabled(enabled);
    m_down->setEnabled(enabled);
}

void RotatePhotoDialog::drawRotation()
{
    try {
        const imaging::Bitmap turned = rotationPreview(m_angle);
        const imaging::PixelView v = turned.view();
        // The QImage wraps the bitmap's pixels without copying, so turned must outlive picture;
        // both live only inside this block, and drawing ends before it does.
        const QImage picture(v.data, v.width, v.height, v.stride, QImage::Format_RGB32);
        QPixmap canvas(m_preview->contentsRect().size());
        canvas.fill(palette().color(QPalette::Button));
        QPainter painter(&canvas);
        // Only pictures wider than the preview are shrunk, keeping their aspect ratio; narrower
        // ones are drawn at their own size. Centring uses integer halves, so a picture 40 px
        // narrower than the canvas starts at x 20.
        const QImage scaled =
            picture.width() > canvas.width()
                ? picture.scaled(canvas.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : picture;
        painter.drawImage((canvas.width() - scaled.width()) / 2, (canvas.height() - scaled.height()) / 2,
                          scaled);
        painter.end();
        m_preview->setPixmap(canvas);
    }
    catch (const std::exception&) {
        // On failure the preview keeps its previous pixmap, and the message appears on each failed
        // redraw.
        app::prompter().message(this, app::BoxKind::Error, QString::fromUtf8(texts::kPreviewFailed));
    }
}

void RotatePhotoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    document::centreOnScreen(this);
}

} // namespace quiltara::pipeline
