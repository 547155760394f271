/*
 * Tests the conversions between an object record and the values shown in the shadow, halo and
 * border dialogs; no rendering is involved. Dialog intensities are stored multiplied by 25, and
 * text fields fall back to a default when their value is out of range.
 */
#include "pipeline/effect_forms.h"

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

using namespace effect_forms;

// A record with typical stored settings; the intensity of 120 is not a multiple of 25.
document::SCREENOBJECT defaults()
{
    document::SCREENOBJECT o{};
    o.ShadowDepth = 3;
    o.ShadowIntensity = 120;
    o.HaloDepth = 4;
    o.HaloIntensity = 1;
    o.BorderWidth = 4;
    o.BorderColor = 0x00FFFFFF;
    return o;
}

TEST(EffectForms, IntensitiesAreTheDialogValueTimes25)
{
    document::SCREENOBJECT o = defaults();
    // 120 / 25 = 4.8 is shown as 4, so the division is truncated.
    EXPECT_EQ(shadowFormOf(o).intensity, 4); // the stored default 120 shows as 4
    applyShadowForm(o, {true, 3, 1});
    EXPECT_EQ(o.ShadowIntensity, 25); // the darkest
    applyShadowForm(o, {true, 3, 10});
    EXPECT_EQ(o.ShadowIntensity, 250); // the lightest
    // 10 × 25 = 250 = 0xFA in each of the three bytes; 1 × 25 = 25 = 0x19.
    EXPECT_EQ(intensityGrey(10), 0x00FAFAFAu);
    EXPECT_EQ(intensityGrey(1), 0x00191919u);
}

TEST(EffectForms, HaloAndShadowExcludeEachOther)
{
    document::SCREENOBJECT o = defaults();
    applyShadowForm(o, {true, 5, 4});
    EXPECT_TRUE(o.Shadow);
    EXPECT_TRUE(o.BlurDirty);
    applyHaloForm(o, {true, 6, 2, 0x0000FF00});
    EXPECT_TRUE(o.Halo);
    EXPECT_FALSE(o.Shadow);
    EXPECT_EQ(o.HaloDepth, 6);
    // Dialog intensity 2 is stored as 2 × 25 = 50.
    EXPECT_EQ(o.HaloIntensity, 50);
    EXPECT_EQ(o.HaloColor, 0x0000FF00u);
    applyShadowForm(o, {true, 5, 4});
    EXPECT_TRUE(o.Shadow);
    EXPECT_FALSE(o.Halo);
    // Switching the shadow off leaves the halo alone, and the margin goes.
    o.EffectMargin = 80;
    applyShadowForm(o, {false, 5, 4});
    // The margin is cleared only by this separate call, once neither a shadow nor a halo is on.
    dropEffectMarginIfUnused(o);
    EXPECT_EQ(o.EffectMargin, 0);
}

TEST(EffectForms, FieldsPutBackTheirFallbackWhenOutOfRange)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"7", 7}, {"20", 20}, {"21", 3}, {"0", 3}, {"", 3}, {"2.5", 3}, {"1", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(fieldValue(c.text, kMinDepth, kMaxDepth, kShadowDepthFallback), c.expected) << c.text;
    EXPECT_TRUE(acceptsKey(U'7'));
    EXPECT_TRUE(acceptsKey(U'.'));
    EXPECT_TRUE(acceptsKey(U'\b'));
    EXPECT_FALSE(acceptsKey(U'a'));
    EXPECT_FALSE(acceptsKey(U'-'));
}

TEST(EffectForms, BorderWidthStartsAtFourAndStaysInsideThePhoto)
{
    document::SCREENOBJECT o = defaults();
    o.BorderWidth = 0;
    o.BorderColor = 0x00123456;
    o.SourceWidth = 640;
    o.SourceHeight = 30;
    const BorderForm form = borderFormOf(o);
    EXPECT_EQ(form.width, 4);
    EXPECT_EQ(form.colour, 0x00FFFFFFu);
    // Equals the shorter source side here, 30 of 640 × 30.
    EXPECT_EQ(maxBorderWidth(o), 30);
    // The spin button keeps the width between 1 and 29 here: stepping down from 1 or up from 29
    // leaves it unchanged.
    EXPECT_EQ(borderUpDownStep(1, -1, 30), 1);
    EXPECT_EQ(borderUpDownStep(29, 1, 30), 29);
    EXPECT_EQ(borderUpDownStep(4, 1, 30), 5);
    o.OrnateFrame = 1;
    applyBorderForm(o, {true, 7, 0x000000FF});
    EXPECT_TRUE(o.Border);
    EXPECT_EQ(o.BorderWidth, 7);
    EXPECT_FALSE(o.OrnateFrame);
}

} // namespace
} // namespace quiltara::pipeline
