/*
 * Drives the shadow, solid border and halo settings dialogs through their widgets as a user would:
 * typing into number fields and leaving them, clicking the up and down arrows, ticking the enable
 * box and clicking the colour panel. Each test then reads the dialog's form to check the values it
 * would hand back. A fixture installs a scripted prompter, so the halo colour panel's request is
 * answered from a list instead of opening a real window.
 */
#include "dialogs/pipeline/effect_dialog_parts.h"
#include "dialogs/pipeline/halo_settings_dialog.h"
#include "dialogs/pipeline/shadow_settings_dialog.h"
#include "dialogs/pipeline/solid_border_dialog.h"
#include "ui/colour_choice.h"
#include "ui/prompter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

namespace quiltara::pipeline {
namespace {

using effect_forms::BorderForm;
using effect_forms::HaloForm;
using effect_forms::ShadowForm;

// Answers the colour dialog from a list and records the first custom colour
// it was shown, then changes the second one as a user would.
struct ColourPrompter : app::Prompter {
    // Answers are handed back in order, one per prompt; std::nullopt plays a cancelled dialog.
    std::deque<std::optional<QColor>> answers;
    // One entry per prompt, taken before the prompter changes anything, so it shows what the
    // dialog under test loaded into QColorDialog's custom slot 0.
    std::vector<QColor> firstCustomSeen;
    std::optional<QColor> colour(QWidget*, const QColor&, const QString&) override
    {
        firstCustomSeen.push_back(QColorDialog::customColor(0));
        // Changing slot 1 lets a test check that the dialog copies the custom colours back into
        // its own array after the prompt returns.
        QColorDialog::setCustomColor(1, QColor(1, 2, 3));
        std::optional<QColor> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class ShadowDialogs : public ::testing::Test {
protected:
    // Routes every colour request made during a test to the scripted answers; TearDown removes the
    // pointer before the member it points to is destroyed.
    void SetUp() override { app::setPrompter(&prompter); }
    void TearDown() override { app::setPrompter(nullptr); }

    // Types into a field and leaves it.
    static void typeAndLeave(EffectField* field, const char* keys)
    {
        // Clearing first makes the keys replace the text rather than append to it.
        field->edit()->clear();
        QTest::keyClicks(field->edit(), keys);
        // Key clicks alone do not finish the edit, so the signal is sent by hand; the checks below
        // show the field corrects its text at that point.
        emit field->edit()->editingFinished();
    }

    ColourPrompter prompter;
};

TEST_F(ShadowDialogs, ShadowFieldsTakeDigitsAndPutBackTheirFallbacks)
{
    ShadowSettingsDialog dialog(nullptr, ShadowForm{true, 7, 4});
    EXPECT_EQ(dialog.windowTitle(), "Shadow Settings");
    EXPECT_EQ(dialog.depthField()->edit()->text(), "7");
    EXPECT_EQ(dialog.previewColour(), 0x00646464u); // grey 100 for intensity 4

    // The cases run in turn on one dialog. A rejected value shows the field's fallback (3 for
    // depth, 5 for intensity), not the value accepted before it: after "12" is accepted, "21"
    // still shows 3.
    const struct {
        EffectField* field;
        const char* keys;
        const char* shown;
    } cases[] = {
        {dialog.depthField(), "1x2", "12"}, // letters are refused
        {dialog.depthField(), "21", "3"},   // above 20
        {dialog.depthField(), "0", "3"},    // below 1
        {dialog.depthField(), "", "3"},     // empty
        {dialog.intensityField(), "11", "5"}, {dialog.intensityField(), "2.5", "5"},
        {dialog.intensityField(), "1", "1"},
    };
    for (const auto& c : cases) {
        typeAndLeave(c.field, c.keys);
        EXPECT_EQ(c.field->edit()->text(), c.shown) << c.keys;
    }
    // The preview follows the intensity field.
    EXPECT_EQ(dialog.previewColour(), 0x00191919u);
    // Unticking disables depth and intensity.
    dialog.enableBox()->setChecked(false);
    // Both the text box and the arrow buttons of a field follow the enable box.
    EXPECT_FALSE(dialog.depthField()->edit()->isEnabled());
    EXPECT_FALSE(dialog.intensityField()->upButton()->isEnabled());
    // While disabled, the form still carries the last accepted depth and intensity, so turning the
    // effect off does not lose them.
    const ShadowForm form = dialog.form();
    EXPECT_FALSE(form.enabled);
    EXPECT_EQ(form.depth, 3);
    EXPECT_EQ(form.intensity, 1);
}

TEST_F(ShadowDialogs, UpDownsStopAtTheirLimits)
{
    // The dialog opens at the limits, depth 20 and intensity 1, so an up click on depth and a down
    // click on intensity have nowhere to go.
    ShadowSettingsDialog shadow(nullptr, ShadowForm{true, 20, 1});
    QTest::mouseClick(shadow.depthField()->upButton(), Qt::LeftButton);
    QTest::mouseClick(shadow.intensityField()->downButton(), Qt::LeftButton);
    EXPECT_EQ(shadow.form().depth, 20);
    EXPECT_EQ(shadow.form().intensity, 1);
    QTest::mouseClick(shadow.depthField()->downButton(), Qt::LeftButton);
    EXPECT_EQ(shadow.form().depth, 19);

    // The border's up arrow stops one below the photo's smaller side.
    std::array<std::uint32_t, 16> custom{};
    // The 10 is the photo's smaller side, so widths run from 1 to 9 here, and three up clicks from
    // 8 stop at 9; the custom colour array starts all zero.
    SolidBorderDialog border(nullptr, BorderForm{true, 8, 0x00FFFFFF}, 10, custom);
    EXPECT_EQ(border.windowTitle(), "Solid Border");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(border.widthField()->upButton(), Qt::LeftButton);
    EXPECT_EQ(border.widthField()->edit()->text(), "9");
    // From 2, two down clicks reach 1 and stop there.
    typeAndLeave(border.widthField(), "2");
    QTest::mouseClick(border.widthField()->downButton(), Qt::LeftButton);
    QTest::mouseClick(border.widthField()->downButton(), Qt::LeftButton);
    EXPECT_EQ(border.form().width, 1);
    // A width wider than the photo gives way to the one the dialog opened with.
    typeAndLeave(border.widthField(), "11");
    EXPECT_EQ(border.widthField()->edit()->text(), "8");
    // Nothing in this test opened the colour dialog, and colourDialogUsed reports that.
    EXPECT_FALSE(border.colourDialogUsed());
}

TEST_F(ShadowDialogs, HaloColourPanelUsesTheDialogsOwnCustomColours)
{
    std::array<std::uint32_t, 16> custom{};
    custom[0] = 0x000000FF; // red
    // The halo opens disabled with depth 4 and intensity 1, which are then replaced by typed
    // values out of range.
    HaloSettingsDialog dialog(nullptr, HaloForm{false, 4, 1, 0}, custom);
    EXPECT_EQ(dialog.windowTitle(), "Halo Settings");
    typeAndLeave(dialog.depthField(), "30");
    typeAndLeave(dialog.intensityField(), "0");
    // Rejected values show the halo fields' fallbacks, 3 for depth and 2 for intensity, not the 4
    // and 1 the dialog opened with.
    EXPECT_EQ(dialog.depthField()->edit()->text(), "3");
    EXPECT_EQ(dialog.intensityField()->edit()->text(), "2");

    // The first click is answered with a colour and the second is cancelled.
    prompter.answers = {QColor(0x10, 0x20, 0x30), std::nullopt};
    QTest::mouseClick(dialog.colourPanel(), Qt::LeftButton);
    // Colours are stored with red in the lowest byte, so QColor(0x10, 0x20, 0x30) becomes
    // 0x00302010.
    EXPECT_EQ(dialog.colourPanel()->colour(), 0x00302010u);
    QTest::mouseClick(dialog.colourPanel(), Qt::LeftButton); // cancelled
    EXPECT_EQ(dialog.colourPanel()->colour(), 0x00302010u);
    ASSERT_EQ(prompter.firstCustomSeen.size(), 2u);
    // Slot 0 of the dialog's array, 0x000000FF, was loaded into QColorDialog before the prompt and
    // read there as QColor(255, 0, 0).
    EXPECT_EQ(prompter.firstCustomSeen[0], QColor(255, 0, 0));
    // The prompter's change to custom slot 1, QColor(1, 2, 3), came back into the caller's array
    // in the same byte order.
    EXPECT_EQ(custom[1], 0x00030201u);

    // Ticking after the colour choice shows the form carries the corrected fields and the chosen
    // colour together.
    dialog.enableBox()->setChecked(true);
    const HaloForm form = dialog.form();
    EXPECT_TRUE(form.enabled);
    EXPECT_EQ(form.depth, 3);
    EXPECT_EQ(form.intensity, 2);
    EXPECT_EQ(form.colour, 0x00302010u);
}

} // namespace
} // namespace quiltara::pipeline
