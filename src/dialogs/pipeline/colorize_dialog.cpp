/*
 * Edits a colorize tint through an enable box and hue, saturation and value bars, with Sepia and
 * Reset presets and a 300 x 150 preview. Moving a bar ticks the enable box and restarts a
 * single-shot 300 ms timer, so a burst of moves ends in one redraw. Toggling the box redraws at
 * once. choose() returns the box state and the three bar values on OK, or nothing on Cancel.
 */
#include "dialogs/pipeline/colorize_dialog.h"

#include "ui/dialog_support.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quiltara::pipeline {

namespace {

constexpr int kRedrawDelay = 300; // ms after a bar moves

} // namespace

std::optional<ColorizeDialog::Choice> ColorizeDialog::choose(QWidget* parent, const imaging::Bitmap& preview,
                                                             const imaging::ColorSettings& settings)
{
    ColorizeDialog dialog(parent, preview, settings);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

ColorizeDialog::ColorizeDialog(QWidget* parent, const imaging::Bitmap& preview,
                               const imaging::ColorSettings& settings)
    : QDialog(parent), m_photo(preview), m_settings(settings)
{
    document::prepareDialogWindow(this, QStringLiteral("Colorize"));
    setObjectName(QStringLiteral("frmColorize"));

    m_preview = makePreviewLabel(this);
    m_enable = new QCheckBox(QStringLiteral("Enable Colorize"), this);
    m_enable->setObjectName(QStringLiteral("cbColorize"));
    m_enable->setChecked(settings.colorize);
    auto* grid = new QGridLayout;
    // A hue of -1 (none chosen yet) shows as 0.
    m_hue =
        addSlider(this, grid, 0, QStringLiteral("Hue (Color)"), 0, 360, std::max(settings.hue, 0), "tbHue");
    m_saturation = addSlider(this, grid, 1, QStringLiteral("Saturation (Color Intensity)"), 0, 255,
                             settings.saturation, "tbSaturation");
    m_value =
        addSlider(this, grid, 2, QStringLiteral("Value (Brightness)"), 0, 255, settings.value, "tbValue");
    for (QSlider* bar : {m_hue.slider, m_saturation.slider, m_value.slider})
        connect(bar, &QSlider::valueChanged, this, &ColorizeDialog::barMoved);
    // A toggle redraws at once and does not wait for the timer.
    connect(m_enable, &QCheckBox::toggled, this, [this] { redrawPreview(); });

    auto* presets = new QHBoxLayout;
    auto* sepia = new QPushButton(QStringLiteral("Sepia Effect"), this);
    sepia->setObjectName(QStringLiteral("btnSepia"));
    auto* reset = new QPushButton(QStringLiteral("Reset"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    presets->addWidget(sepia);
    presets->addWidget(reset);
    // The presets set all three bars to fixed values through setTint.
    connect(sepia, &QPushButton::clicked, this,
            [this] { setTint(imaging::kSepiaHue, imaging::kSepiaSaturation, imaging::kSepiaValue); });
    connect(reset, &QPushButton::clicked, this,
            [this] { setTint(imaging::kResetHue, imaging::kResetSaturation, imaging::kResetValue); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = addButton(buttons, QStringLiteral("&OK"), QDialogButtonBox::AcceptRole, "btnOK");
    addButton(buttons, QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole, "btnCancel");
    QPushButton* help = addButton(buttons, QStringLiteral("Help"), QDialogButtonBox::HelpRole, "btnHelp");
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { document::openHelpPage("Colorize"); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addWidget(m_enable);
    layout->addLayout(grid);
    layout->addLayout(presets);
    layout->addWidget(buttons);

    m_timer = new QTimer(this);
    // Single-shot, so each start() gives exactly one redraw, 300 ms after the last restart.
    m_timer->setSingleShot(true);
    m_timer->setInterval(kRedrawDelay);
    connect(m_timer, &QTimer::timeout, this, &ColorizeDialog::redrawPreview);
    // The first preview is drawn directly, before any bar has moved.
    redrawPreview();
}

ColorizeDialog::Choice ColorizeDialog::choice() const
{
    return {m_enable->isChecked(), m_hue.slider->value(), m_saturation.slider->value(),
            m_value.slider->value()};
}

// Each setValue that changes a bar emits valueChanged and so calls barMoved. The final barMoved()
// still starts the timer when all three values were already set.
void ColorizeDialog::setTint(int hue, int saturation, int value)
{
    m_hue.slider->setValue(hue);
    m_saturation.slider->setValue(saturation);
    m_value.slider->setValue(value);
    m_enable->setChecked(true);
    barMoved();
}

// Any bar movement ticks the enable box. If the box was off, its toggled signal redraws at once,
// and the timer redraws again 300 ms later.
void ColorizeDialog::barMoved()
{
    m_enable->setChecked(true);
    m_timer->start(); // restarted by every move: one redraw once the bars rest
}

// With the box off, the preview shows the bare photo without any colour effect. With it on, the
// photo's other effects are applied first, its stored colorize is skipped, and the bars' tint is
// drawn on top.
void ColorizeDialog::redrawPreview()
{
    imaging::Bitmap canvas = previewCanvas(m_photo);
    if (m_enable->isChecked()) {
        imaging::ColorSettings others = m_settings;
        others.colorize = false;
        imaging::ApplyColorEffects(canvas.view(), others);
        imaging::PreviewColorize(canvas.view(), m_hue.slider->value(), m_saturation.slider->value(),
                                 m_value.slider->value());
    }
    showBitmap(m_preview, canvas);
}

} // namespace quiltara::pipeline
