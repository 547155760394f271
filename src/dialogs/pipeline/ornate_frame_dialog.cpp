/*
 * Lets the user pick an ornate frame from a horizontal strip of preview cells and set the frame's
 * enable, size and matte options. The constructor renders one thumbnail per frame name up front,
 * using a null image when rendering throws. It preselects the frame whose name matches
 * current.file case-insensitively. It then builds a FrameStrip, which paints cellImage for each
 * index and forwards clicks to selectFrame. m_selected is the shared state: FrameStrip reads it to
 * outline a cell, selectFrame changes it and repaints, and choice reads it together with the
 * widgets after exec returns.
 */
#include "dialogs/pipeline/ornate_frame_dialog.h"

#include "base/action_log.h"
#include "compose/bitmap_image.h"
#include "pipeline/texts.h"
#include "ui/dialog_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace quiltara::pipeline {

namespace {

// Side of each square cell in pixels; the strip is frame count × kCell wide, so a click at x falls
// in cell x / kCell.
constexpr int kCell = 170;
// The thumbnail fills the cell less 10 px on the top and sides and 20 px at the bottom: a 150 ×
// 140 rectangle at (10, 10). The name is drawn at y 150, in that bottom margin.
constexpr int kInset = 10;
constexpr int kInsetBottom = 20;
constexpr int kNameTop = 150;
// Fill used for cells whose thumbnail is null.
constexpr document::Colour kCellColour = 0x00DDFFFF;

// Compares byte by byte, ignoring case. The four-iterator std::equal returns false when lengths
// differ, so "Oak.png" matches "OAK.PNG" but not "Oak.png ".
bool sameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

// The row of cells; a click chooses a frame.
class FrameStrip final : public QWidget {
public:
    explicit FrameStrip(OrnateFrameDialog& dialog) : QWidget(&dialog), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("grdFrames"));
        // At least one cell wide, so an empty frame list still gives a widget of non-zero size; 5
        // frames give 850 × 170.
        setFixedSize(std::max<int>(1, static_cast<int>(dialog.m_frames.size())) * kCell, kCell);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int i = 0; i < static_cast<int>(m_dialog.m_frames.size()); ++i)
            painter.drawImage(i * kCell, 0, m_dialog.cellImage(i));
        // The chosen cell is outlined.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.setBrush(Qt::NoBrush);
        // The 3 px pen is inset by 1 px, so the outline stays inside the selected cell. With an
        // empty list m_selected stays 0, and the outline is drawn over a blank cell.
        painter.drawRect(m_dialog.m_selected * kCell + 1, 1, kCell - 3, kCell - 3);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Integer division maps the click to a cell, so x = 400 gives cell 2. selectFrame ignores
        // an index past the end, which can only happen when the list is empty.
        m_dialog.selectFrame(static_cast<int>(event->position().x()) / kCell);
    }

private:
    OrnateFrameDialog& m_dialog;
};

std::optional<OrnateFrameChoice> OrnateFrameDialog::chooseFrame(QWidget* parent,
                                                                const std::vector<std::string>& frames,
                                                                const OrnateFrameChoice& current)
{
    OrnateFrameDialog dialog(parent, frames, current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // choice reads the live widgets, so it must be taken before the dialog goes out of scope.
    return dialog.choice();
}

OrnateFrameDialog::OrnateFrameDialog(QWidget* parent, const std::vector<std::string>& frames,
                                     const OrnateFrameChoice& current)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_frames(frames)
{
    setObjectName(QStringLiteral("frmOrnateFrame"));
    setWindowTitle(QString::fromUtf8(texts::kFrameDialogCaption));
    setModal(true);

    for (const std::string& frame : m_frames) {
        try {
            // copy() makes a deep copy, so the stored thumbnail does not depend on the lifetime of
            // the temporary frame image.
            m_thumbnails.push_back(compose::imageOf(ornateFrameThumbnail(frame, 4)).copy());
        }
        catch (const std::exception& e) {
            app::LogError(e, "OrnateFrameDialog");
            // The null placeholder keeps m_thumbnails index-aligned with m_frames; for such a
            // cell, cellImage paints kCellColour instead of an image.
            m_thumbnails.emplace_back();
        }
    }
    const auto at = std::find_if(m_frames.begin(), m_frames.end(),
                                 [&](const std::string& f) { return sameName(f, current.file); });
    // A current.file that is unmatched or empty selects the first frame.
    m_selected = at == m_frames.end() ? 0 : static_cast<int>(at - m_frames.begin());

    m_strip = new FrameStrip(*this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_strip);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is one cell plus the horizontal scroll bar and both frame edges, so the strip
    // never needs vertical scrolling.
    scroll->setFixedHeight(kCell + scroll->horizontalScrollBar()->sizeHint().height() +
                           2 * scroll->frameWidth());

    m_enable = new QCheckBox(QString::fromUtf8(texts::kEnableFrame), this);
    m_enable->setObjectName(QStringLiteral("cbEnable"));
    m_enable->setChecked(true);
    m_enabledText = new QLabel(this);
    m_enabledText->setObjectName(QStringLiteral("lblEnabled"));
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("cbFrameSize"));
    for (const char* item : texts::kFrameSizeItems)
        m_size->addItem(QString::fromUtf8(item));
    // Stored sizes outside the range are clamped to combo indices 0 to 2.
    m_size->setCurrentIndex(std::clamp(current.size, 0, 2));
    m_sizeText = new QLabel(this);
    m_sizeText->setObjectName(QStringLiteral("lblFrameSize"));
    m_matte = new QCheckBox(QString::fromUtf8(texts::kIncludeMatte), this);
    m_matte->setObjectName(QStringLiteral("cbMatte"));
    m_matte->setChecked(current.matte);
    // Both status labels follow their controls through showState.
    connect(m_enable, &QCheckBox::toggled, this, [this] { showState(); });
    connect(m_size, &QComboBox::currentIndexChanged, this, [this] { showState(); });

    auto* controls = new QGridLayout;
    controls->addWidget(m_enable, 0, 0);
    controls->addWidget(new QLabel(QString::fromUtf8(texts::kFrameIsLabel), this), 0, 1);
    controls->addWidget(m_enabledText, 0, 2);
    controls->addWidget(m_size, 1, 0);
    controls->addWidget(new QLabel(QString::fromUtf8(texts::kFrameSizeLabel), this), 1, 1);
    controls->addWidget(m_sizeText, 1, 2);
    controls->addWidget(m_matte, 2, 0);
    controls->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(controls);
    layout->addWidget(document::okCancelHelpButtons(
        this, [this] { accept(); }, "OrnateFrames"));

    // As wide as the screen less 40 pixels.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setFixedWidth(screen->availableGeometry().width() - 40);
    // Fills the status labels for the opening state; the toggled and currentIndexChanged signals
    // only fire on later changes.
    showState();
}

OrnateFrameChoice OrnateFrameDialog::choice() const
{
    OrnateFrameChoice c;
    c.enabled = m_enable->isChecked();
    // Guards the empty frame list, where m_selected is 0 but no name exists; file then keeps its
    // default.
    if (m_selected < static_cast<int>(m_frames.size()))
        c.file = m_frames[static_cast<std::size_t>(m_selected)];
    c.size = m_size->currentIndex();
    c.matte = m_matte->isChecked();
    return c;
}

void OrnateFrameDialog::selectFrame(int index)
{
    // Out-of-range indices leave the selection and the strip unchanged.
    if (index < 0 || index >= static_cast<int>(m_frames.size()))
        return;
    m_selected = index;
    m_strip->update();
}

QImage OrnateFrameDialog::cellImage(int index) const
{
    QImage cell(kCell, kCell, QImage::Format_RGB32);
    cell.fill(palette().color(QPalette::Window));
    QPainter painter(&cell);
    const QRect inside(kInset, kInset, kCell - 2 * kInset, kCell - kInset - kInsetBottom);
    // The index must be below m_frames.size(); thumbnails and frames share indices.
    const QImage& thumbnail = m_thumbnails[static_cast<std::size_t>(index)];
    if (thumbnail.isNull())
        painter.fillRect(inside, compose::qColour(kCellColour));
    else
        painter.drawImage(inside, thumbnail);
    const std::string& name = m_frames[static_cast<std::size_t>(index)];
    painter.setPen(Qt::red);
    painter.setFont(compose::canvasFont(8));
    compose::drawTextAt(painter, kInset, kNameTop,
                        QString::fromStdString(name.size() > 4 ? name.substr(0, name.size() - 4) : name));
    return cell;
}

void OrnateFrameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    document::centreOnScreen(this);
}

void OrnateFrameDialog::showState()
{
    m_enabledText->setText(
        QString::fromUtf8(m_enable->isChecked() ? texts::kFrameEnabled : texts::kFrameDisabled));
    // The clamp keeps the lookup inside kFrameSizeNames even when the combo has no current item
    // (index -1).
    m_sizeText->setText(QString::fromUtf8(texts::kFrameSizeNames[std::clamp(m_size->currentIndex(), 0, 2)]));
}

} // namespace quiltara::pipeline
