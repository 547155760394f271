#pragma once

#include "pipeline/rotate_form.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace quiltara::pipeline {

// The "Rotate Photo" dialog: the radio group "Rotation Angle", the custom
// angle's edit box with its up-down control (enabled for "Custom Rotation"
// only) and a preview of the sample picture turned by the angle.
class RotatePhotoDialog final : public QDialog {
    Q_OBJECT

public:
    // Runs the dialog modally; the chosen angle, or nothing after Cancel.
    static std::optional<int> chooseAngle(QWidget* parent, int angle);

    RotatePhotoDialog(QWidget* parent, int angle);

    int angle() const { return m_angle; }
    QLineEdit* angleEdit() const { return m_edit; }
    QRadioButton* choiceButton(rotate_form::Choice choice) const;
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    // The picture the preview shows now.
    QImage previewImage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Centred once its size is known.
    void showEvent(QShowEvent* event) override;

private:
    void choiceClicked(rotate_form::Choice choice);
    void textEdited(const QString& text);
    void step(int delta);
    void showAngleText(int angle);
    void enableCustom(bool enabled);
    void drawRotation();

    int m_angle = 0;
    std::array<QRadioButton*, 5> m_choices{};
    QLineEdit* m_edit = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QLabel* m_preview = nullptr;
};

} // namespace quiltara::pipeline
