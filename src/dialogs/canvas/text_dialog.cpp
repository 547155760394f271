/*
 * Edits one TextSettings record for a text object: font attributes, colours, effects on six tabs
 * (shadow, halo, background, texture, gradient, rotation), alignment and the text itself. On each
 * show, loadControls fills the controls from the settings; m_showing makes changed() ignore the
 * signals this raises. A user edit calls changed(), which stamps the time, sets m_changed and
 * disables OK. The timer fires first after 1 ms and then every second. When a change is waiting,
 * preview reads the controls back into the settings, measures and draws the text block into the
 * preview label, and enables OK if that succeeds. The colour dialog's 16 custom colours are read
 * from and written back to the settings file.
 */
#include "dialogs/canvas/text_dialog.h"

#include "base/action_log.h"
#include "base/settings_file.h"
#include "compose/bitmap_image.h"
#include "compose/text_drawing.h"
#include "compose/text_object.h"
#include "document/document_error.h"
#include "imaging/picture_decoder.h"
#include "pipeline/text_block.h"
#include "ui/command_boundary.h"
#include "ui/dialog_support.h"
#include "ui/prompter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>

namespace quiltara::canvas {

namespace {

constexpr const char* kCaption = "Text Edit Box";
constexpr const char* kPreviewFailed = "textTimer1() failed";
constexpr const char* kGridFailed = "DrawGridTextures() failed";
constexpr const char* kCustomColourSection = "TextWindow";
constexpr const char* kCustomColourPrefix = "Custom Color ";
constexpr int kTextureCell = 40;

// Sizes offered in the size list; the editable field also accepts other digit strings, which
// readControls checks.
const std::array<int, 25> kFontSizes{8,  9,  10, 11, 12, 14, 16, 18, 20,  24,  28,  32, 36,
                                     40, 44, 48, 52, 54, 60, 72, 90, 120, 140, 180, 220};
// The order sets the row indices 0 to 4 that loadControls and readControls map to anti-alias,
// bold, italic, underline and outline.
const std::array<const char*, 5> kAttributeItems{"Anti-Alias", "Bold", "Italic", "Underline", "Outline"};

QString qText(const std::string& text)
{
    // Decodes exactly size() bytes of the std::string as UTF-8.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Digits, "." and Backspace: what the numeric edits accept as typed.
QValidator* numericValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), parent);
}

QLineEdit* numericEdit(const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setValidator(numericValidator(edit));
    edit->setFixedWidth(44);
    return edit;
}

// An up-down pair beside an edit: steps its number within low ... high
// (wrapping around when asked).
QWidget* withUpDown(QLineEdit* edit, int low, int high, int step, bool wrap, QToolButton** upOut = nullptr,
                    QToolButton** downOut = nullptr)
{
    auto* box = new QWidget(edit->parentWidget());
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit);
    auto* up = new QToolButton(box);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(box);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down})
        b->setFixedSize(16, 11);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    layout->addLayout(arrows);
    // Reads the edit's number truncated to int (unparsable text counts as 0) and adds the step.
    // With wrapping over 0..359 by 5, 355 + 5 = 360 maps to 0, and 0 - 5 = -5 maps to ((-5 % 360)
    // + 360) % 360 = 355. Without wrapping the value is clamped to low..high.
    const auto stepBy = [=](int delta) {
        bool ok = false;
        int value = static_cast<int>(edit->text().toDouble(&ok)) + delta;
        if (wrap) {
            const int span = high - low + 1;
            value = low + ((value - low) % span + span) % span;
        } else {
            value = std::clamp(value, low, high);
        }
        edit->setText(QString::number(value));
        // Emitting editingFinished runs the edit's own validation handler, as if the user had
        // typed the value.
        emit edit->editingFinished();
    };
    // The edit is the connection context, so the steppers stop when the edit is destroyed.
    QObject::connect(up, &QToolButton::clicked, edit, [=] { stepBy(step); });
    QObject::connect(down, &QToolButton::clicked, edit, [=] { stepBy(-step); });
    if (upOut)
        *upOut = up;
    if (downOut)
        *downOut = down;
    return box;
}

QGridLayout* pageGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return grid;
}

} // namespace

TfrmText::TfrmText(QWidget* parent, document::TextSettings& settings,
                   const std::vector<std::string>& textTextures, std::string settingsPath)
    : QDialog(parent), m_settings(settings), m_textTextures(textTextures),
      m_settingsPath(std::move(settingsPath))
{
    setObjectName(QStringLiteral("frmText"));
    setWindowTitle(QString::fromUtf8(kCaption));
    // Only the system menu among the title-bar icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    build();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The custom colours of the colour dialog, kept in collage.cfg.
    const auto colours = app::ReadCustomColours(m_settingsPath, kCustomColourSection, kCustomColourPrefix);
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, compose::qColour(colours[static_cast<std::size_t>(i)]));
}

TfrmText::~TfrmText() = default;

void TfrmText::build()
{
    auto* top = new QHBoxLayout;
    auto* attributesGroup = new QGroupBox(QStringLiteral("Font Attributes"), this);
    auto* attributesLayout = new QVBoxLayout(attributesGroup);
    m_attributes = new QListWidget(attributesGroup);
    m_attributes->setObjectName(QStringLiteral("clbAttributes"));
    for (const char* item : kAttributeItems) {
        auto* entry = new QListWidgetItem(QString::fromUtf8(item), m_attributes);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    m_attributes->setFixedSize(110, 96);
    attributesLayout->addWidget(m_attributes);
    // itemChanged fires when an attribute's check box is toggled.
    connect(m_attributes, &QListWidget::itemChanged, this, [this] { changed(); });
    top->addWidget(attributesGroup);

    auto* fontGrid = new QGridLayout;
    fontGrid->addWidget(new QLabel(QStringLiteral("Font"), this), 0, 0);
    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("cbFont"));
    m_font->setCurrentIndex(0);
    fontGrid->addWidget(m_font, 0, 1, 1, 3);
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this] { changed(); });
    fontGrid->addWidget(new QLabel(QStringLiteral("Font Size"), this), 1, 0);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("cbSize"));
    m_size->setEditable(true);
    for (int size : kFontSizes)
        m_size->addItem(QString::number(size));
    // The size field accepts digits only, so fractions and signs cannot be typed.
    m_size->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_size));
    connect(m_size, &QComboBox::currentTextChanged, this, [this] { changed(); });
    fontGrid->addWidget(m_size, 1, 1);
    // colourBox binds the button to the member colour by reference, so pickColour writes straight
    // into m_fontColour and the others.
    m_fontColourBox = colourBox(QStringLiteral("Font Color"), m_fontColour);
    m_outlineColourBox = colourBox(QStringLiteral("Outline Color"), m_outlineColour);
    fontGrid->addWidget(new QLabel(QStringLiteral("Font Color"), this), 2, 0);
    fontGrid->addWidget(m_fontColourBox, 2, 1);
    fontGrid->addWidget(new QLabel(QStringLiteral("Outline Color"), this), 2, 2);
    fontGrid->addWidget(m_outlineColourBox, 2, 3);
    top->addLayout(fontGrid);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildShadowPage(), QStringLiteral("Drop Shadow"));
    m_pages->addTab(buildHaloPage(), QStringLiteral("Halo"));
    m_pages->addTab(buildBackgroundPage(), QStringLiteral("Background"));
    m_pages->addTab(buildTexturePage(), QStringLiteral("Texture"));
    m_pages->addTab(buildGradientPage(), QStringLiteral("Gradient"));
    m_pages->addTab(buildRotationPage(), QStringLiteral("Rotation"));

    auto* alignment = new QHBoxLayout;
    const std::array<const char*, 3> hints{"Left Justify Alignment", "Full Justify Alignment",
                                           "Right Justify Alignment"};
    const std::array<const char*, 3> marks{"\u2190", "\u2194", "\u2192"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(marks[static_cast<std::size_t>(i)]));
        button->setToolTip(QString::fromUtf8(hints[static_cast<std::size_t>(i)]));
        button->setCheckable(true);
        // Auto-exclusive buttons uncheck each other; the clicked index i is stored as
        // TextAlignment (0 left, 1 full, 2 right).
        button->setAutoExclusive(true);
        connect(button, &QToolButton::clicked, this, [this, i] {
            m_settings.TextAlignment = i;
            changed();
        });
        alignment->addWidget(button);
        m_alignment[static_cast<std::size_t>(i)] = button;
    }
    alignment->addStretch();

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setFixedHeight(90);
    // The filter notes key presses in the text box as typing; see eventFilter.
    m_memo->installEventFilter(this);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_memo->toPlainText();
        // Over-long text is cut to kMaxTextCharacters. setPlainText raises textChanged again, and
        // that nested call finds the text within the limit.
        if (text.size() > kMaxTextCharacters) {
            m_memo->setPlainText(text.left(kMaxTextCharacters));
            m_memo->moveCursor(QTextCursor::End);
        }
        changed();
    });

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("PaintBoxPreview"));
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(m_ok, &QPushButton::clicked, this, &TfrmText::okClicked);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The timer is stopped before reject, so no preview runs after the dialog closes.
        m_timer->stop();
        reject();
    });
    connect(help, &QPushButton::clicked, this, [] { document::openHelpPage("TextDialog"); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pages);
    layout->addLayout(alignment);
    layout->addWidget(m_memo);
    layout->addWidget(m_preview);
    layout->addWidget(buttons);
}

QWidget* TfrmText::buildShadowPage()
{
    auto* page = new QWidget(this);
    QGridLayout* grid = pageGrid(page);
    m_shadow = new QCheckBox(QStringLiteral("Enable Shadow"), page);
    grid->addWidget(m_shadow, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Drop Shadow Depth"), page), 1, 0);
    m_shadowDepth = numericEdit(QStringLiteral("edShadowDepth"), 2, page);
    // The stepper clamps to 1..10, but a typed depth is checked against 1..20 below.
    grid->addWidget(withUpDown(m_shadowDepth, 1, 10, 1, false), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Shadow Intensity"), page), 2, 0);
    m_intensity = numericEdit(QStringLiteral("edShadowIntensity"), 2, page);
    grid->addWidget(withUpDown(m_intensity, 1, 10, 1, false), 2, 1);
    m_intensitySample = new QLabel(page);
    m_intensitySample->setObjectName(QStringLiteral("pnlIntensity"));
    m_intensitySample->setFixedSize(24, 18);
    m_intensitySample->setAutoFillBackground(true);
    grid->addWidget(m_intensitySample, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("1=DARK  5=MEDIUM  10=LIGHT"), page), 3, 0, 1, 3);
    // Shadow and halo exclude each other: checking one unchecks the other, and setChecked does not
    // emit clicked, so no loop follows.
    connect(m_shadow, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_halo->setChecked(false);
        changed();
    });
    connect(m_shadowDepth, &QLineEdit::editingFinished, this, [this] {
        // editValue gives 5 for text outside the range rather than the nearest end: "12" stays 12,
        // while "0", "25" and "" all become 5.
        m_shadowDepth->setText(QString::number(editValue(m_shadowDepth->text(), 1, 20)));
        changed();
    });
    connect(m_intensity, &QLineEdit::editingFinished, this, [this] {
        m_intensity->setText(QString::number(editValue(m_intensity->text(), 1, 10)));
        // The grey sample follows the corrected intensity.
        showIntensitySample();
        changed();
    });
    return page;
}

QWidget* TfrmText::buildHaloPage()
{
    auto* page = new QWidget(this);
    QGridLayout* grid = pageGrid(page);
    m_halo = new QCheckBox(QStringLiteral("Enable Halo"), page);
    grid->addWidget(m_halo, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Halo Depth"), page), 1, 0);
    m_haloDepth = numericEdit(QStringLiteral("edHaloDepth"), 2, page);
    grid->addWidget(withUpDown(m_haloDepth, 1, 10, 1, false), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Halo Color"), page), 2, 0);
    m_haloColourBox = colourBox(QStringLiteral("Halo Color"), m_haloColour);
    grid->addWidget(m_haloColourBox, 2, 1);
    connect(m_halo, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_shadow->setChecked(false);
        changed();
    });
    connect(m_haloDepth, &QLineEdit::editingFinished, this, [this] {
        m_haloDepth->setText(QString::number(editValue(m_haloDepth->text(), 1, 10)));
        changed();
    });
    return page;
}

QWidget* TfrmText::buildBackgroundPage()
{
    auto* page = new QWidget(this);
    QGridLayout* grid = pageGrid(page);
    m_background = new QCheckBox(QStringLiteral("Enable Background"), page);
    grid->addWidget(m_background, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Bg Color"), page), 0, 2);
    m_bgColourBox = colourBox(QStringLiteral("Bg Color"), m_bgColour);
    grid->addWidget(m_bgColourBox, 0, 3);
    m_border = new QCheckBox(QStringLiteral("Rectangular Border"), page);
    grid->addWidget(m_border, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Border Color"), page), 1, 2);
    m_borderColourBox = colourBox(QStringLiteral("Border Color"), m_borderColour);
    grid->addWidget(m_borderColourBox, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Border Size"), page), 2, 0);
    m_borderSize = numericEdit(QStringLiteral("edBorderSize"), 2, page);
    grid->addWidget(withUpDown(m_borderSize, 1, 10, 1, false), 2, 1);
    for (QCheckBox* box : {m_background, m_border})
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
    // The border size is checked on each keystroke, and invalid text is replaced at once: typing
    // "1" then "2" gives "12", which is out of 1..10 and becomes 5; clearing the field also shows
    // 5; "3.5" becomes 3.
    connect(m_borderSize, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int value = editValue(text, 1, 10);
        if (QString::number(value) != text)
            m_borderSize->setText(QString::number(value));
        changed();
    });
    connect(m_borderSize, &QLineEdit::editingFinished, this, [this] { changed(); });
    return page;
}

QWidget* TfrmText::buildTexturePage()
{
    auto* page = new QWidget(this);
    QGridLayout* grid = pageGrid(page);
    m_texture = new QCheckBox(QStringLiteral("Enable"), page);
    grid->addWidget(m_texture, 0, 0);
    // One row with no columns yet; fillTextureGrid adds a 40-pixel column per texture.
    m_textureGrid = new QTableWidget(1, 0, page);
    m_textureGrid->setObjectName(QStringLiteral("DrawGridTextures"));
    m_textureGrid->horizontalHeader()->hide();
    m_textureGrid->verticalHeader()->hide();
    m_textureGrid->horizontalHeader()->setDefaultSectionSize(kTextureCell);
    m_textureGrid->verticalHeader()->setDefaultSectionSize(kTextureCell);
    m_textureGrid->setFixedHeight(kTextureCell + 22);
    m_textureGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_textureGrid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->addWidget(m_textureGrid, 1, 0, 1, 4);
    // Texture and gradient exclude each other, like shadow and halo.
    connect(m_texture, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_gradient->setChecked(false);
        changed();
    });
    // The clicked column is the texture index; selectTexture ignores columns outside the grid.
    connect(m_textureGrid, &QTableWidget::cellClicked, this, [this](int, int column) {
        selectTexture(column);
        changed();
    });
    return page;
}

QWidget* TfrmText::buildGradientPage()
{
    auto* page = new QWidget(this);
    QGridLayout* grid = pageGrid(page);
    m_gradient = new QCheckBox(QStringLiteral("Enable"), page);
    grid->addWidget(m_gradient, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Fill Direction"), page), 1, 0);
    m_direction = new QComboBox(page);
    m_direction->setObjectName(QStringLiteral("cbFillDirection"));
    // Index 0 is horizontal and 1 vertical, stored as TextGradientType by readControls.
    m_direction->addItems({QStringLiteral("Horizontal Gradient"), QStringLiteral("Vertical Gradient ")});
    grid->addWidget(m_direction, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Start Color"), page), 2, 0);
    m_startColourBox = colourBox(QStringLiteral("Start Color"), m_startColour);
    m_startColourBox->setToolTip(QStringLiteral("Background Color"));
    grid->addWidget(m_startColourBox, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("End Color"), page), 2, 2);
    m_endColourBox = colourBox(QStringLiteral("End Color"), m_endColour);
    m_endColourBox->setToolTip(QStringLiteral("Gradient Blend Color"));
    grid->addWidget(m_endColourBox, 2, 3);
    connect(m_gradient, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_texture->setChecked(false);
        changed();
    });
    connect(m_direction, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    return page;
}

QWidget* TfrmText::buildRotationPage()
{
    auto* page = new QWidget(this);
    QGridLayout* grid = pageGrid(page);
    m_dial = new QLabel(page);
    m_dial->setObjectName(QStringLiteral("imgDial"));
    m_dial->setFixedSize(kDialSide, kDialSide);
    grid->addWidget(m_dial, 0, 0, 2, 1);
    m_angle = numericEdit(QStringLiteral("edAngle"), 4, page);
    m_angle->installEventFilter(this);
    // The angle steppers wrap around 0..359 in steps of 5 and are kept in members.
    grid->addWidget(withUpDown(m_angle, 0, 359, 5, true, &m_angleUp, &m_angleDown), 0, 1);
    auto* reset = new QPushButton(QStringLiteral("&Reset"), page);
    reset->setObjectName(QStringLiteral("btnResetAngle"));
    grid->addWidget(reset, 1, 1);
    connect(reset, &QPushButton::clicked, this, [this] { setAngle(0, true); });
    // Text that is not a number is logged and sets the angle to 0 without changing the edit.
    // Values below 0 or above 360 set 0 and show it. Anything else is truncated, e.g. 45.7 gives
    // 45, and 360 is kept as it is.
    connect(m_angle, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const double value = m_angle->text().toDouble(&ok);
        if (!ok) {
            app::LogError("'" + m_angle->text().toStdString() + "' is not a valid angle", "edAngleChange");
            setAngle(0, false);
            return;
        }
        if (value < 0 || value > 360) {
            setAngle(0, true);
            return;
        }
        setAngle(static_cast<int>(value), false);
    });
    return page;
}

QToolButton* TfrmText::colourBox(const QString& caption, document::Colour& colour)
{
    auto* box = new QToolButton(this);
    box->setObjectName(caption);
    box->setFixedSize(36, 20);
    // The captured reference is to a member of this dialog, so it stays valid for the button's
    // life.
    connect(box, &QToolButton::clicked, this, [this, box, &colour] { pickColour(box, colour); });
    return box;
}

void TfrmText::paintColourBox(QToolButton* box, document::Colour colour)
{
    QPixmap swatch(30, 14);
    swatch.fill(compose::qColour(colour));
    box->setIcon(QIcon(swatch));
    box->setIconSize(swatch.size());
}

void TfrmText::pickColour(QToolButton* box, document::Colour& colour)
{
    const std::optional<QColor> chosen = app::prompter().colour(this, compose::qColour(colour));
    if (!chosen)
        return;
    // The colour is packed with red in the low byte, then green, then blue: QColor(255, 128, 0)
    // gives 0x0080FF.
    colour = static_cast<document::Colour>(chosen->red() | chosen->green() << 8 | chosen->blue() << 16);
    paintColourBox(box, colour);
    // All 16 custom slots are written back after each pick, since the colour dialog may have
    // changed any of them.
    std::array<document::Colour, 16> custom{};
    for (int i = 0; i < 16; ++i) {
        const QColor c = QColorDialog::customColor(i);
        custom[static_cast<std::size_t>(i)] =
            static_cast<document::Colour>(c.red() | c.green() << 8 | c.blue() << 16);
    }
    app::WriteCustomColours(m_settingsPath, kCustomColourSection, custom, kCustomColourPrefix);
    changed();
}

void TfrmText::changed()
{
    // Signals raised while loadControls fills the controls are not treated as user changes.
    if (m_showing)
        return;
    m_lastChange.start();
    m_changed = true;
    // OK stays disabled until a preview of the current controls succeeds.
    m_ok->setEnabled(false);
}

bool TfrmText::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (watched == m_memo) {
            // Any key in the text box counts as typing, which holds the preview back until a
            // second has passed since the last key.
            m_typed = true;
            changed();
        } else if (watched == m_angle) {
            bool ok = false;
            const double value = m_angle->text().toDouble(&ok);
            // Before a key reaches the angle edit, text already outside 0..359 (including 360) is
            // reset to "0".
            if (ok && (value < 0 || value >= 360))
                m_angle->setText(QStringLiteral("0"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TfrmText::editValue(const QString& text, int low, int high)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Out-of-range or unparsable text yields 5 rather than a clamped value: editValue("0", 1, 10)
    // is 5, and "7.9" gives 7.
    if (!ok || value < low || value > high)
        return 5;
    return static_cast<int>(value);
}

QPoint TfrmText::dialEnd(int angle, int w, int h)
{
    // Angles turn counter-clockwise from three o'clock, with y growing downward on screen. With w
    // = h = 64, the centre is 32 and the radius is (64 - 4) / 2 = 30; angle 180 gives phi = pi and
    // the end point (2, 32).
    const double phi = (angle == 0 || angle == 360) ? 0.0 : 2 * std::numbers::pi * (360 - angle) / 360;
    const int cx = w / 2;
    const int cy = h / 2;
    return {cx + static_cast<int>(std::floor(std::cos(phi) * ((w - 4) / 2))),
            cy + static_cast<int>(std::floor(std::sin(phi) * ((h - 4) / 2)))};
}

void TfrmText::drawDial()
{
    // The dial is redrawn from scratch: a button-coloured square, a circle, a line from the centre
    // to the end point and a yellow dot at the end.
    QImage dial(kDialSide, kDialSide, QImage::Format_RGB32);
    dial.fill(palette().color(QPalette::Button));
    QPainter painter(&dial);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QRect(1, 1, kDialSide - 2, kDialSide - 2));
    const QPoint end = dialEnd(m_settings.TextRotationAngle, kDialSide, kDialSide);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPoint(kDialSide / 2, kDialSide / 2), end);
    painter.setBrush(Qt::yellow);
    painter.drawEllipse(end, 2, 2);
    painter.end();
    m_dial->setPixmap(QPixmap::fromImage(dial));
}

QImage TfrmText::dialImage() const
{
    return m_dial->pixmap().toImage();
}

void TfrmText::setAngle(int angle, bool showInEdit)
{
    // The angle goes into the settings at once; readControls does not read the angle edit.
    m_settings.TextRotationAngle = angle;
    if (showInEdit)
        m_angle->setText(QString::number(angle));
    drawDial();
    changed();
}

void TfrmText::showIntensitySample()
{
    // Grey level is 25 times the intensity, so 1 gives 25 (dark) and 10 gives 250 (light).
    const int grey = 25 * editValue(m_intensity->text(), 1, 10);
    QPalette p = m_intensitySample->palette();
    p.setColor(QPalette::Window, QColor(grey, grey, grey));
    m_intensitySample->setPalette(p);
}

void TfrmText::fillTextureGrid()
{
    try {
        // Each texture is decoded and drawn at the top left of a white 40 by 40 cell, so a larger
        // picture is cut at the cell's edge.
        m_textureGrid->setColumnCount(static_cast<int>(m_textTextures.size()));
        for (int column = 0; column < m_textureGrid->columnCount(); ++column) {
            imaging::Bitmap picture;
            imaging::decodePictureFile(compose::textTextureFile(column, m_textTextures), imaging::decodeAs(4),
                                       picture);
            QImage cell(kTextureCell, kTextureCell, QImage::Format_RGB32);
            cell.fill(Qt::white);
            QPainter painter(&cell);
            painter.drawImage(0, 0, compose::imageOf(picture));
            painter.end();
            auto* label = new QLabel;
            label->setPixmap(QPixmap::fromImage(cell));
            m_textureGrid->setCellWidget(0, column, label);
        }
    }
    catch (const std::exception& e) {
        // The first failure ends the loop: the columns after it keep no picture, and the error is
        // logged and shown.
        app::LogError(e, kGridFailed);
        app::prompter().message(this, app::BoxKind::Error, QString::fromUtf8(kGridFailed));
    }
}

void TfrmText::selectTexture(int column)
{
    // An out-of-range index leaves the stored texture index and the highlight as they were.
    if (column < 0 || column >= m_textureGrid->columnCount())
        return;
    m_settings.TextTextureIndex = column;
    for (int c = 0; c < m_textureGrid->columnCount(); ++c)
        if (QWidget* cell = m_textureGrid->cellWidget(0, c))
            cell->setStyleSheet(c == column ? QStringLiteral("border: 3px solid #FF0000;") : QString());
}

void TfrmText::showEvent(QShowEvent* event)
{
    // The controls are reloaded on every show, so the dialog always starts from the current
    // settings.
    loadControls();
    QDialog::showEvent(event);
}

void TfrmText::loadControls()
{
    m_showing = true;
    const document::TextSettings& s = m_settings;
    // A trailing newline is dropped: "a\nb\n" shows as "a\nb". textOfMemo adds "\n" after each
    // line again, so the text round-trips.
    QStringList lines = qText(s.TextLine).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    m_preview->setPixmap(QPixmap());
    const std::array<bool, 5> checked{s.TextAntiAlias != 0, s.TextBold != 0, s.TextItalic != 0,
                                      s.TextUnderline != 0, s.TextOutline != 0};
    for (int i = 0; i < 5; ++i)
        m_attributes->item(i)->setCheckState(checked[static_cast<std::size_t>(i)] ? Qt::Checked
                                                                                  : Qt::Unchecked);
    if (!s.TextFontName.empty())
        m_font->setCurrentFont(QFont(qText(s.TextFontName)));
    m_size->setCurrentText(QString::number(s.TextSize));
    m_fontColour = s.TextColor;
    m_outlineColour = s.TextOutlineColor;
    m_haloColour = s.TextHaloColor;
    m_bgColour = s.TextBgColor;
    m_borderColour = s.TextBgOutlineColor;
    m_startColour = s.TextGradientStartColor;
    m_endColour = s.TextGradientEndColor;
    paintColourBox(m_fontColourBox, m_fontColour);
    paintColourBox(m_outlineColourBox, m_outlineColour);
    paintColourBox(m_haloColourBox, m_haloColour);
    paintColourBox(m_bgColourBox, m_bgColour);
    paintColourBox(m_borderColourBox, m_borderColour);
    paintColourBox(m_startColourBox, m_startColour);
    paintColourBox(m_endColourBox, m_endColour);
    m_shadow->setChecked(s.TextDropShadow);
    // The halo shows as checked only when the shadow is off, and the gradient only when the
    // texture is off, matching the exclusive check boxes.
    m_halo->setChecked(s.TextHalo && !s.TextDropShadow);
    m_background->setChecked(s.TextBackground);
    m_border->setChecked(s.TextBorder);
    m_texture->setChecked(s.TextEnableTexture);
    m_gradient->setChecked(s.TextGradient && !s.TextEnableTexture);
    m_direction->setCurrentIndex(s.TextGradientType == 0 ? 0 : 1);
    // A depth or border width of 0 shows (and is kept) as 1.
    m_settings.TextShadowDepth = std::max<std::uint8_t>(s.TextShadowDepth, 1);
    m_settings.TextHaloDepth = std::max<std::uint8_t>(s.TextHaloDepth, 1);
    m_settings.TextBorderWidth = std::max<std::uint8_t>(s.TextBorderWidth, 1);
    m_shadowDepth->setText(QString::number(s.TextShadowDepth));
    m_haloDepth->setText(QString::number(s.TextHaloDepth));
    m_borderSize->setText(QString::number(s.TextBorderWidth));
    // The stored intensity is 25 times the level shown, so 125 shows as 5.
    m_intensity->setText(QString::number(s.TextShadowIntensity / 25));
    showIntensitySample();
    m_angle->setText(QString::number(s.TextRotationAngle));
    drawDial();
    const int alignment = std::clamp(s.TextAlignment, 0, 2);
    m_alignment[static_cast<std::size_t>(alignment)]->setChecked(true);
    // The grid is rebuilt only when its column count differs from the number of textures, which
    // avoids decoding every picture on each show.
    if (m_textureGrid->columnCount() != static_cast<int>(m_textTextures.size()))
        fillTextureGrid();
    selectTexture(s.TextTextureIndex);
    // Opens the tab of the first enabled effect, in the order gradient, texture, halo, shadow,
    // background; with none enabled, the tab is left as it was.
    if (s.TextGradient)
        m_pages->setCurrentIndex(4);
    else if (s.TextEnableTexture)
        m_pages->setCurrentIndex(3);
    else if (s.TextHalo)
        m_pages->setCurrentIndex(1);
    else if (s.TextDropShadow)
        m_pages->setCurrentIndex(0);
    else if (s.TextBackground)
        m_pages->setCurrentIndex(2);
    // The first preview on the first tick.
    m_typed = false;
    m_changed = true;
    m_lastChange.start();
    m_ok->setEnabled(false);
    // A 1 ms interval makes the first preview come right after the show; Timer1Timer then sets the
    // interval to one second.
    m_timer->start(1);
    m_showing = false;
}

void TfrmText::closeWithOk()
{
    m_timer->stop();
    accept();
}

std::string TfrmText::textOfMemo() const
{
    // Each line is followed by "\n", and an empty text box gives an empty string.
    std::string text;
    const QString plain = m_memo->toPlainText();
    if (plain.isEmpty())
        return text;
    for (const QString& line : plain.split(QLatin1Char('\n')))
        text += line.toStdString() + "\n";
    return text;
}

void TfrmText::readControls()
{
    document::TextSettings& s = m_settings;
    s.TextLine = textOfMemo();
    s.TextSize = m_size->currentText().toInt();
    // An empty or non-positive size throws; preview catches it and shows the message.
    if (m_size->currentText().isEmpty() || s.TextSize <= 0)
        throw std::invalid_argument("'" + m_size->currentText().toStdString() + "' is not a valid font size");
    s.TextSize = document::clampedTextSize(s.TextSize);
    s.TextFontName = m_font->currentFont().family().toStdString();
    const auto checked = [this](int i) -> document::Flag {
        return m_attributes->item(i)->checkState() == Qt::Checked ? 1 : 0;
    };
    s.TextAntiAlias = checked(0);
    s.TextBold = checked(1);
    s.TextItalic = checked(2);
    s.TextUnderline = checked(3);
    s.TextOutline = checked(4);
    s.TextBackground = m_background->isChecked();
    s.TextBorder = m_border->isChecked();
    s.TextBgOutlineColor = m_borderColour;
    s.TextBgColor = m_bgColour;
    s.TextEnableTexture = m_texture->isChecked();
    s.TextGradient = m_gradient->isChecked();
    // currentIndex is -1 when nothing is selected, so it is raised to 0 before the cast.
    s.TextGradientType = static_cast<std::uint8_t>(std::max(m_direction->currentIndex(), 0));
    s.TextGradientStartColor = m_startColour;
    s.TextGradientEndColor = m_endColour;
    s.TextColor = m_fontColour;
    s.TextOutlineColor = m_outlineColour;
    s.TextHaloColor = m_haloColour;
    s.TextHalo = m_halo->isChecked();
    bool ok = false;
    const int haloDepth = m_haloDepth->text().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + m_haloDepth->text().toStdString() + "' is not a valid halo depth");
    // The depth is clamped to 0..255 to fit the byte field, e.g. 300 becomes 255.
    s.TextHaloDepth = static_cast<std::uint8_t>(std::clamp(haloDepth, 0, 255));
    s.TextDropShadow = m_shadow->isChecked();
    // Intensity is stored as 25 times its level, which is 1..10, or 5 when the text is invalid.
    s.TextShadowIntensity = static_cast<std::uint8_t>(25 * editValue(m_intensity->text(), 1, 10));
    const int shadowDepth = m_shadowDepth->text().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + m_shadowDepth->text().toStdString() +
                                    "' is not a valid shadow depth");
    s.TextShadowDepth = static_cast<std::uint8_t>(std::clamp(shadowDepth, 0, 255));
    s.TextBorderWidth = static_cast<std::uint8_t>(editValue(m_borderSize->text(), 1, 10));
}

void TfrmText::Timer1Timer()
{
    // The interval is set on every tick, so after the 1 ms start the timer runs once a second.
    m_timer->setInterval(1000);
    if (m_showing || !m_changed)
        return;
    const QString text = m_memo->toPlainText();
    // With empty text or an empty first line there is no preview; m_changed stays set, so later
    // ticks try again.
    if (text.isEmpty() || text.section(QLatin1Char('\n'), 0, 0).isEmpty())
        return;
    // Typing is previewed once a whole second has passed since the last key.
    if (m_typed && m_lastChange.elapsed() < 1000)
        return;
    m_typed = false;
    // Both flags are cleared before drawing, so a failed preview is not retried until the next
    // change.
    m_changed = false;
    preview();
}

void TfrmText::preview()
{
    // The busy cursor lasts until this function returns.
    app::BusyCursor busy;
    try {
        readControls();
        const compose::TextBlockSizes sizes = compose::measureTextBlock(m_settings);
        TextBlockUnrotatedWidth = sizes.unrotatedWidth;
        TextBlockUnrotatedHeight = sizes.unrotatedHeight;
        TextBlockWidth = sizes.width;
        TextBlockHeight = sizes.height;
        // Only what the box shows is drawn, with room for the blur to reach
        // into it.
        const int reach = compose::textBlurReach(m_settings);
        // The picture covers the preview box plus the blur reach, not the whole text block.
        const compose::TextPicture picture = compose::makeTextPicture(
            -1, m_settings, sizes.width, sizes.height, kPreviewWidth + reach, kPreviewHeight + reach,
            compose::textTextureFile(m_settings.TextTextureIndex, m_textTextures));
        const imaging::Bitmap box =
            pipeline::composeTextPreview(m_settings, picture.glyphs.view(), picture.blur.view(), sizes.width,
                                         sizes.height, kPreviewWidth, kPreviewHeight);
        // The copy keeps the pixmap independent of the bitmap's pixels, which are freed when box
        // goes out of scope.
        m_preview->setPixmap(QPixmap::fromImage(compose::imageOf(box).copy()));
        m_ok->setEnabled(true);
    }
    catch (const document::DocumentError& e) {
        app::LogError(e, "textTimer1");
        app::prompter().message(this, app::BoxKind::Error, QString::fromUtf8(e.what()));
    }
    catch (const std::exception& e) {
        app::LogError(e, "textTimer1");
        app::prompter().message(this, app::BoxKind::Error, QString::fromUtf8(kPreviewFailed));
    }
}

QImage TfrmText::previewImage() const
{
    return m_preview->pixmap().toImage();
}

} // namespace quiltara::canvas
