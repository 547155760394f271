/*
 * Sets a photo's transparency from 0 to 255 with a slider and an edit box kept in step, previewing
 * a sample picture blended over the window colour. The slider holds the value: typing sets the
 * slider, the slider rewrites the box and calls transparentChange, and transparency reads the
 * slider back. The sample is read from a resource file, or drawn by drawnSample if reading fails.
 * choose builds the dialog inside a try, so a failing constructor is reported rather than thrown.
 * The window's last position is kept in a function-local static for the next opening.
 */
#include "dialogs/pipeline/transparency_dialog.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "dialogs/pipeline/colour_dialog_support.h"
#include "imaging/alpha_blend.h"
#include "imaging/picture_decoder.h"
#include "pipeline/texts.h"
#include "ui/dialog_support.h"
#include "ui/prompter.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <charconv>
#include <exception>
#include <memory>

namespace quiltara::pipeline {

namespace {

// Where the window was last closed, while the program runs.
std::optional<QPoint>& lastTransparencyPosition()
{
    // A function-local static, created on first use and shared by every dialog for the rest of the
    // run.
    static std::optional<QPoint> position;
    return position;
}

constexpr int kSampleLeft = 30;
constexpr int kSampleTop = 10;

// A sky-to-grass gradient with a red square, for when the sample picture
// cannot be read.
imaging::Bitmap drawnSample()
{
    // A 160 × 110 bitmap with 4 bytes per pixel and the fourth byte zero. The square covers x 60
    // to 99 and y 35 to 74; above y 70 the first two channels vary with y, and below it the colour
    // is constant.
    imaging::Bitmap sample(160, 110, 4);
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 160; ++x) {
            std::uint8_t* p = sample.view().pixel(x, y);
            const bool square = x >= 60 && x < 100 && y >= 35 && y < 75;
            p[0] = square ? 40 : static_cast<std::uint8_t>(y < 70 ? 230 - y : 60);
            p[1] = square ? 40 : static_cast<std::uint8_t>(y < 70 ? 160 + y / 2 : 150);
            p[2] = square ? 220 : static_cast<std::uint8_t>(y < 70 ? 90 : 70);
            p[3] = 0;
        }
    return sample;
}

// Only digits and '.' pass, so a typed '.' gets through; transparencyFromText then reads text such
// as "1.5" as 0.
bool acceptsTransparencyText(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.'))
            return false;
    return true;
}

// The edit box's number, or 0 for text that is not a whole number.
int transparencyFromText(const QString& text)
{
    const std::string s = text.toStdString();
    int value = 0;
    // from_chars must consume the whole string: "12" gives 12, "12.5" and "" give 0, and "300"
    // gives 255 after clamping. A number too large for int sets an error and gives 0.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return 0;
    return std::clamp(value, 0, 255);
}

} // namespace

std::optional<int> TransparencyDialog::choose(QWidget* parent, int transparency)
{
    std::unique_ptr<TransparencyDialog> dialog;
    try {
        // Built on the heap inside the try, so a throwing constructor can be caught and reported;
        // the unique_ptr frees the dialog on every return.
        dialog = std::make_unique<TransparencyDialog>(parent, transparency);
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kTransparencyDialogFailed);
        app::prompter().message(parent, app::BoxKind::Error,
                                QString::fromUtf8(texts::kTransparencyDialogFailed));
        return std::nullopt;
    }
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->transparency();
}

TransparencyDialog::TransparencyDialog(QWidget* parent, int transparency) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Photo Transparency Level"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setObjectName(QStringLiteral("frmTransparency"));
    setSizeGripEnabled(true);

    try {
        // The sample must be loaded before the preview is sized, because the preview's size comes
        // from it.
        imaging::decodePictureFile(app::programPath("resources/sample.png"), imaging::decodeAs(4), m_sample);
    }
    catch (const std::exception& e) {
        // Without its picture the preview shows a drawn one.
        app::LogError(e, texts::kTransparencyPreviewFailed);
        m_sample = drawnSample();
    }

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("imgPreview"));
    // The preview is the sample plus 30 px on each side and 10 px above and below; for the 160 ×
    // 110 drawn sample that is 220 × 130.
    m_preview->setFixedSize(kSampleLeft * 2 + m_sample.width(), kSampleTop * 2 + m_sample.height());
    m_bar = new QSlider(Qt::Horizontal, this);
    m_bar->setObjectName(QStringLiteral("tbTransparency"));
    m_bar->setRange(0, 255);
    m_bar->setPageStep(10);
    // Clamped so that an out-of-range stored value still lands on the slider. This runs before the
    // connection, so transparentChange is called by hand at the end.
    m_bar->setValue(std::clamp(transparency, 0, 255));
    m_edit = new QLineEdit(QString::number(m_bar->value()), this);
    m_edit->setObjectName(QStringLiteral("edTransparency"));
    m_edit->setMaximumWidth(50);
    m_edit->installEventFilter(this);
    // The slider emits valueChanged only when its value actually changes, so typing the current
    // value again does not redraw.
    connect(m_bar, &QSlider::valueChanged, this, [this](int value) {
        document::showText(m_edit, std::to_string(value));
        transparentChange();
    });
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bar->setValue(transparencyFromText(text)); });

    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel(QStringLiteral("0 = Opague"), this));
    scale->addStretch();
    scale->addWidget(new QLabel(QStringLiteral("255 = Transparent"), this));
    auto* row = new QHBoxLayout;
    row->addWidget(m_bar, 1);
    row->addWidget(m_edit);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* reset =
        addButton(buttons, QStringLiteral("&Reset"), QDialogButtonBox::ResetRole, "btnReset");
    QPushButton* ok = addButton(buttons, QStringLiteral("OK"), QDialogButtonBox::AcceptRole, "btnOK");
    addButton(buttons, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole, "btnCancel");
    QPushButton* help = addButton(buttons, QStringLiteral("Help"), QDialogButtonBox::HelpRole, "btnHelp");
    ok->setDefault(true);
    // Reset goes through the slider, so the box and the preview follow.
    connect(reset, &QPushButton::clicked, this, [this] { m_bar->setValue(0); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { document::openHelpPage("Transparency"); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addLayout(row);
    layout->addLayout(scale);
    layout->addWidget(buttons);

    // Restores the position the last dialog was closed at; the first opening keeps Qt's placement.
    if (lastTransparencyPosition())
        move(*lastTransparencyPosition());
    transparentChange();
}

TransparencyDialog::~TransparencyDialog()
{
    // Saved in the destructor, so OK, Cancel and closing the window all record the position.
    lastTransparencyPosition() = pos();
}

int TransparencyDialog::transparency() const
{
    return m_bar->value();
}

bool TransparencyDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Same rule as the rotate dialog's filter: printable keys other than digits and '.' are
        // swallowed, while keys without text pass.
        if (!text.isEmpty() && text.at(0).isPrint() && !acceptsTransparencyText(text))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TransparencyDialog::transparentChange()
{
    try {
        // The window's face, the sample at (30, 10) blended over it.
        imaging::Bitmap canvas(m_preview->width(), m_preview->height(), 4);
        const QColor face = palette().color(QPalette::Button);
        // Packs the face colour with red in the low byte, green in bits 8 to 15 and blue in bits
        // 16 to 23.
        canvas.fill(static_cast<std::uint32_t>(face.blue()) << 16 |
                    static_cast<std::uint32_t>(face.green()) << 8 | static_cast<std::uint32_t>(face.red()));
        const imaging::PixelView v = canvas.view();
        // A view onto the canvas that starts at (30, 10), is the sample's size and uses the canvas
        // stride, so blending writes straight into the canvas.
        const imaging::PixelView under{v.pixel(kSampleLeft, kSampleTop), m_sample.width(), m_sample.height(),
                                       4, v.stride};
        try {
            // under is both the background and the destination, and the slider's value is the
            // level passed to alphaBlend.
            imaging::alphaBlend(under, m_sample.view(), nullptr, under, m_bar->value());
        }
        catch (const std::exception& e) {
            app::LogError(e, texts::kAlphaBlendFailed);
            app::prompter().message(this, app::BoxKind::Error, QString::fromUtf8(texts::kAlphaBlendFailed));
            // After a blend error the preview keeps its previous picture.
            return;
        }
        showBitmap(m_preview, canvas);
    }
    catch (const std::exception& e) {
        // This outer catch covers building and filling the canvas and showBitmap.
        app::LogError(e, texts::kTransparencyPreviewFailed);
        app::prompter().message(this, app::BoxKind::Error,
                                QString::fromUtf8(texts::kTransparencyPreviewFailed));
    }
}

} // namespace quiltara::pipeline
