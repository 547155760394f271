// The tool panel at the left: its picture, the collapse button and the five
// picture buttons.
#include "app/tool_panel.h"

#include "app/button_icons.h"
#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "base/folders.h"
#include "dialogs/canvas/palette_window.h"
#include "ui/command_boundary.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

namespace quiltara::app {
namespace {

// Height of the panel's paint surface; its width follows the panel through setPanelWidth.
constexpr int kPanelPictureHeight = 500;
constexpr int kPictureButtonSize = 48;
// The cards of the panel picture around each button (left, top, width,
// height relative to the button's position) and their corner radius.
constexpr QRect kCardAround(-77, -6, 129, 61);
// The card is offset from the button's top-left corner. For example, the photo button at (83, 74)
// gets a card at (6, 68) that is 129 x 61.
constexpr qreal kCardRadius = 8.0;

} // namespace

PaintBoxTools::PaintBoxTools(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBoxTools"));
    setCursor(Qt::ArrowCursor);
    resize(ScrollBoxTools::kOpenWidth, kPanelPictureHeight);
}

// The picture is loaded from the program folder on every paint. If it is missing, onPictureMissing
// is called at most once for the widget's lifetime, guarded by m_reported.
void PaintBoxTools::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Button));
    // The surface is as wide as the panel (ScrollBoxTools::setPanelWidth); a
    // collapsed strip shows no picture.
    if (width() <= ScrollBoxTools::kPictureWidthThreshold)
        return;
    const QImage picture(QString::fromStdString(programPath(kToolPanelPicture)), "BMP");
    if (!picture.isNull()) {
        painter.drawImage(0, 0, picture);
        return;
    }
    if (!m_reported && onPictureMissing) {
        m_reported = true;
        onPictureMissing();
    }
}

PanelCard::PanelCard(QAction* action, const QRect& area, QWidget* parent) : QWidget(parent), m_action(action)
{
    // The card's name is the action's name with its last six characters, "Action", dropped and
    // "Card" added; "sbPhotoAction" becomes "sbPhotoCard".
    setObjectName(action->objectName().chopped(int(qstrlen("Action"))) + QStringLiteral("Card"));
    setGeometry(area);
    setCursor(Qt::ArrowCursor);
    setToolTip(action->toolTip());
    // The card repaints on any change to the action, so its faded look follows the enabled state
    // and its tooltip follows the action's.
    connect(action, &QAction::changed, this, [this] {
        setToolTip(m_action->toolTip());
        update();
    });
}

void PanelCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A disabled card gets a wash of the window colour at alpha 170 and no hover outline.
    if (!m_action->isEnabled()) {
        // The label fades as the button's picture does.
        QColor wash = palette().color(QPalette::Window);
        wash.setAlpha(170);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(card, kCardRadius, kCardRadius);
        return;
    }
    if (m_hovered) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card, kCardRadius, kCardRadius);
    }
}

void PanelCard::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the card; a press with another button clears it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PanelCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release inside the card. Dragging off before releasing
    // cancels it, as does a disabled action.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && m_action->isEnabled())
        m_action->trigger();
}

void PanelCard::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void PanelCard::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

// Neither scroll bar is shown, and the paint surface keeps the size setPanelWidth gives it instead
// of following the viewport.
ScrollBoxTools::ScrollBoxTools(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBoxTools"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar would cover the picture buttons at the panel's right
    // edge: a low window scrolls the panel with the wheel instead.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setCursor(Qt::ArrowCursor);
    m_paintBox = new PaintBoxTools(this);
    setWidget(m_paintBox);
    setPanelWidth(kOpenWidth);
}

// The scroll area and its surface take the same width, and the surface keeps its height. The
// repaint lets paintEvent apply the collapsed-strip rule at once.
void ScrollBoxTools::setPanelWidth(int width)
{
    setFixedWidth(width);
    m_paintBox->resize(width, m_paintBox->height());
    m_paintBox->update();
}

// Each of the five picture buttons gets an action owned by the window, a card behind it and a tool
// button above it, all on the panel's surface. The pointers are written into the MainCommands
// fields the table points at.
void TfrmMain::buildToolPanel()
{
    MainCommands& c = m_commands;
    QWidget* surface = m_scrollBoxTools->paintBox();
    m_scrollBoxTools->paintBox()->onPictureMissing = [this] { toolPanelPictureMissing(); };

    // button and action point at the MainCommands fields this loop fills in.
    struct PanelButton {
        QToolButton** button;
        QAction** action;
        const char* name;
        const char* hint;
        const char* picture;
        QPoint position;
    };
    const PanelButton buttons[] = {
        {&c.sbPhoto, &c.sbPhotoAction, "sbPhoto", "Add Photo To Collage", "panel_photo", {83, 74}},
        {&c.sbText, &c.sbTextAction, "sbText", "Add Text To Collage", "panel_text", {83, 168}},
        {&c.sbPalette, &c.sbPaletteAction, "sbPalette", "Backgrounds and Colors", "panel_palette", {83, 265}},
        {&c.sbAutoCollage,
         &c.sbAutoCollageAction,
         "sbAutoCollage",
         "Automatic Collage",
         "panel_auto",
         {83, 353}},
        {&c.sbFullScreen,
         &c.sbFullScreenAction,
         "sbFullScreen",
         "Preview Collage in Full Screen Mode",
         "panel_fullscreen",
         {83, 440}},
    };
    for (const PanelButton& b : buttons) {
        auto* action = new QAction(buttonIcon(b.picture), QString::fromUtf8(b.hint), this);
        action->setObjectName(QString::fromUtf8(b.name) + QStringLiteral("Action"));
        action->setToolTip(QString::fromUtf8(b.hint));
        // The card first, so the button stands above it.
        new PanelCard(action, kCardAround.translated(b.position), surface);
        auto* button = new QToolButton(surface);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        // A 40 x 40 icon inside the 48 x 48 button.
        button->setIconSize(QSize(kPictureButtonSize - 8, kPictureButtonSize - 8));
        button->setGeometry(QRect(b.position, QSize(kPictureButtonSize, kPictureButtonSize)));
        button->setCursor(Qt::ArrowCursor);
        *b.button = button;
        *b.action = action;
    }

    c.sbToolbarAction = new QAction(buttonIcon("shrink"), QString::fromUtf8(texts::kHidePanel), this);
    c.sbToolbarAction->setObjectName(QStringLiteral("sbToolbarAction"));
    c.sbToolbar = new QToolButton(surface);
    c.sbToolbar->setObjectName(QStringLiteral("sbToolbar"));
    c.sbToolbar->setDefaultAction(c.sbToolbarAction);
    c.sbToolbar->setAutoRaise(true);
    c.sbToolbar->setIconSize(QSize(12, 14));
    // The collapse button sits at (124, 8) while the panel is open; setToolPanelOpen moves it to x
    // 0 when collapsed.
    c.sbToolbar->setGeometry(124, 8, 14, 16);
    c.sbToolbar->setCursor(Qt::ArrowCursor);
}

void TfrmMain::setToolPanelOpen(bool open)
{
    MainCommands& c = m_commands;
    // Sets the width, then moves the collapse button and swaps its icon and hint, so the button's
    // x always matches the width last chosen.
    m_scrollBoxTools->setPanelWidth(open ? ScrollBoxTools::kOpenWidth : ScrollBoxTools::kCollapsedWidth);
    c.sbToolbar->move(open ? 124 : 0, 8);
    c.sbToolbarAction->setIcon(buttonIcon(open ? "shrink" : "expand"));
    const QString hint = QString::fromUtf8(open ? texts::kHidePanel : texts::kExpandPanel);
    c.sbToolbarAction->setText(hint);
    c.sbToolbarAction->setToolTip(hint);
}

void TfrmMain::toggleToolPanel()
{
    // The same text names the command and fills its failure box.
    runCommand(this, texts::kErrorWithToolbar, QString::fromUtf8(texts::kErrorWithToolbar), [&] {
        // The open state is kept nowhere else: setToolPanelOpen sets the button's x to 124 or 0,
        // and this comparison reads which one was last applied.
        const bool collapsed = m_commands.sbToolbar->x() <= ScrollBoxTools::kPictureWidthThreshold;
        setToolPanelOpen(collapsed);
        requestCanvasRepaint();
    });
}

void TfrmMain::sbToolbarClick()
{
    toggleToolPanel();
}

void TfrmMain::menuShowToolPanelClick()
{
    // The item is checkable: Qt has already toggled its check mark; the
    // panel follows the button's rule, not the mark.
    toggleToolPanel();
}

void TfrmMain::sbPaletteClick()
{
    // Without a palette window the click does nothing.
    if (!m_paletteWindow)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to a width of 1024 when there is no primary screen.
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    // Places the window at the screen's right edge, below the menu. For example, a 1920-wide
    // screen, a 300-wide window, border plus frame of 8 and a scroll bar of 17 give a left edge of
    // 1595.
    const int left = screenWidth - m_paletteWindow->width() - (m_metrics.borderWidth + m_metrics.frameWidth) -
                     m_metrics.scrollBarHeight;
    m_paletteWindow->move(left, m_metrics.menuHeight);
    m_paletteWindow->show();
    m_paletteWindow->raise();
}

void TfrmMain::toolPanelPictureMissing()
{
    // Reported from the panel's paint: show the box once painting is over.
    QTimer::singleShot(0, this, [this] {
        prompter().message(this, BoxKind::Error, QString::fromUtf8(texts::kWrongDirectory));
        close();
    });
}

} // namespace quiltara::app
