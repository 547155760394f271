/*
 * Provides the parts the effect dialogs share. EffectField ties a QLineEdit to up and down tool
 * buttons and reads its number through effect_forms::fieldValue. ColourPanel is a push button that
 * shows a colour and opens the colour picker with a custom colour table the caller owns. A
 * validator limits what can be typed. Leaving the field restores the fallback when the text is not
 * a valid number, and the buttons write the stepped value back as text.
 */
#include "dialogs/pipeline/effect_dialog_parts.h"

#include "pipeline/effect_forms.h"
#include "ui/colour_choice.h"
#include "ui/dialog_support.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <climits>
#include <string>

namespace quiltara::pipeline {

namespace {

// Refuses any character the fields do not take, typed or pasted.
class EffectFieldValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        // One character that acceptsKey refuses makes the whole text Invalid, so the edit keeps
        // its previous text; there is no Intermediate state.
        for (const QChar c : text)
            if (!effect_forms::acceptsKey(c.unicode()))
                return Invalid;
        return Acceptable;
    }
};

QString numberText(int value)
{
    return QString::number(value);
}

} // namespace

EffectField::EffectField(QWidget* parent, const char* name, int value, int low, int high, int fallback,
                         Step stepper)
    : QObject(parent), m_low(low), m_high(high), m_fallback(fallback), m_step(std::move(stepper))
{
    m_edit = new QLineEdit(numberText(value), parent);
    m_edit->setObjectName(QString::fromUtf8(name));
    m_edit->setMaximumWidth(60);
    m_edit->setValidator(new EffectFieldValidator(m_edit));
    // editingFinished comes on Return or when the edit loses focus.
    connect(m_edit, &QLineEdit::editingFinished, this, &EffectField::left);
    m_up = new QToolButton(parent);
    // Names follow the edit's name: "edHaloDepth" gives "edHaloDepthUp" and "edHaloDepthDown".
    m_up->setObjectName(m_edit->objectName() + QStringLiteral("Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(parent);
    m_down->setObjectName(m_edit->objectName() + QStringLiteral("Down"));
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    // Default stepper: with low 0 and high 10, a value of 10 stepped up stays 10.
    if (!m_step)
        m_step = [this](int v, int delta) { return std::clamp(v + delta, m_low, m_high); };
}

int EffectField::value() const
{
    return effect_forms::fieldValue(m_edit->text().toStdString(), m_low, m_high, m_fallback);
}

void EffectField::setEnabled(bool enabled)
{
    // The casts give the initializer list a single element type.
    for (QWidget* w :
         {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_down)})
        w->setEnabled(enabled);
}

void EffectField::addToGrid(QGridLayout* grid, int row, const char* label)
{
    grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
    grid->addWidget(m_edit, row, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    grid->addLayout(buttons, row, 2);
}

void EffectField::left()
{
    // INT_MIN as the fallback tells a bad text apart from a valid one equal to the real fallback.
    // With low 1, high 50 and fallback 10, "10" stays, while "60" or an empty text becomes "10".
    if (effect_forms::fieldValue(m_edit->text().toStdString(), m_low, m_high, INT_MIN) == INT_MIN)
        m_edit->setText(numberText(m_fallback));
}

void EffectField::step(int delta)
{
    // Steps from value(), so a bad text steps from the fallback: "abc" with fallback 10 becomes
    // "11" under the default stepper when high is at least 11.
    m_edit->setText(numberText(m_step(value(), delta)));
}

ColourPanel::ColourPanel(QWidget* parent, const char* name, std::uint32_t colour,
                         std::array<std::uint32_t, 16>& custom)
    : QPushButton(parent), m_colour(colour & 0x00FFFFFF), m_custom(custom)
{
    setObjectName(QString::fromUtf8(name));
    setFixedSize(60, 24);
    connect(this, &QPushButton::clicked, this, &ColourPanel::choose);
    showColour();
}

void ColourPanel::choose()
{
    // Set before the picker opens, so a cancelled pick still counts, because the custom colours go
    // to the picker by reference.
    m_used = true;
    if (const auto chosen = app::pickColour(this, m_colour, m_custom)) {
        m_colour = *chosen;
        showColour();
    }
}

void ColourPanel::showColour()
{
    fillPanel(this, m_colour);
}

void fillPanel(QWidget* panel, std::uint32_t colour)
{
    // The colour is written as its #rrggbb name with a one-pixel black border.
    panel->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(app::toQColor(colour).name()));
}

} // namespace quiltara::pipeline
