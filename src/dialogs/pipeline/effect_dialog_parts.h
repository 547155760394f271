#pragma once

#include <QObject>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>

class QGridLayout;
class QLineEdit;
class QToolButton;

namespace quiltara::pipeline {

// A whole-number field of the effect dialogs with its up-down buttons. It
// takes digits, '.' and Backspace only; left with anything but a whole
// number in low ... high it shows fallback again. The buttons step the value
// (by default within low ... high).
class EffectField final : public QObject {
    Q_OBJECT

public:
    using Step = std::function<int(int value, int delta)>;

    EffectField(QWidget* parent, const char* name, int value, int low, int high, int fallback,
                Step stepper = {});

    QLineEdit* edit() const { return m_edit; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    // The value the field stands for: what it shows when that is in range,
    // else the fallback.
    int value() const;
    void setEnabled(bool enabled);
    // Puts the edit and its buttons into a grid row, after the label.
    void addToGrid(QGridLayout* grid, int row, const char* label);

private:
    void left();
    void step(int delta);

    QLineEdit* m_edit = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_low, m_high, m_fallback;
    Step m_step;
};

// A colour panel of the effect dialogs: a button filled with its colour that
// opens the colour dialog with the dialog's own custom colours.
class ColourPanel final : public QPushButton {
    Q_OBJECT

public:
    ColourPanel(QWidget* parent, const char* name, std::uint32_t colour,
                std::array<std::uint32_t, 16>& custom);

    std::uint32_t colour() const { return m_colour; }
    // True once the colour dialog was opened (its custom colours may have
    // changed), whether or not a colour was taken.
    bool dialogUsed() const { return m_used; }

private:
    void choose();
    void showColour();

    std::uint32_t m_colour;
    std::array<std::uint32_t, 16>& m_custom;
    bool m_used = false;
};

// The box that shows a grey for a shadow intensity.
void fillPanel(QWidget* panel, std::uint32_t colour);

} // namespace quiltara::pipeline
