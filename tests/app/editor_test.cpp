#include "app/editor.h"
#include "app/tool_panel.h"
#include "canvas/background.h"
#include "dialogs/canvas/text_dialog.h"
#include "ui/command_steps.h"

#include "window_test_support.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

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

    TfrmMain& window = editor->window();
    const CollageLifeCycle* project = &editor->project();
    const canvas::ScrollBoxCollage& view = *editor->window().scrollBoxCollage();
    const std::vector<Slot> hooks = {
        {"collage life cycle", window.collageLifeCycle() == project},
        {"objects menu selection", window.selection() != nullptr},
        {"palette window", window.paletteWindow() != nullptr},
        {"canvas observer", view.observer() != nullptr},
        {"canvas pipeline host", view.pipelineHost() != nullptr},
        {"canvas mouse handler", view.mouseHandler() != nullptr},
        {"command observer", commandObserver() == &editor->history()},
        {"tool panel picture missing", bool(window.scrollBoxTools()->paintBox()->onPictureMissing)},
    };
    for (const Slot& slot : hooks)
        EXPECT_TRUE(slot.set) << slot.name;

    // The text dialog's OK reaches the text commands: the text is put on the
    // collage and the dialog closes.
    auto* text = window.findChild<canvas::TfrmText*>();
    ASSERT_NE(text, nullptr);
    text->loadControls();
    text->memo()->setPlainText(QStringLiteral("wired"));
    text->Timer1Timer();
    QTest::mouseClick(text->okButton(), Qt::LeftButton);
    EXPECT_EQ(text->result(), QDialog::Accepted);
    EXPECT_EQ(editor->collage().NumObjects, 1);

    // Tearing down runs under the sanitizer build too: a part that outlived
    // what it uses would show there.
    editor.reset();
    // The process-wide command observer goes with it, so it does not dangle.
    EXPECT_EQ(commandObserver(), nullptr);
}

} // namespace
} // namespace quiltara::app::testing
