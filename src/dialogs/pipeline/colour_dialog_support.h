#pragma once

#include "imaging/bitmap.h"

#include <QDialogButtonBox>
#include <QString>

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace quiltara::pipeline {

// What the colour dialogs share: track bars with value labels, the 300 x
// 150 preview and the buttons.

// A track bar with its caption and a label that shows its value.
struct LabelledSlider {
    QSlider* slider = nullptr;
    QLabel* value = nullptr;
};

// A caption, a track bar low ... high at value (clamped) and its value label
// in a row of the grid.
LabelledSlider addSlider(QWidget* parent, QGridLayout* grid, int row, const QString& caption, int low,
                         int high, int value, const char* name);

// A tool window that stays above the main window while it is open.
void prepareToolWindow(QDialog* dialog, const QString& caption);

// The 300 x 150 preview picture.
QLabel* makePreviewLabel(QWidget* parent);
// A 32-bit copy of a photo's preview on white, 300 x 150.
imaging::Bitmap previewCanvas(const imaging::Bitmap& photo);
// Shows a 32-bit bitmap in a label.
void showBitmap(QLabel* label, const imaging::Bitmap& picture);

QPushButton* addButton(QDialogButtonBox* box, const QString& text, QDialogButtonBox::ButtonRole role,
                       const char* name);

} // namespace quiltara::pipeline
