/*
 * Tests the single-photo shadow, halo and border commands and the batch commands that add or
 * remove shadows, halos and borders across the collage. Each test builds a PipelineFixture, adds
 * solid-colour photos, renders them, then runs a command with a RecordingHost so that its status
 * messages and errors can be checked afterwards. Results are judged by the object's record fields
 * and by pixels read back from its display bitmap with pixelAt. BatchCollage sets up one object of
 * each kind that the batch commands treat differently.
 */
#include "pipeline/effect_commands.h"

#include "document/object_geometry.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/texts.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quiltara::pipeline {
namespace {

using effect_forms::BorderForm;
using effect_forms::HaloForm;
using effect_forms::ShadowForm;
using testing::PipelineFixture;
using testing::pixelAt;
using testing::RecordingHost;
using testing::solid;

// pixelAt packs only three bytes, so its results always have a zero top byte and compare directly
// with this value.
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// True when the status was recorded at least once; neither the order nor the number of statuses is
// checked.
bool saw(const RecordingHost& host, const char* status)
{
    return std::find(host.statuses.begin(), host.statuses.end(), status) != host.statuses.end();
}

// The display bitmap is what the render pass drew for the object at the current zoom; it is read
// without a null check, so call this only after the object has been rendered.
imaging::PixelView displayOf(PipelineFixture& f, int slot)
{
    return f.collage.object(slot).DisplayPhotoStream->pixels();
}

TEST(EffectCommands, ShadowOnAndOffRedrawsTheHalfTransparentPhotoInFront)
{
    // A grey photo at the back and a half-transparent white one in front,
    // 10 pixels right of the grey one's right edge: the shadow falls under
    // the front photo, which shows it, and goes again when switched off.
    PipelineFixture f(500, 300, 1.0f, kWhite);
    // Attached as the collage's observer so the test can count the full repaints the collage
    // requests.
    testing::RequestRecorder requests;
    f.collage.Observer = &requests;
    const int back = f.addPhoto(solid(100, 100, 0x00808080), 100, 100);
    const int front = f.addPhoto(solid(60, 100, kWhite), 210, 100);
    f.collage.object(front).Transparency = 128;
    RenderAllMarkedPhotos(f.collage, f.host);
    // The shadow check needs the later-added photo in front of the grey one, so the test stops
    // here if the z-order is not as expected.
    ASSERT_LT(f.collage.object(front).ZOrder, f.collage.object(back).ZOrder);
    // The grey photo spans x 100 to 200 and the front one starts at 210, so with no shadow the
    // front photo's left column shows plain white.
    EXPECT_EQ(pixelAt(displayOf(f, front), 0, 50), kWhite);

    RecordingHost host(f.window);
    // On, depth 3, dialog intensity 1, which is stored as 1 × 25 = 25 (see effect_forms).
    applyShadowSettings(f.collage, back, ShadowForm{true, 3, 1}, host);
    const document::ScreenObject& o = f.collage.object(back);
    EXPECT_EQ(o.ShadowIntensity, 25);
    // The margin is added on both sides, so the display grows from 100 to 100 + 2 × 80 = 260
    // pixels wide.
    EXPECT_EQ(o.EffectMargin, 80);
    EXPECT_EQ(displayOf(f, back).width, 260);
    // The front photo itself was not changed by the command; its pixel only darkens if it was
    // redrawn over the new shadow.
    EXPECT_LT(pixelAt(displayOf(f, front), 0, 50) & 0xFF, 0xF0u); // the shadow through it
    EXPECT_GT(requests.fullRepaints, 0);
    EXPECT_TRUE(f.collage.CollageModified);

    // Switching off drops the margin to 0, so the display is the photo's own 100 pixels again and
    // the front photo shows white again.
    applyShadowSettings(f.collage, back, ShadowForm{false, 3, 1}, host);
    EXPECT_EQ(o.EffectMargin, 0);
    EXPECT_EQ(displayOf(f, back).width, 100);
    EXPECT_EQ(pixelAt(displayOf(f, front), 0, 50), kWhite);
    EXPECT_TRUE(host.errors.empty());
}

TEST(EffectCommands, ARotatedPhotoIsTurnedAgainInTheHalosColour)
{
    PipelineFixture f(400, 400, 1.0f, kWhite);
    const int slot = f.addPhoto(solid(120, 80, 0x00336699), 100, 100);
    applyRotationAngle(f.collage, slot, 30, f.host);
    RecordingHost host(f.window);
    // On, depth 4, dialog intensity 2, green; the halo colour also becomes the fill for the
    // corners uncovered by turning, which is why the photo is turned again.
    applyHaloSettings(f.collage, slot, HaloForm{true, 4, 2, 0x0000FF00}, host);
    const document::ScreenObject& o = f.collage.object(slot);
    EXPECT_TRUE(o.Halo);
    EXPECT_EQ(o.RotationFillColor, 0x0000FF00u);
    EXPECT_TRUE(saw(host, texts::kRotatingPhotoShortStatus));
    // The halo's green tints the white above the turned photo's top corner.
    const imaging::PixelView display = displayOf(f, slot);
    // The same 80-pixel margin on both sides as a shadow uses.
    EXPECT_EQ(display.width, o.Width + 160);
    bool tinted = false;
    // Row 78 lies just above the photo, which starts at y 80 after the margin; a pixel counts as
    // tinted when its green byte exceeds its red byte, which plain white never does.
    for (int x = 80; x < 80 + o.Width; ++x) {
        const std::uint32_t p = pixelAt(display, x, 78);
        tinted |= ((p >> 8) & 0xFF) > (p & 0xFF);
    }
    EXPECT_TRUE(tinted);
    EXPECT_TRUE(host.errors.empty());
}

TEST(EffectCommands, TheBorderIsDrawnAtTheZoomAndReplacesTheOrnateFrame)
{
    // Width 4 is 2 screen pixels at 50 %.
    PipelineFixture f(400, 300, 0.5f, kWhite);
    const int slot = f.addPhoto(solid(100, 80, 0x00808080), 40, 40);
    // Set beforehand so the test shows that switching the border on clears the ornate frame.
    f.collage.object(slot).OrnateFrame = 1;
    RecordingHost host(f.window);
    applyBorderSettings(f.collage, slot, BorderForm{true, 4, 0x000000FF}, host);
    const document::ScreenObject& o = f.collage.object(slot);
    EXPECT_FALSE(o.OrnateFrame);
    // The border is drawn inside the photo, so the box keeps its 100-pixel width.
    EXPECT_EQ(o.Width, 100);
    const imaging::PixelView display = displayOf(f, slot);
    // 100 × 0.5 = 50 screen pixels.
    ASSERT_EQ(display.width, 50);
    // The border width 4 becomes 2 screen pixels, columns 0 and 1; column 2 is already the photo.
    EXPECT_EQ(pixelAt(display, 1, 20), 0x000000FFu);
    EXPECT_EQ(pixelAt(display, 2, 20), 0x00808080u);
    // The display is 80 × 0.5 = 40 rows high, so row 38 lies in the 2-row bottom border.
    EXPECT_EQ(pixelAt(display, 25, 38), 0x000000FFu);
    EXPECT_TRUE(host.errors.empty());
}

// Three photos (one with a halo, one turned, one masked) and a text object.
struct BatchCollage {
    // Members are initialised in declaration order, so the fixture must stay above the slot
    // members whose initialisers call addPhoto.
    PipelineFixture f{600, 500, 1.0f, kWhite};
    testing::RequestRecorder requests;
    int haloed = f.addPhoto(solid(80, 60, 0x00808080), 100, 100);
    int turned = f.addPhoto(solid(80, 60, 0x00808080), 350, 100);
    int masked = f.addPhoto(solid(80, 60, 0x00808080), 100, 300);
    // Added as a photo and turned into a text object in the constructor.
    int text = f.addPhoto(solid(80, 60, kWhite), 350, 300);

    BatchCollage()
    {
        f.collage.object(haloed).Halo = 1;
        applyRotationAngle(f.collage, turned, 45, f.host);
        f.collage.object(masked).Masked = 1;
        f.collage.object(text).IsText = 1;
        f.collage.object(text).IsPhoto = 0;
        // A stored width of 0 lets the border test show that AddBorders chooses its own default of
        // 4.
        for (const int slot : {haloed, turned, masked, text})
            f.collage.object(slot).BorderWidth = 0;
        RenderAllMarkedPhotos(f.collage, f.host);
        // Reset and attached only after the first render, so fullRepaints counts only the repaints
        // the tested command causes.
        requests = {};
        f.collage.Observer = &requests;
    }
    document::ScreenObject& operator[](int slot) { return f.collage.object(slot); }
};

TEST(EffectBatch, ShadowsGoOnEveryPhotoAndOffEveryObject)
{
    BatchCollage c;
    ApplyDropShadows(c.f.collage, c.f.host);
    for (const int slot : {c.haloed, c.turned, c.masked}) {
        EXPECT_TRUE(c[slot].Shadow) << slot;
        // Shadow and halo exclude each other, so the haloed photo loses its halo.
        EXPECT_FALSE(c[slot].Halo) << slot;
        EXPECT_FALSE(c[slot].NeedsRefresh) << slot;
        EXPECT_EQ(c[slot].EffectMargin, 80) << slot;
    }
    EXPECT_FALSE(c[c.text].Shadow);
    EXPECT_GT(c.requests.fullRepaints, 0);

    // Gives the turned photo a halo and no shadow, so RemoveHalos has something to remove on it.
    c[c.turned].Halo = 1;
    c[c.turned].Shadow = 0;
    RemoveDropShadows(c.f.collage, c.f.host);
    RemoveHalos(c.f.collage, c.f.host);
    for (const int slot : {c.haloed, c.turned, c.masked, c.text}) {
        EXPECT_FALSE(c[slot].Shadow || c[slot].Halo) << slot;
        EXPECT_EQ(c[slot].EffectMargin, 0) << slot;
    }
    EXPECT_TRUE(c[c.masked].Masked); // masks stay
    // With both effects gone the margin is 0, so the display is the photo's own 80 pixels wide.
    EXPECT_EQ(displayOf(c.f, c.haloed).width, 80);
}

TEST(EffectBatch, BordersGoOnPhotosWithoutMasksAndTurnedPhotosAreTurnedAgain)
{
    BatchCollage c;
    RecordingHost host(c.f.window);
    AddBorders(c.f.collage, host);
    EXPECT_TRUE(c[c.haloed].Border && c[c.turned].Border);
    EXPECT_FALSE(c[c.masked].Border || c[c.text].Border);
    EXPECT_EQ(c[c.haloed].BorderWidth, 4);
    EXPECT_EQ(c[c.masked].BorderWidth, 0);
    EXPECT_TRUE(saw(host, texts::kRotatingPhotoShortStatus));
    // The haloed photo still has its halo, so x 80 is the photo's left edge; columns 80 to 83 are
    // the 4-pixel white border and 84 is the grey photo.
    EXPECT_EQ(pixelAt(displayOf(c.f, c.haloed), 80 + 3, 80 + 30), kWhite); // the border's colour
    EXPECT_EQ(pixelAt(displayOf(c.f, c.haloed), 80 + 4, 80 + 30), 0x00808080u);

    // Cleared so that the status check below proves RemoveBorders itself turned the photo again.
    host.statuses.clear();
    RemoveBorders(c.f.collage, host);
    EXPECT_FALSE(c[c.haloed].Border || c[c.turned].Border);
    EXPECT_TRUE(saw(host, texts::kRotatingPhotoShortStatus));
    EXPECT_EQ(pixelAt(displayOf(c.f, c.haloed), 80 + 3, 80 + 30), 0x00808080u);
    EXPECT_GT(c.requests.fullRepaints, 0);
    EXPECT_TRUE(host.errors.empty());
}

} // namespace
} // namespace quiltara::pipeline
