/*
 * Tests the mask commands: choosing a mask file, applying a custom outline mask, clearing one
 * photo's mask and removing every mask at once. Each test checks the dirty flags that tell the
 * render pass what to rebuild (MaskDirty, BlurDirty, NeedsRefresh) and the fields that a mask
 * turns off, such as the border and the ornate frame. Photos come from the shared PipelineFixture.
 */
#include "pipeline/mask_operations.h"

#include "document/text_field.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/texts.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quiltara::pipeline {
namespace {

using testing::PipelineFixture;
using testing::RecordingHost;
using testing::solid;

TEST(MaskOperations, ChoosingAMaskFileTakesOffTheBorderAndTheFrame)
{
    PipelineFixture f(60, 60);
    const int slot = f.addPhoto(solid(20, 20, 0x00FFFFFF), 0, 0);
    document::ScreenObject& o = f.collage.object(slot);
    // Everything a mask file replaces is switched on first, so the checks below show that each one
    // is cleared.
    o.Border = o.OrnateFrame = o.CustomMasked = 1;
    o.MaskStream = std::make_unique<imaging::BmpStream>();
    o.BlurStream = std::make_unique<imaging::BmpStream>();
    ASSERT_TRUE(applyMaskFile(f.collage, slot, "/masks/oval.jpg"));
    EXPECT_TRUE(o.Masked && o.MaskDirty && o.NeedsRefresh);
    EXPECT_FALSE(o.Border || o.OrnateFrame || o.CustomMasked);
    // Both streams are dropped so that they are rebuilt from the new mask.
    EXPECT_FALSE(o.MaskStream || o.BlurStream);
    EXPECT_EQ(document::textOf(o.MaskFileName), "/masks/oval.jpg");
    EXPECT_TRUE(f.collage.CollageModified);

    // A path the record cannot hold is refused and changes nothing.
    EXPECT_FALSE(applyMaskFile(f.collage, slot, "/" + std::string(160, 'm') + ".jpg"));
    EXPECT_EQ(document::textOf(o.MaskFileName), "/masks/oval.jpg");
}

TEST(MaskOperations, ACustomMaskIsStoredWhenItsOutlineChanged)
{
    PipelineFixture f(60, 60);
    const int slot = f.addPhoto(solid(40, 30, 0x00FFFFFF), 0, 0);
    document::ScreenObject& o = f.collage.object(slot);
    ASSERT_TRUE(applyMaskFile(f.collage, slot, "/masks/oval.jpg"));
    o.Border = 1;

    CustomMaskChoice choice;
    // The preview size is derived from the photo's 40 × 30, and preset style 4 gives the 4 outline
    // points checked below.
    choice.preview = imaging::customMaskPreviewSize({40, 30});
    choice.style = 4;
    choice.spacing = 12;
    choice.outline = imaging::customMaskPreset(4, choice.preview, 12);
    choice.outlineChanged = true;
    applyCustomMask(f.collage, slot, choice, f.host);
    EXPECT_TRUE(o.Masked && o.CustomMasked && o.MaskDirty && o.BlurDirty && o.NeedsRefresh);
    EXPECT_FALSE(o.Border) << "a custom mask takes the border off";
    // A custom mask clears the mask file name, so the two kinds of mask never remain set together.
    EXPECT_EQ(o.MaskFileName[0], 0);
    EXPECT_EQ(o.CustomMaskShape, 4);
    EXPECT_EQ(o.CustomMaskEdge, 12);
    EXPECT_EQ(o.CustomMaskPointCount, 4);
    EXPECT_EQ(o.CustomMaskWidth, choice.preview.width);
    EXPECT_EQ(o.CustomMaskHeight, choice.preview.height);
    EXPECT_EQ(o.CustomMaskPoints[1].X, choice.outline.points[1].x);

    // Apply again without moving a point: the mask stays as it is.
    o.MaskDirty = o.NeedsRefresh = 0;
    CustomMaskChoice same = choice;
    same.outlineChanged = false;
    // The point is moved while outlineChanged stays false, so the stored outline must keep its old
    // point; the new spacing is stored anyway.
    same.outline.points[1] = {1, 1};
    same.spacing = 7;
    applyCustomMask(f.collage, slot, same, f.host);
    EXPECT_FALSE(o.MaskDirty);
    EXPECT_EQ(o.CustomMaskPoints[1].X, choice.outline.points[1].x);
    EXPECT_EQ(o.CustomMaskEdge, 7);
}

TEST(MaskOperations, ClearingTheMaskOfATurnedPhotoBringsBackItsSoftEdges)
{
    PipelineFixture f(200, 200);
    const int slot = f.addPhoto(solid(60, 40, 0x000000FF), 10, 10);
    ASSERT_TRUE(applyMaskFile(f.collage, slot, "/masks/oval.jpg"));
    applyRotationAngle(f.collage, slot, 30, f.host);
    document::ScreenObject& o = f.collage.object(slot);
    // Dropped here so that the test can show clearMask builds the rotation mask again for the now
    // unmasked turned photo.
    o.RotationMaskStream.reset(); // a masked photo's corners are hidden by its mask
    o.Shadow = 1;
    // Cleared so that the test shows clearMask sets them.
    o.MaskDirty = o.BlurDirty = 0;
    RecordingHost host(f.window);
    clearMask(f.collage, slot, host);
    EXPECT_FALSE(o.Masked || o.CustomMasked);
    EXPECT_TRUE(o.MaskDirty && o.BlurDirty && o.NeedsRefresh);
    ASSERT_TRUE(o.RotationMaskStream);
    EXPECT_TRUE(o.RotationMaskStream->hasPicture());
    EXPECT_NE(std::find(host.statuses.begin(), host.statuses.end(), texts::kRotatingPhotoShortStatus),
              host.statuses.end());
}

TEST(MaskOperations, ClearAllMasksLeavesTextAndUnmaskedPhotosAlone)
{
    PipelineFixture f(200, 200);
    const int masked = f.addPhoto(solid(20, 20, 0x00FFFFFF), 0, 0);
    const int custom = f.addPhoto(solid(20, 20, 0x00FFFFFF), 30, 0);
    const int plain = f.addPhoto(solid(20, 20, 0x00FFFFFF), 60, 0);
    const int text = f.addPhoto(solid(20, 20, 0x00FFFFFF), 90, 0);
    ASSERT_TRUE(applyMaskFile(f.collage, masked, "/masks/oval.jpg"));
    f.collage.object(custom).Masked = f.collage.object(custom).CustomMasked = 1;
    f.collage.object(text).IsText = 1;
    // RemoveAllMasks must leave a text object's Masked flag alone even when it is set.
    f.collage.object(text).Masked = 1; // as a damaged project could have it
    // Cleared on every object so the plain photo's flag shows whether RemoveAllMasks touched it.
    for (int slot : {masked, custom, plain, text})
        f.collage.object(slot).BlurDirty = 0;
    RemoveAllMasks(f.collage, f.viewport());
    for (int slot : {masked, custom}) {
        const document::ScreenObject& o = f.collage.object(slot);
        EXPECT_FALSE(o.Masked || o.CustomMasked);
        EXPECT_TRUE(o.MaskDirty && o.BlurDirty && o.NeedsRefresh);
    }
    EXPECT_FALSE(f.collage.object(plain).BlurDirty);
    EXPECT_TRUE(f.collage.object(text).Masked);
}

} // namespace
} // namespace quiltara::pipeline
