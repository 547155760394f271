#pragma once

#include "imaging/geometry.h"
#include "pipeline/crop_photo.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace quiltara::pipeline {

class CropPreviewArea;

// The crop dialog ("Crop Photo - Use Mouse to Select Crop Area"): the
// screen-sized preview with the selection drawn as a striped red and white
// border that moves with the clock, a button panel beside it (Clear,
// Expand, Shrink, the four arrows, Select All, Apply, Cancel, Help) and the
// keys: arrows move the selection, Shift+arrow grows it, Ctrl+arrow shrinks
// it, F1 switches the arrow buttons between 10 and 1 pixel.
class CropPhotoDialog final : public QDialog {
    Q_OBJECT

public:
    // Runs the dialog modally. The new selection in preview pixels
    // (imaging::kNoCrop: none) after Apply when it changed, else nothing.
    static std::optional<imaging::Rect> chooseCrop(QWidget* parent, const CropPreview& preview);

    CropPhotoDialog(QWidget* parent, const CropPreview& preview);

    const imaging::Rect& selection() const { return m_selection; }
    // What Apply gives: nothing when the selection is the one the dialog
    // opened with.
    std::optional<imaging::Rect> result() const;
    int moveIncrement() const { return m_increment; }
    QWidget* previewArea() const;
    // The preview with the selection's border as drawn at that phase of the
    // stripes (0 ... 7).
    QImage drawnPreview(int phase) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class CropPreviewArea;

    QPushButton* addButton(const char* name, const QString& caption, bool needsSelection);
    void setSelection(const imaging::Rect& selection);
    void pressed(imaging::Point at);
    void dragged(imaging::Point at);
    void released();
    void showSelectionState();

    const CropPreview& m_preview;
    imaging::Size m_size;
    QImage m_picture;
    imaging::Rect m_start;
    imaging::Rect m_selection;
    int m_increment = 10;
    bool m_dragging = false;
    imaging::Point m_press;
    CropPreviewArea* m_area = nullptr;
    QLabel* m_incrementLabel = nullptr;
    std::vector<QPushButton*> m_selectionButtons;
    QTimer m_borderTimer;
};

} // namespace quiltara::pipeline
