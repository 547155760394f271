#pragma once

#include <QColor>

#include <array>
#include <cstdint>
#include <optional>

class QWidget;

namespace quiltara::app {

// Colours as the program stores them: 0x00BBGGRR.
QColor toQColor(std::uint32_t colour);
std::uint32_t fromQColor(const QColor& colour);

// The colour dialog (through the prompter) with one picker's own 16 custom
// colours: the dialog shows them and they take back whatever the user
// changed there, also when the dialog was cancelled. Nothing after Cancel.
std::optional<std::uint32_t> pickColour(QWidget* parent, std::uint32_t initial,
                                        std::array<std::uint32_t, 16>& custom);

} // namespace quiltara::app
