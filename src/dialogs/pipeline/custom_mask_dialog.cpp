/*
 * Builds the Custom Mask dialog: a scaled copy of the photo with the editable outline drawn over
 * it, a preset style list and an edge spacing field below it, and Reset, Apply, Cancel and Help
 * buttons. The dialog owns one CustomMaskChoice and the preview widget holds it by reference, so
 * point drags, style picks and spacing edits all change the record that edit() returns after
 * Apply. A drag repaints the preview at once. A preset change only marks the preview stale, and a
 * 400 ms timer repaints it when it is stale. The outline's points are in preview pixels, and
 * choice.preview records the scaled size.
 */
#include "dialogs/pipeline/custom_mask_dialog.h"

#include "ui/dialog_support.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quiltara::pipeline {

namespace {

constexpr int kHandle = 5;         // a point is grabbed within 5 pixels, its square is 11 x 11
constexpr int kRedrawPeriod = 400; // ms
constexpr int kDialogWidth = 350;
constexpr int kPreviewArea = 300; // the larger side of every preview
// The area is 300 wide and 340 tall. The 40 pixels under the preview hold the style list and the
// spacing field (see controlBox).
constexpr int kButtonsBelowPreview = 340;

// Decides only for printable keys; eventFilter lets keys without printable text through before
// asking.
bool acceptsSpacingKey(QChar c)
{
    return c.isDigit() || c == QLatin1Char('.');
}

// The QImage uses v.data in place without copying, so it is valid only while the view's buffer
// lives; scaled() below makes an owned copy. 4 bytes per pixel is read as RGB32, any other size as
// 8-bit BGR.
QImage wrap(const imaging::PixelView& v)
{
    return QImage(v.data, v.width, v.height, v.stride,
                  v.bytesPerPixel == 4 ? QImage::Format_RGB32 : QImage::Format_BGR888);
}

} // namespace

QImage customMaskPreviewImage(const imaging::PixelView& photo)
{
    // A size with a zero or negative side yields a null image and no scaling. IgnoreAspectRatio
    // makes the result exactly the size customMaskPreviewSize chose.
    const imaging::Size size = imaging::customMaskPreviewSize({photo.width, photo.height});
    if (size.width <= 0 || size.height <= 0)
        return {};
    return wrap(photo).scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

CustomMaskPreview::CustomMaskPreview(QWidget* parent, const QImage& photo, CustomMaskChoice& choice)
    : QWidget(parent), m_photo(photo), m_choice(choice)
{
    setObjectName(QStringLiteral("imgPreview"));
    // Fixed to the picture's size and drawn at 0,0, so widget coordinates equal preview pixels and
    // mouse positions go straight to the outline functions; mouse tracking sends moves with no
    // button held, so the cursor can change over a point before a drag.
    setFixedSize(photo.size());
    setMouseTracking(true);
}

void CustomMaskPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_photo);
    painter.setPen(QPen(Qt::white, 1));
    // Consecutive points are joined by segments, and a square is drawn around every point; nothing
    // here joins the last point back to the first.
    const auto points = m_choice.outline.closedOutline();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        painter.drawLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    painter.setBrush(Qt::NoBrush);
    for (const auto& p : points)
        painter.drawRect(p.x - kHandle, p.y - kHandle, 2 * kHandle, 2 * kHandle);
    // Cleared after every paint, including the immediate repaints during a drag, so the timer
    // skips a redraw that has already happened.
    m_stale = false;
}

void CustomMaskPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // Remembers the index of the point under the press, or a negative value when there is none;
    // mouseMoveEvent drags only while this is 0 or more.
    m_grabbed = imaging::customMaskHandleAt(m_choice.outline, at.x(), at.y());
}

void CustomMaskPreview::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_grabbed >= 0 && (event->buttons() & Qt::LeftButton)) {
        imaging::moveCustomMaskPoint(m_choice.outline, m_grabbed, at.x(), at.y(), m_choice.preview);
        // Set on every drag step and by regenerate(); nothing in the dialog clears it.
        m_choice.outlineChanged = true;
        // The point follows the mouse at once; other changes wait for the
        // dialog's redraw timer.
        update();
    }
    // During a drag the hand cursor stays even when the mouse leaves the point's square.
    const bool overPoint =
        m_grabbed >= 0 || imaging::customMaskHandleAt(m_choice.outline, at.x(), at.y()) >= 0;
    setCursor(overPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CustomMaskPreview::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag; later moves only update the cursor.
    if (event->button() == Qt::LeftButton)
        m_grabbed = -1;
}

std::optional<CustomMaskChoice> CustomMaskDialog::edit(QWidget* parent, const imaging::PixelView& photo,
                                                       const imaging::CustomMaskStart& start)
{
    // The dialog lives on the stack, so its choice is copied out after exec() returns and before
    // the dialog is destroyed.
    CustomMaskDialog dialog(parent, photo, start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

CustomMaskDialog::CustomMaskDialog(QWidget* parent, const imaging::PixelView& photo,
                                   const imaging::CustomMaskStart& start)
    : QDialog(parent)
{
    document::prepareDialogWindow(this, QStringLiteral("Custom Mask"));
    setObjectName(QStringLiteral("frmCustomMask"));
    setAutoFillBackground(true);
    // setAutoFillBackground makes Qt paint the palette's Window colour, here a light grey.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setFixedWidth(kDialogWidth);

    // The picture is built first so m_choice.preview can take its size; a null picture gives 0 for
    // both sides.
    const QImage picture = customMaskPreviewImage(photo);
    m_choice.style = start.style;
    m_choice.spacing = start.spacing;
    m_choice.outline = start.outline;
    m_choice.preview = {picture.width(), picture.height()};

    auto* area = new QWidget(this);
    area->setFixedSize(kPreviewArea, kButtonsBelowPreview);
    m_preview = new CustomMaskPreview(area, picture, m_choice);
    m_preview->move(0, 0);

    m_style = new QComboBox(area);
    m_style->setObjectName(QStringLiteral("cbStyle"));
    // The list follows the preset order, so the combo index is stored directly as m_choice.style.
    for (const std::string_view name : imaging::kCustomMaskPresetNames)
        m_style->addItem(document::toQString(name));
    m_style->setCurrentIndex(m_choice.style);
    m_spacing = new QLineEdit(QString::number(m_choice.spacing), area);
    m_spacing->setObjectName(QStringLiteral("edEdge"));
    m_spacing->setMaximumWidth(50);
    // Key presses on the spacing edit go to eventFilter first.
    m_spacing->installEventFilter(this);
    auto* controls = new QHBoxLayout;
    controls->addWidget(m_style, 1);
    controls->addWidget(new QLabel(QStringLiteral("Edge Spacing"), area));
    controls->addWidget(m_spacing);
    auto* controlBox = new QWidget(area);
    controlBox->setLayout(controls);
    // Placed by hand just under the 300-pixel preview, filling the remaining 40 pixels of the
    // area.
    controlBox->setGeometry(0, kPreviewArea, kPreviewArea, kButtonsBelowPreview - kPreviewArea);

    auto* reset = new QPushButton(QStringLiteral("Reset"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    auto* apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setObjectName(QStringLiteral("btnOK"));
    apply->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("btnHelp"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {reset, apply, cancel, help})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    // activated fires only on a user's pick, not on the setCurrentIndex call above, so opening the
    // dialog keeps start.outline.
    connect(m_style, &QComboBox::activated, this, [this](int index) {
        m_choice.style = index;
        regenerate();
    });
    connect(m_spacing, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Spacing changes only the stored value; the outline is rebuilt with it on the next style
        // pick or Reset.
        m_choice.spacing = imaging::edgeSpacingFromText(text.toStdString(), m_choice.preview.width);
    });
    connect(reset, &QPushButton::clicked, this, &CustomMaskDialog::regenerate);
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { document::openHelpPage("CustomMask"); });

    m_redraw = new QTimer(this);
    m_redraw->setInterval(kRedrawPeriod);
    // Polls every 400 ms and repaints only when regenerate() marked the preview stale.
    connect(m_redraw, &QTimer::timeout, this, [this] {
        if (m_preview->stale())
            m_preview->update();
    });
    m_redraw->start();
}

void CustomMaskDialog::regenerate()
{
    // Replaces any hand-moved points with the preset outline for the current style, preview size
    // and spacing. The repaint waits for the timer, up to 400 ms later.
    m_choice.outline = imaging::customMaskPreset(m_choice.style, m_choice.preview, m_choice.spacing);
    m_choice.outlineChanged = true;
    m_preview->markStale();
}

bool CustomMaskDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the edit sees the key; returning true below swallows the key.
    if (watched == m_spacing && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Digits, '.' and Backspace; editing keys without text pass.
        if (!text.isEmpty() && text.at(0).isPrint() && !acceptsSpacingKey(text.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CustomMaskDialog::showEvent(QShowEvent* event)
{
    // Centred after the base show, once the window has its final size.
    QDialog::showEvent(event);
    document::centreOnScreen(this);
}

} // namespace quiltara::pipeline
