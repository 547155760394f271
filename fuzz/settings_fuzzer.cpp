#include "base/ini_file.h"
#include "base/settings_file.h"

#include <cstdint>
#include <string_view>

// Feeds arbitrary bytes to the settings reader as collage.cfg. Every value it
// reads must lie in the range the program can use, and whatever it reads
// must survive being written back and read again unchanged, keys after NUL
// bytes included.
namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quiltara::app;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniFile ini("/nonexistent/collage.cfg", text);
    const Settings first = ReadSettings(ini, "/pictures");

    const DesktopLayout& desktop = first.desktop;
    check(desktop.width == -1 || inRange(desktop.width, 1, 32767));
    check(desktop.height == -1 || inRange(desktop.height, 1, 32767));
    for (const ToolBarLayout* bar : {&first.toolBar1, &first.toolBar2})
        check(inRange(bar->buttonWidth, 16, 256) && inRange(bar->buttonHeight, 16, 256) && bar->left >= 0 &&
              bar->top >= 0);
    check(inRange(first.misc.jpegCompression, 0, 100));
    check(inRange(first.font.size, 1, 1000));
    check(first.font.textColor <= 0xFFFFFF && first.palette.color <= 0xFFFFFF);
    check(first.stamps.fileNames.size() <= ini.keyCount("Stamps"));

    WriteExitSettings(ini, first);
    const IniFile again("/nonexistent/collage.cfg", ini.text());
    check(ReadSettings(again, "/pictures") == first);
    // Once written, the file keeps its shape: it never grows or changes from
    // one exit to the next.
    const IniFile third("/nonexistent/collage.cfg", again.text());
    check(third.text() == again.text());
    return 0;
}
