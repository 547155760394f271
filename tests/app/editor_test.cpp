#include "app/editor.h"

#include "window_test_support.h"

#include <utility>
#include <vector>

namespace quiltara::app::testing {
namespace {

struct Slot {
    const char* name;
    bool set;
};

// The editor builds every command object, so in a normal run everything the
// window and the canvas reach the commands by is handed over; and it tears
// them down again before the window and the collage they use.
TEST_F(WindowTest, TheEditorSetsEveryHookAndTearsDownInReverse)
{
    useOwnHome();
    writeConfig("");
    StartOptions options;
    options.displayBitsPerPixel = 32;
    auto editor = std::make_unique<Editor>(std::move(options));
    ASSERT_EQ(&editor->window().collage(), &editor->collage());
    EXPECT_EQ(editor->collage().Observer, &editor->window());

    const TfrmMain& window = editor->window();
    const CollageLifeCycle* project = &editor->project();
    const canvas::ScrollBoxCollage& view = *editor->window().scrollBoxCollage();
    const std::vector<Slot> hooks = {
        {"collage life cycle", window.collageLifeCycle() == project},
        {"objects menu selection", window.selection() != nullptr},
        {"palette window", window.paletteWindow() != nullptr},
        {"canvas observer", view.observer() != nullptr},
        {"canvas pipeline host", view.pipelineHost() != nullptr},
    };
    for (const Slot& slot : hooks)
        EXPECT_TRUE(slot.set) << slot.name;

    // Tearing down runs under the sanitizer build too: a part that outlived
    // what it uses would show there.
    editor.reset();
}

} // namespace
} // namespace quiltara::app::testing
