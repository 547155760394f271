#pragma once

#include <string>
#include <string_view>

namespace quiltara::app {

// A failure box's fixed text with the failure's own cause ("No space left on
// device", "PNG picture too large (50000 x 50000 pixels)") as its last line,
// so the box names what the log knows.
inline std::string withCause(std::string text, std::string_view cause)
{
    if (cause.empty())
        return text;
    if (!text.ends_with("\n\r") && !text.ends_with("\r\n"))
        text += "\r\n";
    return text.append(cause);
}

} // namespace quiltara::app
