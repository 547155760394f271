/*
 * Converts the program's packed colours (red in the low byte, blue in the third) to and from
 * QColor, and runs the colour dialog with a caller-owned set of 16 custom colours that is loaded
 * into the dialog's process-wide slots before asking and copied back after.
 */
#include "ui/colour_choice.h"

#include "ui/prompter.h"

#include <QColorDialog>

namespace quiltara::app {

QColor toQColor(std::uint32_t colour)
{
    // Bits above the third byte are dropped; for example 0x00FF8000 gives red 0x00, green 0x80 and
    // blue 0xFF.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t fromQColor(const QColor& colour)
{
    // Alpha is not stored, and each channel is 0 to 255, so the top byte of the result is always
    // zero.
    return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

std::optional<std::uint32_t> pickColour(QWidget* parent, std::uint32_t initial,
                                        std::array<std::uint32_t, 16>& custom)
{
    // QColorDialog keeps one set of custom colours for the whole process.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, toQColor(custom[static_cast<std::size_t>(i)]));
    const std::optional<QColor> chosen = prompter().colour(parent, toQColor(initial));
    for (int i = 0; i < 16; ++i)
        custom[static_cast<std::size_t>(i)] = fromQColor(QColorDialog::customColor(i));
    if (!chosen)
        return std::nullopt;
    return fromQColor(*chosen);
}

} // namespace quiltara::app
