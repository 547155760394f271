#pragma once

#include "imaging/bitmap.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QSlider;

namespace quiltara::pipeline {

// The "Photo Transparency Level" tool window: a track bar 0 ... 255 with an
// edit box kept in step, and the sample picture blended at that level over
// the window's face.
class TransparencyDialog final : public QDialog {
    Q_OBJECT

public:
    static std::optional<int> choose(QWidget* parent, int transparency);

    TransparencyDialog(QWidget* parent, int transparency);
    ~TransparencyDialog() override;

    int transparency() const;
    QSlider* bar() const { return m_bar; }
    QLineEdit* edit() const { return m_edit; }
    QLabel* previewLabel() const { return m_preview; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void transparentChange();

    QSlider* m_bar = nullptr;
    QLineEdit* m_edit = nullptr;
    QLabel* m_preview = nullptr;
    imaging::Bitmap m_sample;
};

} // namespace quiltara::pipeline
