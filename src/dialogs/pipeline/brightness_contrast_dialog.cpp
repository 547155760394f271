/*
 * Shows brightness and contrast track bars over a 300 x 150 preview of the photo, in a modal tool
 * window. Moving a bar only sets m_changed. A 2-second repeating timer redraws the preview when
 * that flag is set, and each redraw clears it. choose() returns the two bar values on OK and
 * nothing on Cancel.
 */
#include "dialogs/pipeline/brightness_contrast_dialog.h"

#include "ui/dialog_support.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace quiltara::pipeline {

namespace {

constexpr int kPreviewPeriod = 2000; // ms between preview redraws

} // namespace

std::optional<BrightnessContrastDialog::Choice>
BrightnessContrastDialog::choose(QWidget* parent, const imaging::Bitmap& preview,
                                 const imaging::ColorSettings& settings)
{
    BrightnessContrastDialog dialog(parent, preview, settings);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

BrightnessContrastDialog::BrightnessContrastDialog(QWidget* parent, const imaging::Bitmap& preview,
                                                   const imaging::ColorSettings& settings)
    : QDialog(parent), m_photo(preview), m_settings(settings)
{
    prepareToolWindow(this, QStringLiteral("Brightness/Contrast"));
    setObjectName(QStringLiteral("frmBrightness"));
    // The window is fixed at 340 x 322 pixels and cannot be resized.
    setFixedSize(340, 322);

    m_preview = makePreviewLabel(this);
    auto* grid = new QGridLayout;
    // addSlider clamps the starting values into their ranges, -250..250 for brightness and
    // -127..128 for contrast.
    m_brightness = addSlider(this, grid, 0, QStringLiteral("Brightness"), -250, 250, settings.brightness,
                             "tbBrightness");
    m_brightness.slider->setSingleStep(2);
    m_brightness.slider->setTickInterval(20);
    m_brightness.slider->setTickPosition(QSlider::TicksBelow);
    m_contrast =
        addSlider(this, grid, 1, QStringLiteral("Contrast"), -127, 128, settings.contrast, "tbContrast");
    for (QSlider* bar : {m_brightness.slider, m_contrast.slider})
        connect(bar, &QSlider::valueChanged, this, [this] { m_changed = true; });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* reset =
        addButton(buttons, QStringLiteral("&Reset"), QDialogButtonBox::ResetRole, "btnReset");
    QPushButton* ok = addButton(buttons, QStringLiteral("&OK"), QDialogButtonBox::AcceptRole, "btnOK");
    addButton(buttons, QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole, "btnCancel");
    QPushButton* help = addButton(buttons, QStringLiteral("Help"), QDialogButtonBox::HelpRole, "btnHelp");
    ok->setDefault(true);
    // Setting the bars to 0 emits valueChanged, which marks the preview as changed so the next
    // timer tick redraws it.
    connect(reset, &QPushButton::clicked, this, [this] {
        m_brightness.slider->setValue(0);
        m_contrast.slider->setValue(0);
    });
    // Only AcceptRole and RejectRole buttons emit these signals. Reset and Help act through their
    // own clicked connections.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { document::openHelpPage("Brightness"); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // The preview is redrawn every 2 seconds, and only when a bar moved.
    m_timer = new QTimer(this);
    m_timer->setInterval(kPreviewPeriod);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_changed)
            redrawPreview();
    });
    m_timer->start();
    // The first preview is drawn at once instead of waiting 2 seconds for the first tick.
    redrawPreview();
}

BrightnessContrastDialog::Choice BrightnessContrastDialog::choice() const
{
    return {m_brightness.slider->value(), m_contrast.slider->value()};
}

void BrightnessContrastDialog::redrawPreview()
{
    // The photo's other colour settings are applied with brightness and contrast set to 0. The
    // bars' values are then applied through the preview functions, so the preview shows the bars
    // in place of the stored values.
    imaging::Bitmap canvas = previewCanvas(m_photo);
    imaging::ColorSettings others = m_settings;
    others.brightness = 0;
    others.contrast = 0;
    imaging::ApplyColorEffects(canvas.view(), others);
    imaging::PreviewBrightness(canvas.view(), m_brightness.slider->value());
    imaging::PreviewContrast(canvas.view(), m_contrast.slider->value());
    showBitmap(m_preview, canvas);
    m_changed = false;
}

} // namespace quiltara::pipeline
