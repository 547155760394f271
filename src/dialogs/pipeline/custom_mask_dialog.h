#pragma once

#include "imaging/bitmap.h"
#include "imaging/custom_mask_outline.h"
#include "pipeline/mask_operations.h"

#include <QDialog>
#include <QImage>

#include <optional>

class QComboBox;
class QLineEdit;
class QTimer;

namespace quiltara::pipeline {

// The photo with the outline over it: a white line through the points and a
// small white square at each, which the left button drags.
class CustomMaskPreview final : public QWidget {
    Q_OBJECT

public:
    CustomMaskPreview(QWidget* parent, const QImage& photo, CustomMaskChoice& choice);

    // Whether the outline changed since the preview last showed it.
    bool stale() const { return m_stale; }
    void markStale() { m_stale = true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_photo;
    CustomMaskChoice& m_choice;
    int m_grabbed = -1;
    bool m_stale = false;
};

// The "Custom Mask" dialog.
class CustomMaskDialog final : public QDialog {
    Q_OBJECT

public:
    // Runs the dialog modally on the photo; the choice after Apply, nothing
    // after Cancel.
    static std::optional<CustomMaskChoice> edit(QWidget* parent, const imaging::PixelView& photo,
                                                const imaging::CustomMaskStart& start);

    CustomMaskDialog(QWidget* parent, const imaging::PixelView& photo, const imaging::CustomMaskStart& start);

    const CustomMaskChoice& choice() const { return m_choice; }
    QComboBox* styleList() const { return m_style; }
    QLineEdit* spacingEdit() const { return m_spacing; }
    CustomMaskPreview* preview() const { return m_preview; }

    // The style list's choice and "Reset": the preset's outline at the
    // current spacing.
    void regenerate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CustomMaskChoice m_choice;
    QComboBox* m_style = nullptr;
    QLineEdit* m_spacing = nullptr;
    CustomMaskPreview* m_preview = nullptr;
    QTimer* m_redraw = nullptr;
};

// The photo scaled to the preview's size, as a picture the dialog can draw.
QImage customMaskPreviewImage(const imaging::PixelView& photo);

} // namespace quiltara::pipeline
