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

// The editor builds every command object, so in a normal run no hook of the
// window, the canvas or the renderer is left empty (the renderer's
// drawStamps is the stamp drawing's entry, set once stamps are drawn); and it
// tears them down again before the window and the collage they use.
TEST_F(WindowTest, TheEditorSetsEveryHookAndTearsDownInReverse)
{
    useOwnHome();
    writeConfig("");
    StartOptions options;
    options.displayBitsPerPixel = 32;
    auto editor = std::make_unique<Editor>(std::move(options));
    ASSERT_EQ(&editor->window().collage(), &editor->collage());
    EXPECT_EQ(editor->collage().Observer, &editor->window());

    const MainHooks& main = editor->window().hooks();
    const canvas::ScrollBoxCollage& view = *editor->window().scrollBoxCollage();
    const canvas::RendererHooks& renderer = editor->window().scrollBoxCollage()->renderer().hooks();
    const std::vector<Slot> hooks = {
        {"saveIfModified", bool(main.saveIfModified)},
        {"newCollage", bool(main.newCollage)},
        {"openCollageFile", bool(main.openCollageFile)},
        {"renderAllMarkedPhotos", bool(main.renderAllMarkedPhotos)},
        {"zoomObjects", bool(main.zoomObjects)},
        {"repaintBackgroundAndCanvas", bool(main.repaintBackgroundAndCanvas)},
        {"redrawArea", bool(main.redrawArea)},
        {"objectMenuCommand", bool(main.objectMenuCommand)},
        {"closeTextDialog", bool(main.closeTextDialog)},
        {"backgroundRestored", bool(main.backgroundRestored)},
        {"backgroundReset", bool(main.backgroundReset)},
        {"canvas observer", view.observer() != nullptr},
        {"canvas pipeline host", view.pipelineHost() != nullptr},
        {"renderer stampMode", bool(renderer.stampMode)},
    };
    for (const Slot& slot : hooks)
        EXPECT_TRUE(slot.set) << slot.name;

    // Tearing down runs under the sanitizer build too: a part that outlived
    // what it uses would show there.
    editor.reset();
}

} // namespace
} // namespace quiltara::app::testing
