/*
 * Edits the collage's background from a tool window: a fill type and two colour boxes on one tab,
 * and texture and theme picture lists on two more. Each handler writes its choice into the
 * collage's fields, its Background state and the settings memory. Apply and list clicks then
 * repaint: they paint the background, mark the visible objects, render them through the pipeline
 * and request a full canvas repaint. A delegate draws the list items from tiled previews that are
 * cached by path and size. When drawing an item fails, the delegate calls itemDrawFailed, which
 * shows the error and removes the item after the paint is over.
 */
#include "dialogs/canvas/palette_window.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "canvas/background.h"
#include "canvas/texts.h"
#include "compose/background_painting.h"
#include "document/collage_caption.h"
#include "document/text_field.h"
#include "document/texts.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "ui/colour_choice.h"
#include "ui/command_steps.h"
#include "ui/prompter.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <exception>
#include <set>

namespace quiltara::canvas {

using app::toQColor;
using document::Colour;

namespace {

// Height of every list row, returned by the delegate's sizeHint.
constexpr int kItemHeight = 80;

// The label of a texture item: its file name in lower case up to the first
// ".".
QString itemLabel(const std::string& path)
{
    std::string name = app::fileNamePart(path);
    // Cuts at the first ".", so "Brick.Red.png" gives "brick"; a name with no "." is kept whole
    // because find returns npos and substr takes the rest.
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return QString::fromStdString(name);
}

// Draws the texture and theme lists' items, 80 pixels high: "No Pattern" as a
// crossed white box, any other item as its texture tiled with a label strip.
// The tiled previews are kept, so scrolling does not decode the pictures
// again.
class TextureItemDelegate final : public QStyledItemDelegate {
public:
    // The delegate is parented to its list and goes away with it; the palette pointer lets it
    // report failed items.
    TextureItemDelegate(TfrmPalette* palette, QListWidget* list)
        : QStyledItemDelegate(list), m_palette(palette), m_list(list)
    {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // As wide as the list shows, so the label strip ends inside the item.
        return {m_list->viewport()->width(), kItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        painter->save();
        // Row 0 is the "No Pattern" item, which makeList adds first and which carries no path.
        if (index.row() == 0) {
            painter->fillRect(r, Qt::white);
            painter->setPen(QColor(0xC0, 0xC0, 0xC0));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            painter->setPen(Qt::black);
            painter->drawLine(r.topLeft(), r.bottomRight());
            painter->drawLine(r.bottomLeft(), r.topRight());
        } else {
            const std::string path = index.data(Qt::UserRole).toString().toStdString();
            const QRect inner = r.adjusted(1, 1, -1, -1);
            try {
                painter->drawImage(inner.topLeft(), preview(path, inner.size()));
            }
            catch (const std::exception& e) {
                // The painter state saved above is restored before the early return, because the
                // closing restore below is skipped on this path.
                painter->restore();
                app::LogError(e, texts::kTextureDrawItemFailed);
                m_palette->itemDrawFailed(m_list, index.row());
                return;
            }
            // The label strip is inset 10 pixels on each side: for an inner rect 200 wide starting
            // at x 1, the strip starts at x 11 and is 180 wide and 14 high, and the text sits 3
            // pixels further in.
            const QRect strip(inner.left() + 10, inner.top() + 2, inner.width() - 20, 14);
            painter->fillRect(strip, Qt::white);
            painter->setPen(Qt::black);
            painter->drawRect(strip.adjusted(0, 0, -1, -1));
            QFont font(QStringLiteral("Arial"));
            font.setPointSize(7);
            painter->setFont(font);
            painter->drawText(QRect(inner.left() + 13, inner.top() + 3, inner.width() - 26, 12),
                              Qt::AlignLeft | Qt::AlignVCenter, itemLabel(path));
        }
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(option.palette.highlight(), 2));
            painter->drawRect(r.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

private:
    QImage preview(const std::string& path, QSize size) const
    {
        // The key joins the path and size, e.g. "a.png|198x78", so a resized list builds new
        // previews while the old ones stay in the hash.
        const QString key = QString::fromStdString(path) + QLatin1Char('|') + QString::number(size.width()) +
                            QLatin1Char('x') + QString::number(size.height());
        if (auto found = m_previews.find(key); found != m_previews.end())
            return *found;
        // Each side is at least 1, so an empty item rect still yields a bitmap to tile into.
        imaging::Bitmap bitmap(std::max(size.width(), 1), std::max(size.height(), 1), 4);
        compose::buildTexture(bitmap, path);
        QImage image(bitmap.data(), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                     QImage::Format_RGB32);
        // The copy detaches the image from the bitmap's pixels, which are freed when this function
        // returns.
        image = image.copy();
        m_previews.insert(key, image);
        return image;
    }

    TfrmPalette* m_palette;
    QListWidget* m_list;
    // Mutable because paint and preview are const members of the delegate.
    mutable QHash<QString, QImage> m_previews;
};

} // namespace

TfrmPalette::TfrmPalette(document::Collage& collage, document::RenderRequests& requests,
                         document::ShownWindow& window, pipeline::PipelineHost& host,
                         app::PaletteSettings& memory, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_collage(collage), m_requests(requests),
      m_window(window), m_host(host), m_memory(memory)
{
    setObjectName(QStringLiteral("frmPalette"));
    setWindowTitle(QString::fromUtf8(texts::kPaletteCaption));
    setFixedSize(236, 440);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);

    auto* colours = new QWidget;
    auto* col = new QVBoxLayout(colours);
    col->addWidget(new QLabel(QString::fromUtf8(texts::kBackgroundFillType)));
    m_fillType = new QComboBox;
    m_fillType->setObjectName(QStringLiteral("cbFillType"));
    for (const char* name : texts::kFillTypeNames)
        m_fillType->addItem(QString::fromUtf8(name));
    col->addWidget(m_fillType);
    col->addSpacing(8);
    auto makeBox = [](const char* name) {
        auto* box = new QPushButton;
        box->setObjectName(QString::fromUtf8(name));
        box->setFixedSize(64, 40);
        box->setFlat(true);
        box->setAutoFillBackground(true);
        return box;
    };
    m_colorLabel = new QLabel(QString::fromUtf8(texts::kBackgroundColor));
    m_color = makeBox("pnlColor");
    m_endColorLabel = new QLabel(QString::fromUtf8(texts::kGradientEndColor));
    m_endColor = makeBox("pnlEndColor");
    col->addWidget(m_colorLabel);
    col->addWidget(m_color);
    col->addWidget(m_endColorLabel);
    col->addWidget(m_endColor);
    m_swap = new QPushButton(QString::fromUtf8(texts::kSwapColors));
    m_swap->setObjectName(QStringLiteral("btnSwap"));
    col->addWidget(m_swap);
    col->addStretch(1);
    m_apply = new QPushButton(QString::fromUtf8(texts::kApply));
    m_apply->setObjectName(QStringLiteral("btnApply"));
    col->addWidget(m_apply);
    m_pages->addTab(colours, QString::fromUtf8(texts::kColorsTab));

    // The texture and theme lists are read once here, so later changes to them are not shown.
    m_textures = makeList(textureLists().TextureList);
    m_textures->setObjectName(QStringLiteral("cbTexture"));
    m_pages->addTab(m_textures, QString::fromUtf8(texts::kTexturesTab));
    m_themes = makeList(textureLists().ThemeList);
    m_themes->setObjectName(QStringLiteral("cbThemes"));
    m_pages->addTab(m_themes, QString::fromUtf8(texts::kThemesTab));

    setBox(m_color, m_collage.Background.PaletteColor, document::texts::kBgColourHint);
    setBox(m_endColor, m_collage.Background.PaletteEndColor, document::texts::kEndColourHint);
    // Clamping keeps a stored fill type that is out of range inside the combo box: with n entries
    // a stored value of n or more becomes n - 1, and a negative one becomes 0.
    m_fillType->setCurrentIndex(std::clamp(m_collage.Background.PaletteFillType, 0, m_fillType->count() - 1));
    // Any fill type other than 0 counts as a gradient and shows the end colour and swap controls.
    showGradientControls(m_collage.Background.PaletteFillType != 0);

    // activated fires only on a user's choice, not on setCurrentIndex, so restoreBackground and
    // resetBackground do not run cbFillTypeChange.
    connect(m_fillType, &QComboBox::activated, this, &TfrmPalette::cbFillTypeChange);
    connect(m_color, &QPushButton::clicked, this, &TfrmPalette::pnlColorClick);
    connect(m_endColor, &QPushButton::clicked, this, &TfrmPalette::pnlEndColorClick);
    connect(m_swap, &QPushButton::clicked, this, &TfrmPalette::btnSwapClick);
    connect(m_apply, &QPushButton::clicked, this, &TfrmPalette::btnApplyClick);
    connect(m_textures, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { cbTextureClick(m_textures->row(item)); });
    connect(m_themes, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { cbThemesClick(m_themes->row(item)); });
}

QListWidget* TfrmPalette::makeList(const std::vector<std::string>& paths)
{
    auto* list = new QListWidget;
    list->setItemDelegate(new TextureItemDelegate(this, list));
    // Uniform sizes let the view take every row's size from one item, which matches the fixed
    // 80-pixel hint.
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter swallows key presses in the list; see eventFilter.
    list->installEventFilter(this);
    list->addItem(QString::fromUtf8(texts::kNoPattern));
    for (const std::string& path : paths) {
        auto* item = new QListWidgetItem(QString::fromStdString(path));
        // The path is kept in UserRole for the delegate, chooseTexture and selectTexture; the
        // item's text is never drawn because the delegate paints over it.
        item->setData(Qt::UserRole, QString::fromStdString(path));
        list->addItem(item);
    }
    return list;
}

bool TfrmPalette::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses in the two lists are discarded: a choice repaints the whole
    // background, so only a click makes one.
    if ((watched == m_textures || watched == m_themes) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TfrmPalette::showEvent(QShowEvent* event)
{
    // A list with no current row gets "No Pattern" selected, so each list shows a selection the
    // first time it appears.
    for (QListWidget* list : {m_textures, m_themes})
        if (list->currentRow() < 0 && list->count() > 0)
            list->setCurrentRow(0);
    showGradientControls(m_fillType->currentIndex() != 0);
    QWidget::showEvent(event);
}

void TfrmPalette::showGradientControls(bool gradient)
{
    m_colorLabel->setText(QString::fromUtf8(gradient ? texts::kGradientStartColor : texts::kBackgroundColor));
    // End-colour controls are both hidden and disabled for a solid fill, so they cannot take focus
    // or clicks.
    for (QWidget* control : std::initializer_list<QWidget*>{m_endColorLabel, m_endColor, m_swap}) {
        control->setVisible(gradient);
        control->setEnabled(gradient);
    }
}

void TfrmPalette::setBox(QPushButton* box, Colour colour, const char* hintPrefix)
{
    (box == m_color ? m_boxColour : m_endBoxColour) = colour;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Button, toQColor(colour));
    palette.setColor(QPalette::Window, toQColor(colour));
    box->setPalette(palette);
    box->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(toQColor(colour).name()));
    // The tooltip is the hint prefix, the colour's hex form and a closing ")".
    box->setToolTip(QString::fromUtf8(hintPrefix) + QString::fromStdString(document::colourHex(colour)) +
                    QLatin1Char(')'));
}

void TfrmPalette::cbFillTypeChange(int index)
{
    showGradientControls(index != 0);
    // Choosing a fill type only records it and does not repaint; Apply does that. The box colours
    // are copied in so the stored colours match the boxes, and BackgroundKind becomes 2 for a
    // gradient or 0 for a solid colour.
    m_collage.FillType = index;
    m_collage.Background.PaletteFillType = index;
    m_memory.fillType = index;
    m_collage.BgColor = m_collage.Background.PaletteColor = m_boxColour;
    m_collage.BgEndColor = m_collage.Background.PaletteEndColor = m_endBoxColour;
    m_collage.Background.BackgroundKind = index != 0 ? 2 : 0;
}

void TfrmPalette::pnlColorClick()
{
    chooseBoxColour(false);
}

void TfrmPalette::pnlEndColorClick()
{
    chooseBoxColour(true);
}

void TfrmPalette::chooseBoxColour(bool endBox)
{
    // The colour dialog starts at the box's colour and uses that box's own custom-colour list from
    // the settings memory; a cancel returns no colour and nothing changes.
    const std::optional<Colour> chosen =
        app::pickColour(this, endBox ? m_endBoxColour : m_boxColour,
                        endBox ? m_memory.customGradientColors : m_memory.customColors);
    if (!chosen)
        return;
    const Colour colour = *chosen;
    if (endBox) {
        setBox(m_endColor, colour, document::texts::kEndColourHint);
        m_collage.Background.PaletteEndColor = m_collage.BgEndColor = colour;
        // The end colour is remembered as foregroundColor in the settings memory.
        m_memory.foregroundColor = colour;
    } else {
        setBox(m_color, colour, document::texts::kBgColourHint);
        m_collage.Background.PaletteColor = m_collage.BgColor = colour;
        m_memory.color = colour;
    }
    // After a colour is picked, the stored texture name is replaced by empty text.
    document::storeTextCut(m_collage.BgTextureFile, "");
}

void TfrmPalette::btnSwapClick()
{
    // Both old colours are copied before either setBox call, because setBox overwrites m_boxColour
    // and m_endBoxColour.
    const Colour first = m_boxColour;
    const Colour second = m_endBoxColour;
    setBox(m_color, second, document::texts::kBgColourHint);
    setBox(m_endColor, first, document::texts::kEndColourHint);
    m_collage.BgColor = m_collage.Background.PaletteColor = second;
    m_collage.BgEndColor = m_collage.Background.PaletteEndColor = first;
    m_memory.color = second;
    m_memory.foregroundColor = first;
}

void TfrmPalette::btnApplyClick()
{
    document::BackgroundState& background = m_collage.Background;
    // BackgroundKind is recomputed from the stored fill type before painting, so Apply after a
    // texture returns to a colour or gradient background.
    background.BackgroundKind = background.PaletteFillType != 0 ? 2 : 0;
    ChangeBackgroundColor(m_collage, m_window, background.PaletteColor, background.PaletteFillType,
                          background.PaletteEndColor, viewClipRect(m_window.View));
    // The stored colours and fill type changed: the collage is to be saved.
    document::markModified(m_collage);
    if (hasLiveObjects(m_collage)) {
        document::MarkToRefreshAllOnScreenObjects(m_collage,
                                                  document::shownViewport(m_collage, m_window.View));
        // The corners a rotation uncovered carry the background colour the
        // photo was rotated over.
        const int selected = m_collage.SelIndex;
        // The selected photo is rotated again only when it is live, has a nonzero angle and its
        // fill colour differs from BgColor as it stands after ChangeBackgroundColor.
        if (m_collage.isLive(selected) && m_collage.object(selected).RotationAngle != 0 &&
            m_collage.object(selected).RotationFillColor != m_collage.BgColor) {
            m_host.showStatus(texts::kRotatingPhoto);
            pipeline::rotatePhotoAgain(m_collage, selected, m_host);
        }
        pipeline::RenderAllMarkedPhotos(m_collage, m_host);
    }
    // repaintCanvas paints the background again and renders any still-marked photos, then requests
    // the full repaint.
    repaintCanvas();
}

void TfrmPalette::cbTextureClick(int row)
{
    chooseTexture(m_textures, row);
    // Only the texture list's row is remembered in the settings; a theme choice is not.
    if (row >= 0)
        m_memory.textureIndex = row;
}

void TfrmPalette::cbThemesClick(int row)
{
    chooseTexture(m_themes, row);
}

void TfrmPalette::chooseTexture(QListWidget* list, int row)
{
    // Rows outside the list, such as -1 for an item that is no longer in it, are ignored.
    if (row < 0 || row >= list->count())
        return;
    document::BackgroundState& background = m_collage.Background;
    if (row == 0) {
        // Back to the colour or gradient chosen last; the stored texture goes.
        if (!document::textOf(m_collage.BgTextureFile).empty())
            document::markModified(m_collage);
        background.BackgroundKind = background.PaletteFillType != 0 ? 2 : 0;
    } else {
        const std::string path = list->item(row)->data(Qt::UserRole).toString().toStdString();
        // A path that does not fit the stored field shows an error and leaves the background as it
        // was.
        if (!document::storeTerminatedText(m_collage.BgTextureFile, path)) {
            app::prompter().message(this, app::BoxKind::Error, QString::fromUtf8(texts::kTexturePathTooLong));
            return;
        }
        background.CurrentTexture = path;
        // A texture resets stretching and centring and sets BackgroundKind to 1.
        m_collage.BgStretch = 0;
        m_collage.BgCenter = 0;
        background.BackgroundKind = 1;
        document::markModified(m_collage);
    }
    afterBackgroundChange();
}

void TfrmPalette::afterBackgroundChange()
{
    PaintBackground(m_collage, m_window);
    // Same marking and rendering as in btnApplyClick, without the rotation check.
    if (hasLiveObjects(m_collage)) {
        document::MarkToRefreshAllOnScreenObjects(m_collage,
                                                  document::shownViewport(m_collage, m_window.View));
        pipeline::RenderAllMarkedPhotos(m_collage, m_host);
    }
    repaintCanvas();
}

void TfrmPalette::repaintCanvas()
{
    PaintBackground(m_collage, m_window);
    pipeline::RenderAllMarkedPhotos(m_collage, m_host);
    document::requestFullRepaint(m_requests);
    // Each change the palette made is one step.
    app::CommandScope step(texts::kStepBackground);
}

void TfrmPalette::showColours(Colour colour, Colour endColour)
{
    // Only the boxes and the settings memory are updated; the collage fields are left alone.
    setBox(m_color, colour, document::texts::kBgColourHint);
    setBox(m_endColor, endColour, document::texts::kEndColourHint);
    m_memory.color = colour;
    m_memory.foregroundColor = endColour;
}

void TfrmPalette::selectTexture(const std::string& path)
{
    // The search starts at row 1 to skip "No Pattern" and ignores case. With no match the list and
    // memory are left unchanged.
    for (int row = 1; row < m_textures->count(); ++row) {
        const std::string item = m_textures->item(row)->data(Qt::UserRole).toString().toStdString();
        if (app::equalsIgnoringCase(item, path)) {
            m_textures->setCurrentRow(row);
            m_memory.textureIndex = row;
            return;
        }
    }
}

void TfrmPalette::restoreBackground(const document::RestoredBackground& restored)
{
    if (restored.texture) {
        // Row 0 is selected first, so a texture that the list does not hold leaves "No Pattern"
        // selected.
        m_textures->setCurrentRow(0);
        selectTexture(restored.textureFile);
    } else {
        m_fillType->setCurrentIndex(std::clamp(restored.fillType, 0, m_fillType->count() - 1));
        showGradientControls(restored.fillType >= 1);
        // The memory keeps the unclamped fill type, while the combo box shows the clamped one.
        m_memory.fillType = restored.fillType;
    }
    showColours(restored.colour, restored.endColour);
}

void TfrmPalette::resetBackground()
{
    // Because setCurrentIndex does not emit activated, resetting the controls does not write to
    // the collage.
    m_fillType->setCurrentIndex(0);
    showGradientControls(false);
    showColours(document::kWhite, document::kWhite);
    m_textures->setCurrentRow(0);
    m_themes->setCurrentRow(0);
    m_memory.fillType = 0;
    m_memory.textureIndex = 0;
}

void TfrmPalette::itemDrawFailed(QListWidget* list, int row)
{
    // The box and the removal wait until the paint that found the fault is
    // over; each failing item is reported once.
    QPointer<QListWidget> guarded(list);
    // QPointer becomes null if the list is deleted before the deferred call runs.
    QListWidgetItem* item = list->item(row);
    // UserRole + 1 marks an item as already reported, so repeated paints of the same failing item
    // return here.
    if (!item || item->data(Qt::UserRole + 1).toBool())
        return;
    item->setData(Qt::UserRole + 1, true);
    // A zero-delay single shot runs on the event loop after the current paint. Using this as
    // context drops the call if the palette is gone.
    QTimer::singleShot(0, this, [this, guarded, item] {
        if (!guarded)
            return;
        // The row is looked up again because rows may have moved, and -1 means the item has
        // already left the list.
        const int current = guarded->row(item);
        if (current < 0)
            return;
        app::prompter().message(this, app::BoxKind::Error, QString::fromUtf8(texts::kTextureDrawItemFailed));
        // takeItem detaches the item and delete frees it.
        delete guarded->takeItem(guarded->row(item));
    });
}

} // namespace quiltara::canvas
