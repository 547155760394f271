/*
 * Lets the user draw and adjust a crop rectangle on a photo's scaled preview. The selection is
 * kept in preview pixels, and the window title shows it in photo coordinates. CropPreviewArea
 * paints the picture with an animated striped border and passes mouse presses, drags and releases
 * to the dialog. Buttons and arrow keys reshape the selection through the imaging crop functions,
 * and every change goes through setSelection(), which refreshes button states and the caption and
 * repaints the area. chooseCrop() returns the new rectangle on Apply, or nothing on Cancel or when
 * the result equals the starting selection.
 */
#include "dialogs/pipeline/crop_photo_dialog.h"

#include "compose/bitmap_image.h"
#include "imaging/crop_geometry.h"
#include "pipeline/texts.h"
#include "ui/dialog_support.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace quiltara::pipeline {

namespace {

using imaging::Arrow;
using imaging::ArrowAction;

constexpr int kBorderWidth = 3;
constexpr int kBorderPeriodMs = 200;

// imaging::kNoCrop marks "no selection".
bool hasSelection(const imaging::Rect& r)
{
    return !(r == imaging::kNoCrop);
}

// The 8 x 8 brush of diagonal stripes: white where (x + y) & 4, else red.
QImage stripeTile()
{
    // (x + y) & 4 alternates every four diagonals. Sums 0 to 3 are red, 4 to 7 white, and 8 to 11
    // red again.
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, ((x + y) & 4) ? qRgb(255, 255, 255) : qRgb(255, 0, 0));
    return tile;
}

// Where the stripes stand now: they move one pixel every 32 ms.
int clockPhase()
{
    // The phase runs 0 to 7, matching the 8-pixel tile, so the pattern repeats every 256 ms.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<int>((ms.count() / 32) % 8);
}

// The picture with the selection's border 3 pixels wide along its inside.
void drawSelection(QPainter& painter, const imaging::Rect& s, int phase)
{
    if (!hasSelection(s))
        return;
    // The rectangle's edges are inclusive. For example, left 10 and right 19 give a width of 10.
    const int w = s.right - s.left + 1;
    const int h = s.bottom - s.top + 1;
    // Shifting the brush origin by the phase makes the stripes appear to crawl along the border.
    painter.setBrushOrigin(phase, 0);
    const QBrush stripes(stripeTile());
    painter.fillRect(QRect(s.left, s.top, w, kBorderWidth), stripes);
    // The bottom strip covers the last three rows. For example, with bottom at 50 it covers rows
    // 48 to 50.
    painter.fillRect(QRect(s.left, s.bottom - kBorderWidth + 1, w, kBorderWidth), stripes);
    painter.fillRect(QRect(s.left, s.top, kBorderWidth, h), stripes);
    painter.fillRect(QRect(s.right - kBorderWidth + 1, s.top, kBorderWidth, h), stripes);
}

std::optional<Arrow> arrowOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return Arrow::Left;
    case Qt::Key_Up:
        return Arrow::Up;
    case Qt::Key_Right:
        return Arrow::Right;
    case Qt::Key_Down:
        return Arrow::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

// The preview: the picture and the selection, and the mouse on it.
class CropPreviewArea final : public QWidget {
public:
    explicit CropPreviewArea(CropPhotoDialog& dialog) : QWidget(&dialog), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("imgPreview"));
        // The widget is exactly the picture's size, so mouse positions are picture pixel
        // coordinates. Key presses it does not handle go on to the dialog's keyPressEvent.
        setFixedSize(dialog.m_picture.size());
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_dialog.m_picture);
        drawSelection(painter, m_dialog.m_selection, clockPhase());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_dialog.pressed({event->position().toPoint().x(), event->position().toPoint().y()});
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Without mouse tracking, moves arrive only while a button is held. dragged() also ignores
        // them unless a left-button drag began.
        m_dialog.dragged({event->position().toPoint().x(), event->position().toPoint().y()});
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_dialog.released();
    }

private:
    CropPhotoDialog& m_dialog;
};

std::optional<imaging::Rect> CropPhotoDialog::chooseCrop(QWidget* parent, const CropPreview& preview)
{
    CropPhotoDialog dialog(parent, preview);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result();
}

// m_start keeps the opening selection so result() can tell whether anything changed. m_picture is
// a deep copy of the preview image.
CropPhotoDialog::CropPhotoDialog(QWidget* parent, const CropPreview& preview)
    : QDialog(parent, Qt::Tool),
      m_preview(preview), m_size{preview.picture.width(), preview.picture.height()},
      m_picture(compose::imageOf(preview.picture).copy()), m_start(preview.selection),
      m_selection(preview.selection)
{
    setObjectName(QStringLiteral("frmCrop"));
    setModal(true);

    auto* panel = new QVBoxLayout;
    // These three buttons need a selection, and showSelectionState enables them only when there is
    // one. Their object names are looked up again with findChild below.
    addButton("btnClear", QStringLiteral("Clear "), true);
    addButton("btnExpand", QStringLiteral("Expand"), true);
    addButton("btnShrink", QStringLiteral("Shrink"), true);
    for (QPushButton* b : m_selectionButtons)
        panel->addWidget(b);
    auto* arrows = new QGridLayout;
    // The four arrow buttons sit in a cross on a 3 x 3 grid.
    const struct {
        const char* name;
        const char* caption;
        Arrow arrow;
        int row, column;
    } arrowButtons[] = {{"btnUp", "\u2191", Arrow::Up, 0, 1},
                        {"btnLeft", "\u2190", Arrow::Left, 1, 0},
                        {"btnRight", "\u2192", Arrow::Right, 1, 2},
                        {"btnDown", "\u2193", Arrow::Down, 2, 1}};
    for (const auto& a : arrowButtons) {
        QPushButton* b = addButton(a.name, QString::fromUtf8(a.caption), true);
        b->setFixedWidth(32);
        arrows->addWidget(b, a.row, a.column);
        // Arrow buttons move the selection by m_increment, which is 1 or 10. The arrow keys use
        // nudgeSelection instead.
        connect(b, &QPushButton::clicked, this, [this, arrow = a.arrow] {
            setSelection(imaging::moveSelection(m_selection, arrow, m_increment, m_size));
        });
    }
    panel->addLayout(arrows);
    m_incrementLabel = new QLabel(this);
    m_incrementLabel->setObjectName(QStringLiteral("lblMoveBy"));
    panel->addWidget(m_incrementLabel);
    panel->addStretch();
    QPushButton* selectAll = addButton("btnSelectAll", QStringLiteral("Select All"), false);
    QPushButton* apply = addButton("btnApply", QStringLiteral("Apply"), false);
    QPushButton* cancel = addButton("btnCancel", QStringLiteral("Canel"), false);
    QPushButton* help = addButton("btnHelp", QStringLiteral("Help"), false);
    for (QPushButton* b : {selectAll, apply, cancel, help})
        panel->addWidget(b);

    connect(findChild<QPushButton*>(QStringLiteral("btnClear")), &QPushButton::clicked, this,
            [this] { setSelection(imaging::kNoCrop); });
    connect(findChild<QPushButton*>(QStringLiteral("btnExpand")), &QPushButton::clicked, this,
            [this] { setSelection(imaging::expandSelection(m_selection, m_preview.aspect, m_size)); });
    connect(findChild<QPushButton*>(QStringLiteral("btnShrink")), &QPushButton::clicked, this,
            [this] { setSelection(imaging::shrinkSelection(m_selection, m_preview.aspect)); });
    // The selection only: the object's crop changes when Apply is pressed.
    connect(selectAll, &QPushButton::clicked, this,
            [this] { setSelection(imaging::selectAllSelection(m_size)); });
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { document::openHelpPage("CropDialogBox"); });

    m_area = new CropPreviewArea(*this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panelWidget = new QWidget(this);
    panelWidget->setObjectName(QStringLiteral("pnlButtons"));
    panel->setContentsMargins(6, 6, 6, 6);
    panelWidget->setLayout(panel);
    layout->addWidget(panelWidget);
    layout->addWidget(m_area, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The border moves while no drag is in progress.
    m_borderTimer.setInterval(kBorderPeriodMs);
    // During a drag every move already repaints, so the timer only animates a selection at rest.
    connect(&m_borderTimer, &QTimer::timeout, this, [this] {
        if (!m_dragging && hasSelection(m_selection))
            m_area->update();
    });
    m_borderTimer.start();
    // This also sets a caption, which the next line overwrites with the opening caption.
    showSelectionState();
    // The first caption stays until the selection changes.
    setWindowTitle(QString::fromUtf8(texts::kCropOpenCaption));
}

QPushButton* CropPhotoDialog::addButton(const char* name, const QString& caption, bool needsSelection)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromUtf8(name));
    // The keys belong to the preview: no button takes the focus or Enter.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    if (needsSelection)
        m_selectionButtons.push_back(b);
    return b;
}

// A selection that hasCrop() rejects counts as kNoCrop. Ending where the dialog started, such as
// opening with no crop and leaving none, gives nothing, so the caller sees no change.
std::optional<imaging::Rect> CropPhotoDialog::result() const
{
    // A selection without a width is none.
    const imaging::Rect chosen = imaging::hasCrop(m_selection) ? m_selection : imaging::kNoCrop;
    if (chosen == m_start)
        return std::nullopt;
    return chosen;
}

QWidget* CropPhotoDialog::previewArea() const
{
    return m_area;
}

// Draws the same image as paintEvent but with a given stripe phase, on a copy of the picture.
QImage CropPhotoDialog::drawnPreview(int phase) const
{
    QImage image = m_picture.copy();
    QPainter painter(&image);
    drawSelection(painter, m_selection, phase);
    return image;
}

void CropPhotoDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // F1 switches the button step between 1 and 10.
        m_increment = m_increment == 10 ? 1 : 10;
        showSelectionState();
        return;
    }
    const std::optional<Arrow> arrow = arrowOf(event->key());
    if (!arrow) {
        QDialog::keyPressEvent(event);
        return;
    }
    // With no selection the arrows do nothing, and they are not passed to the base handler.
    if (!hasSelection(m_selection))
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift takes priority over Ctrl, so Shift+Ctrl+arrow grows the selection.
    const ArrowAction action = modifiers & Qt::ShiftModifier     ? ArrowAction::Grow
                               : modifiers & Qt::ControlModifier ? ArrowAction::Shrink
                                                                 : ArrowAction::Move;
    setSelection(imaging::nudgeSelection(m_selection, *arrow, action, m_size));
}

void CropPhotoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    document::centreOnScreen(this);
    // Focus goes to the preview so that key presses reach this dialog's handler through it. No
    // button can take the focus.
    m_area->setFocus();
}

void CropPhotoDialog::setSelection(const imaging::Rect& selection)
{
    m_selection = selection;
    showSelectionState();
    m_area->update();
}

void CropPhotoDialog::pressed(imaging::Point at)
{
    // A selection is cleared before another is drawn.
    if (hasSelection(m_selection))
        return;
    m_dragging = true;
    m_press = at;
    // The drag starts as a selection from the press point to itself, bounded by m_size.
    setSelection(imaging::dragSelection(at, at, m_size));
}

void CropPhotoDialog::dragged(imaging::Point at)
{
    if (m_dragging)
        setSelection(imaging::dragSelection(m_press, at, m_size));
}

void CropPhotoDialog::released()
{
    // Once the drag ends, the border timer resumes animating the selection.
    m_dragging = false;
}

void CropPhotoDialog::showSelectionState()
{
    const bool selected = hasSelection(m_selection);
    for (QPushButton* b : m_selectionButtons)
        b->setEnabled(selected);
    m_incrementLabel->setText(QString::fromUtf8(m_increment == 10 ? texts::kMoveBy10 : texts::kMoveBy1));
    if (!selected) {
        setWindowTitle(QString::fromUtf8(texts::kCropNoSelectionCaption));
        return;
    }
    // The title shows the selection scaled to the photo's pixels by m_preview.factor, with the
    // caption text followed by "left, top, right, bottom)".
    const imaging::Rect p = imaging::selectionInPhoto(m_selection, m_preview.factor);
    setWindowTitle(QString::fromUtf8(texts::kCropCoordinatesCaption) +
                   QStringLiteral("%1, %2, %3, %4)").arg(p.left).arg(p.top).arg(p.right).arg(p.bottom));
}

} // namespace quiltara::pipeline
