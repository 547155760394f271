/*
 * Checks ReloadImages, which rebuilds a collage's images after it is read: each photo's file is
 * found, loaded through the reloader at its box or unrotated size and turned if rotated, text gets
 * an empty image, and objects whose photo is missing or too large are dropped with the stacking
 * order closed up. The Reload fixture gives every test a header named Album, its project folder
 * and a ScriptedWindow as the collage's Observer, and tests read back what the FakeReloader loaded
 * and what the window recorded.
 */
#include "document/project_reader.h"
#include "document/reload_images.h"
#include "document/text_field.h"
#include "document/texts.h"
#include "project_fixture.h"

namespace quiltara::document {
namespace {

using namespace testing;

class Reload : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        setUpHeader(m_collage, "Album");
        fs::create_directories(projectFolder("Album"));
        m_collage.Observer = &m_window;
    }

    void reload(const ReloadOptions& options = {})
    {
        ReloadImages(m_collage, m_window, m_reloader, "/somewhere/Album.CLG", options);
    }

    Collage m_collage;
    ScriptedWindow m_window;
    FakeReloader m_reloader;
};

TEST_F(Reload, ThePhotoComesFromTheProjectFolderFirstThenItsOwnPath)
{
    touch(projectFolder("Album") / "both.jpg");
    touch(elsewhere() / "both.jpg");
    touch(elsewhere() / "own.jpg");
    addLivePhoto(m_collage, (elsewhere() / "both.jpg").string());
    addLivePhoto(m_collage, (elsewhere() / "own.jpg").string());
    addLivePhoto(m_collage, "D:\\Fotos\\Urlaub:both.jpg"); // a path from another system
    // A copy in the project folder wins over the stored path even when the stored file exists;
    // own.jpg has no copy there, so its own path is used.
    EXPECT_EQ(photoFileToReload(m_collage, m_collage.object(0)),
              (projectFolder("Album") / "both.jpg").string());
    EXPECT_EQ(photoFileToReload(m_collage, m_collage.object(1)), (elsewhere() / "own.jpg").string());
    // The foreign path resolves to the project folder's both.jpg, so only its last name is matched
    // there.
    EXPECT_EQ(photoFileToReload(m_collage, m_collage.object(2)),
              (projectFolder("Album") / "both.jpg").string());

    reload();
    ASSERT_EQ(m_reloader.loads.size(), 3u);
    EXPECT_EQ(m_reloader.loads[1].file, (elsewhere() / "own.jpg").string());
    // The photo is loaded at the size of its box, the same 100 by 80 that reloadSize returns in
    // the rotated test.
    EXPECT_EQ(m_reloader.loads[0].width, 100);
    EXPECT_EQ(m_reloader.loads[0].height, 80);
    EXPECT_TRUE(m_window.errors.empty());
    EXPECT_EQ(m_window.caption, "Quiltara 3.00  - [Album.CLG] - 1000 X 800  [Zoom 100%]");
}

TEST_F(Reload, AMissingPhotoIsReportedAndLeavesAClosedStackingOrder)
{
    touch(projectFolder("Album") / "here.jpg");
    addLivePhoto(m_collage, "/x/here.jpg"); // slot 0, ZOrder 2 in the end
    addLivePhoto(m_collage, "/x/gone.jpg"); // slot 1, ZOrder 1
    addLivePhoto(m_collage, "/x/here.jpg"); // slot 2, ZOrder 0
    m_collage.CollageModified = true;
    // Returned for the open's one box, not shown on its own.
    const std::vector<MissingPhoto> gone{{(projectFolder("Album") / "gone.jpg").string(), "/x/gone.jpg"}};
    // Only gone.jpg is missing, and it comes back as one entry pairing the project-folder path
    // tried with the stored path, with no error shown.
    EXPECT_EQ(ReloadImages(m_collage, m_window, m_reloader, "/somewhere/Album.CLG"), gone);
    EXPECT_TRUE(m_window.errors.empty());
    EXPECT_FALSE(m_collage.isLive(1));
    EXPECT_EQ(m_collage.object(1).Missing, 1);
    // The missing object leaves the table, so 3 objects become 2 and ZOrders close up: slot 0
    // falls from 2 to 1 while slot 2 stays 0.
    EXPECT_EQ(m_collage.NumObjects, 2);
    EXPECT_EQ(m_collage.object(0).ZOrder, 1);
    EXPECT_EQ(m_collage.object(2).ZOrder, 0);
    EXPECT_TRUE(objectTableInvariantsHold(m_collage));
    // The reload ends with the collage unmodified, no sizing handle and the survivors marked for
    // refresh, and tells the window once that it finished.
    EXPECT_FALSE(m_collage.CollageModified);
    EXPECT_EQ(m_collage.SizingHandle, -1);
    EXPECT_EQ(m_collage.object(0).NeedsRefresh, 1);
    EXPECT_EQ(m_window.reloadsFinished, 1);
}

TEST_F(Reload, TheSelectionMovesToTheFrontObjectWhenTheSelectedPhotoIsMissing)
{
    touch(projectFolder("Album") / "here.jpg");
    addLivePhoto(m_collage, "/x/here.jpg");                   // slot 0, behind
    const int front = addLivePhoto(m_collage, "/x/here.jpg"); // slot 1
    const int gone = addLivePhoto(m_collage, "/x/gone.jpg");  // slot 2, selected
    // The front object after the missing one goes is slot 1.
    ASSERT_EQ(m_collage.SelIndex, gone);
    reload();
    // With slot 2 gone, slot 1 has the highest ZOrder left, so it takes the selection and the
    // selection rectangle follows its position.
    EXPECT_EQ(m_collage.SelIndex, front);
    EXPECT_TRUE(m_collage.isLive(m_collage.SelIndex));
    EXPECT_EQ(m_collage.SelRect.Left, m_collage.object(front).Left);
    EXPECT_TRUE(objectTableInvariantsHold(m_collage));

    // With every photo missing nothing is selected.
    Collage empty;
    setUpHeader(empty, "Album");
    addLivePhoto(empty, "/x/gone.jpg");
    addLivePhoto(empty, "/x/gone2.jpg");
    ReloadImages(empty, m_window, m_reloader, "/somewhere/Album.CLG");
    EXPECT_FALSE(empty.isLive(empty.SelIndex));
    EXPECT_EQ(empty.NumObjects, 0);
    EXPECT_TRUE(objectTableInvariantsHold(empty));
}

TEST_F(Reload, ARotatedPhotoIsResampledUnrotatedThenRotated)
{
    touch(projectFolder("Album") / "r.jpg");
    const int slot = addLivePhoto(m_collage, "/x/r.jpg");
    ScreenObject& o = m_collage.object(slot);
    o.RotationAngle = 30;
    o.Rotated = 1;
    o.UnrotatedWidth = 80;
    o.UnrotatedHeight = 50;
    reload();
    ASSERT_EQ(m_reloader.loads.size(), 1u);
    // A rotated photo is resampled at its unrotated 80 by 50, then passed to the rotation step for
    // its slot, with one rotating status shown.
    EXPECT_EQ(m_reloader.loads[0].width, 80);
    EXPECT_EQ(m_reloader.loads[0].height, 50);
    EXPECT_EQ(m_reloader.rotations, std::vector<int>{slot});
    EXPECT_EQ(m_window.statuses, std::vector<std::string>{texts::kStatusRotating});

    // Without a usable unrotated size the photo takes its box.
    o.UnrotatedWidth = 0;
    // An UnrotatedWidth of zero is not usable, so the size falls back to the 100 by 80 box.
    EXPECT_EQ(reloadSize(o), (PixelSize{100, 80}));
}

TEST_F(Reload, TextObjectsGetAnEmptyImageOfTheirSize)
{
    const int slot = addLiveText(m_collage, "Greetings from the sea");
    reload();
    const ScreenObject& o = m_collage.object(slot);
    ASSERT_TRUE(o.ResizedPhotoStream);
    // No file is loaded for text; it gets an image of its own 120 by 40 box, its blur is marked
    // dirty and it has no mask.
    EXPECT_EQ(o.ResizedPhotoStream->width(), 120);
    EXPECT_EQ(o.ResizedPhotoStream->height(), 40);
    EXPECT_EQ(o.ResizedWidth, 120);
    EXPECT_EQ(o.BlurDirty, 1);
    EXPECT_FALSE(o.MaskStream);
    EXPECT_TRUE(m_reloader.loads.empty());
    // The menu label keeps the first 19 characters of the text and adds two dots.
    EXPECT_EQ(m_window.menuEntries.at(0).second, "Text: Greetings from the ..");
}

TEST_F(Reload, ObjectsBeyondTheMemoryBudgetAreLeftOut)
{
    addLiveText(m_collage, "small");
    addLiveText(m_collage, "large");
    m_collage.object(1).Width = 4000;
    m_collage.object(1).Height = 3000;
    // The large object is 4000 by 3000, 12,000,000 pixels, above the 10,000,000 budget even at one
    // byte each, so it is dropped with one error naming its label.
    reload({.memoryBudget = 10'000'000});
    EXPECT_TRUE(m_collage.isLive(0));
    EXPECT_FALSE(m_collage.isLive(1));
    ASSERT_EQ(m_window.errors.size(), 1u);
    EXPECT_EQ(m_window.errors[0], std::string(texts::kNoMemoryStart) + "Text: large.." + texts::kNoMemoryEnd);
    EXPECT_EQ(m_collage.NumObjects, 1);
}

TEST_F(Reload, AFailureIsReportedAndTheLastStepStillRuns)
{
    touch(projectFolder("Album") / "a.jpg");
    addLivePhoto(m_collage, "/x/a.jpg");
    m_collage.CollageModified = true;
    m_reloader.throwOnLoad = true;
    reload();
    // A load that throws gives one reload error, yet CollageModified is still cleared and the
    // finish notice still sent.
    EXPECT_EQ(m_window.errors, std::vector<std::string>{texts::kReloadError});
    EXPECT_FALSE(m_collage.CollageModified);
    EXPECT_EQ(m_window.reloadsFinished, 1);
}

TEST_F(Reload, TheBackgroundAndTheSelectionFollowTheHeader)
{
    touch(projectFolder("Album") / "a.jpg");
    addLivePhoto(m_collage, "/x/a.jpg");
    m_collage.BgColor = 0x00336699;
    m_collage.BgEndColor = 0x00FF0000;
    m_collage.FillType = 2;
    m_collage.SelIndex = 7;
    reload();
    ASSERT_EQ(m_window.backgrounds.size(), 1u);
    const RestoredBackground& b = m_window.backgrounds[0];
    EXPECT_FALSE(b.texture);
    EXPECT_EQ(b.fillType, 2);
    // The hints list the stored value's low byte first: 0x00336699 shows as 996633 and 0x00FF0000
    // as 0000FF.
    EXPECT_EQ(b.colourHint, "Background Color  (Hex: 996633)");
    EXPECT_EQ(b.endColourHint, "Gradient End Color  (Hex: 0000FF)");
    // SelIndex 7 ends on slot 0, the collage's only object.
    EXPECT_EQ(m_collage.SelIndex, 0);

    storeTerminatedText(m_collage.BgTextureFile, "/t/wood.bmp");
    m_collage.BgStretch = 1;
    EXPECT_TRUE(restoredBackgroundOf(m_collage).texture);
    EXPECT_TRUE(restoredBackgroundOf(m_collage).stretched);
    m_collage.BgCenter = 1;
    EXPECT_TRUE(restoredBackgroundOf(m_collage).centred);
    // Centring wins over stretching: once BgCenter is set the background is centred and no longer
    // stretched.
    EXPECT_FALSE(restoredBackgroundOf(m_collage).stretched);
}

} // namespace
} // namespace quiltara::document
