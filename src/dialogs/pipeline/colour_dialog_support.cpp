/*
 * Provides the helpers the colour dialogs share: a tool-window setup, rows of track bars with live
 * value labels, the 300 x 150 preview label and the picture that goes in it, and named dialog
 * buttons. previewCanvas and showBitmap form the drawing path: a dialog makes a white canvas
 * holding the photo, applies its effects to the canvas, then hands it to showBitmap.
 */
#include "dialogs/pipeline/colour_dialog_support.h"

#include <QDialog>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace quiltara::pipeline {

namespace {

constexpr int kPreviewWidth = 300;
constexpr int kPreviewHeight = 150;

} // namespace

void prepareToolWindow(QDialog* dialog, const QString& caption)
{
    dialog->setWindowTitle(caption);
    // CustomizeWindowHint combined with only WindowTitleHint asks for a title bar without the
    // default window buttons. The window also stays above other windows.
    dialog->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                           Qt::CustomizeWindowHint);
    dialog->setModal(true);
}

LabelledSlider addSlider(QWidget* parent, QGridLayout* grid, int row, const QString& caption, int low,
                         int high, int value, const char* name)
{
    LabelledSlider s;
    s.slider = new QSlider(Qt::Horizontal, parent);
    s.slider->setObjectName(QString::fromLatin1(name));
    s.slider->setRange(low, high);
    // Clamping before setValue makes the label below show the value the bar really holds. For
    // example, 300 on a 0..255 bar shows as 255.
    s.slider->setValue(std::clamp(value, low, high));
    s.value = new QLabel(QString::number(s.slider->value()), parent);
    s.value->setMinimumWidth(30);
    // The label is the receiver, so the connection ends when the label is destroyed.
    QObject::connect(s.slider, &QSlider::valueChanged, s.value,
                     [label = s.value](int v) { label->setText(QString::number(v)); });
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(s.slider, row, 1);
    grid->addWidget(s.value, row, 2);
    return s;
}

QLabel* makePreviewLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("imgPreview"));
    label->setFixedSize(kPreviewWidth, kPreviewHeight);
    return label;
}

imaging::Bitmap previewCanvas(const imaging::Bitmap& photo)
{
    // The canvas uses 4 bytes per pixel and is filled with 0x00FFFFFF, which is white in RGB32.
    imaging::Bitmap canvas(kPreviewWidth, kPreviewHeight, 4);
    canvas.fill(0x00FFFFFF);
    // Only the top-left corner, at most 300 x 150, is copied. For example, a 200 x 100 photo fills
    // 200 x 100 and leaves the rest white.
    const int w = std::min(photo.width(), kPreviewWidth);
    const int h = std::min(photo.height(), kPreviewHeight);
    if (w > 0 && h > 0) {
        // Both views are cut to w x h, and each keeps its own bitmap's bytes per pixel and stride.
        const imaging::PixelView from{photo.data(), w, h, photo.bytesPerPixel(), photo.stride()};
        const imaging::PixelView to{canvas.data(), w, h, 4, canvas.stride()};
        imaging::copyPixels(from, to);
    }
    return canvas;
}

void showBitmap(QLabel* label, const imaging::Bitmap& picture)
{
    const imaging::PixelView v = picture.view();
    // A QImage built on a data pointer does not copy the pixels. copy() detaches the image, so the
    // pixmap no longer depends on picture's memory.
    label->setPixmap(
        QPixmap::fromImage(QImage(v.data, v.width, v.height, v.stride, QImage::Format_RGB32).copy()));
}

QPushButton* addButton(QDialogButtonBox* box, const QString& text, QDialogButtonBox::ButtonRole role,
                       const char* name)
{
    QPushButton* b = box->addButton(text, role);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace quiltara::pipeline
