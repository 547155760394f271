/*
 * Drives ProjectSession's save, open, new-collage and canvas-size commands against a real
 * temporary workspace. A ScriptedWindow answers every prompt and a FakeReloader replaces photo
 * decoding. Each test first queues replies, warnings and dialog paths on m_window, then calls a
 * command. It then checks the files on disk, the collage's fields, and what the window recorded.
 * Saved projects are built by writing a .CLG with SaveCollage and touching photo files in the
 * project folder, in elsewhere(), or in both.
 */
#include "document/canvas_size.h"
#include "document/project_reader.h"
#include "document/project_session.h"
#include "document/project_writer.h"
#include "document/text_field.h"
#include "document/texts.h"
#include "project_fixture.h"

namespace quiltara::document {
namespace {

using namespace testing;

class Session : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The 640 x 480 client size is the smallest size requested for viewport buffers, and it is
        // the area the view-based refresh marks are measured against.
        m_window.view.ClientWidth = 640;
        m_window.view.ClientHeight = 480;
        // Routes the collage's notifications (caption, zoom entry, menu entries, buffer requests)
        // to the scripted window so the tests can read them.
        m_collage.Observer = &m_window;
    }

    // A collage as New Collage leaves it, with one photo in data/temp.
    void startCollage(const std::string& name)
    {
        // Gives a 900 x 600 canvas, as the later caption and canvas-size checks show.
        NewCollageForm form = openNewCollageForm(m_collage, {});
        form.name = name;
        m_session.createNewCollage(form);
        // The photo sits in data/temp, so the first Save As has a file to move into the project
        // folder.
        touch(dataFolder() / "temp" / "a.jpg");
        addLivePhoto(m_collage, (dataFolder() / "temp" / "a.jpg").string());
    }

    // A saved project "Trip" with a photo of each name: its copy in the
    // project folder and its own file elsewhere.
    fs::path tripWith(const std::vector<std::string>& photos)
    {
        // The saved photo paths point into elsewhere(), while copies of the same names sit in the
        // project folder, so each photo can be removed from either place separately.
        Collage collage;
        setUpHeader(collage, "Trip");
        for (const std::string& name : photos) {
            touch(projectFolder("Trip") / name);
            touch(elsewhere() / name);
            addLivePhoto(collage, (elsewhere() / name).string());
        }
        const fs::path file = collages() / "Trip.CLG";
        SaveCollage(collage, file.string());
        return file;
    }

    // Counts live slots up to NumSlots rather than reading NumObjects, so a photo dropped on open
    // shows up as a missing live object.
    int liveObjects() const
    {
        int live = 0;
        for (int slot = 0; slot < m_collage.NumSlots; ++slot)
            live += m_collage.isLive(slot) ? 1 : 0;
        return live;
    }

    // A saved project: file, project folder with the photo's copy.
    fs::path savedProject(const std::string& name, float zoom = 1.0f)
    {
        Collage collage;
        setUpHeader(collage, name);
        collage.Zoom = zoom;
        touch(projectFolder(name) / "a.jpg");
        addLivePhoto(collage, (elsewhere() / "a.jpg").string());
        const fs::path file = collages() / (name + ".CLG");
        SaveCollage(collage, file.string());
        return file;
    }

    Collage m_collage;
    ScriptedWindow m_window;
    FakeReloader m_reloader;
    // Declared after the collage, window and reloader it refers to, so those are built first.
    ProjectSession m_session{m_collage, m_window, m_reloader};
};

TEST_F(Session, TheSaveQuestionHasItsExactTextAndThreeAnswers)
{
    startCollage("Party");
    m_window.replies = {Reply::Cancel};
    // Cancel returns false and keeps the changes; the question text is compared exactly, with its
    // mixed line breaks.
    EXPECT_FALSE(m_session.SaveIfModified());
    EXPECT_TRUE(m_session.saveQuestionCancelled());
    EXPECT_TRUE(m_collage.CollageModified);
    ASSERT_EQ(m_window.questions.size(), 1u);
    EXPECT_EQ(m_window.questions[0],
              "The collage has been modified.\n\rDo you want to save the collage :\r\nParty? ");

    m_window.replies = {Reply::No};
    // No also returns false, but it clears the modified flag, so the changes are dropped.
    EXPECT_FALSE(m_session.SaveIfModified());
    EXPECT_FALSE(m_session.saveQuestionCancelled());
    EXPECT_FALSE(m_collage.CollageModified);

    // A collage that is not modified gets true without a question, so the count stays at two.
    EXPECT_TRUE(m_session.SaveIfModified()); // not modified: no question
    EXPECT_EQ(m_window.questions.size(), 2u);

    // Yes for a collage with no file yet runs Save As.
    m_collage.CollageModified = true;
    m_window.replies = {Reply::Yes};
    m_window.savePaths = {(collages() / "Party.CLG").string()};
    // The collage has no file yet, so Yes opens the save dialog and writes the file that was
    // chosen.
    EXPECT_TRUE(m_session.SaveIfModified());
    EXPECT_TRUE(fs::exists(collages() / "Party.CLG"));
    EXPECT_FALSE(m_collage.CollageModified);
}

TEST_F(Session, YesForAModifiedTemplateAsksForAnotherFile)
{
    startCollage("Tpl");
    const fs::path templateFile = collages() / "PartyTemplate.CLG";
    writeBytes(templateFile, {1});
    // A name ending in Template counts as a template: Yes saves to the chosen file, and the
    // template keeps its single byte.
    m_session.setCollagePath(templateFile.string());
    m_window.replies = {Reply::Yes};
    m_window.savePaths = {(collages() / "Party.CLG").string()};
    EXPECT_TRUE(m_session.SaveIfModified());
    EXPECT_EQ(readBytes(templateFile), std::vector<std::uint8_t>{1});
    EXPECT_TRUE(fs::exists(collages() / "Party.CLG"));
}

TEST_F(Session, YesWithoutASaveKeepsTheCollage)
{
    startCollage("Kept");
    m_window.replies = {Reply::Yes};
    // The empty path is the scripted cancel, and it turns Yes into a cancelled question.
    m_window.savePaths = {""}; // the save dialog is cancelled
    EXPECT_FALSE(m_session.SaveIfModified());
    EXPECT_TRUE(m_session.saveQuestionCancelled());
    EXPECT_TRUE(m_collage.CollageModified);
}

TEST_F(Session, TheFirstSaveAsMovesTheTempFolderToTheProject)
{
    startCollage("Beach");
    // The project folder is named from the collage name but does not exist until the first save.
    EXPECT_EQ(m_session.dataFolder(), projectFolder("Beach").string());
    EXPECT_FALSE(fs::exists(projectFolder("Beach")));
    // The dialog returns a path with no extension, and .CLG is appended to it.
    m_window.savePaths = {(collages() / "Beach").string()}; // the extension is added
    EXPECT_TRUE(m_session.SaveAsCommand());
    EXPECT_EQ(m_window.saveDialogs.at(0).folder, collages().string());
    EXPECT_EQ(m_window.saveDialogs.at(0).fileName, "Beach");
    EXPECT_TRUE(fs::exists(collages() / "Beach.CLG"));
    EXPECT_TRUE(fs::exists(projectFolder("Beach") / "a.jpg"));
    // The temp folder itself is gone, not just emptied: it became the project folder.
    EXPECT_FALSE(fs::exists(dataFolder() / "temp"));
    EXPECT_EQ(m_session.collagePath(), (collages() / "Beach.CLG").string());
    EXPECT_EQ(m_session.openDialog().fileName, (collages() / "Beach.CLG").string());
    EXPECT_EQ(m_window.statuses.back(), texts::kStatusSaved);
    EXPECT_FALSE(m_collage.CollageModified);
    EXPECT_EQ(m_window.caption, "Quiltara 3.00  - [Beach.CLG] - 900 X 600  [Zoom 100%]");

    // The next Save writes the same file and leaves the folders alone.
    m_collage.CollageModified = true;
    EXPECT_TRUE(m_session.SaveCommand());
    // A second Save writes to the known path, so the dialog count stays at one.
    EXPECT_EQ(m_window.saveDialogs.size(), 1u);
    EXPECT_FALSE(m_collage.CollageModified);
}

TEST_F(Session, SaveOfANewCollageRunsSaveAs)
{
    startCollage("Fresh");
    m_window.savePaths = {(collages() / "Fresh.CLG").string()};
    EXPECT_TRUE(m_session.SaveCommand());
    EXPECT_EQ(m_window.saveDialogs.size(), 1u);
    EXPECT_TRUE(fs::exists(projectFolder("Fresh")));
}

TEST_F(Session, ATemplateIsNeverOverwritten)
{
    startCollage("Tpl");
    const fs::path templateFile = collages() / "WeddingTemplate.CLG";
    writeBytes(templateFile, {1, 2, 3});
    m_session.setCollagePath(templateFile.string());

    // Save on a template always asks for a file, whatever the letter case.
    m_window.savePaths = {templateFile.string()};
    // Choosing the template's own path again is refused with an error, and the file keeps its
    // three bytes.
    EXPECT_FALSE(m_session.SaveCommand());
    EXPECT_EQ(m_window.saveDialogs.size(), 1u);
    EXPECT_EQ(m_window.errors, std::vector<std::string>{texts::kTemplateOverwrite});
    EXPECT_EQ(readBytes(templateFile), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(m_collage.CollageModified);

    // A lower-case name with template inside also counts as a template, so Save again opens the
    // dialog and the file keeps its one byte.
    m_session.setCollagePath((collages() / "my-template-copy.clg").string());
    writeBytes(collages() / "my-template-copy.clg", {4});
    m_window.savePaths = {(collages() / "Mine.CLG").string()};
    EXPECT_TRUE(m_session.SaveCommand());
    EXPECT_EQ(m_window.saveDialogs.size(), 2u);
    EXPECT_EQ(readBytes(collages() / "my-template-copy.clg"), std::vector<std::uint8_t>{4});
}

TEST_F(Session, OverwritingAnotherCollageAsksFirst)
{
    startCollage("Over");
    const fs::path other = collages() / "Other.CLG";
    writeBytes(other, {9});
    m_window.savePaths = {other.string(), other.string()};
    // The first overwrite warning is refused and the second is accepted, so the same path is tried
    // twice.
    m_window.warnings = {false, true};

    EXPECT_FALSE(m_session.SaveAsCommand());
    EXPECT_EQ(m_window.questions, std::vector<std::string>{texts::kOverwriteQuestion});
    EXPECT_EQ(readBytes(other), std::vector<std::uint8_t>{9});
    EXPECT_TRUE(m_collage.CollageModified);
    EXPECT_TRUE(m_window.statuses.empty());

    EXPECT_TRUE(m_session.SaveAsCommand());
    // The new size shows the collage was written over the old one-byte file.
    EXPECT_EQ(fs::file_size(other), 2124u + 2428);
}

TEST_F(Session, AFailedSaveSaysWhyAndKeepsTheChanges)
{
    startCollage("Fail");
    m_window.savePaths = {(m_home / "no-such-folder" / "Fail.CLG").string()};
    EXPECT_FALSE(m_session.SaveAsCommand());
    ASSERT_EQ(m_window.errors.size(), 1u);
    // The error starts with the fixed text and carries the system's reason; the path stays the
    // bare collage name.
    EXPECT_EQ(m_window.errors[0].rfind(texts::kSaveFailedStart, 0), 0u);
    EXPECT_NE(m_window.errors[0].find("No such file or directory"), std::string::npos);
    EXPECT_TRUE(m_collage.CollageModified);
    EXPECT_TRUE(m_window.statuses.empty());
    EXPECT_EQ(m_session.collagePath(), "Fail");
}

TEST_F(Session, NoFolderOutsideTheDataFolderIsEverRenamedTo)
{
    startCollage("Taken");
    // With the data folder outside the workspace's data folder, the file is saved but the folder
    // move is refused, and the photos stay in temp.
    m_session.setDataFolder((elsewhere() / "project").string());
    m_window.savePaths = {(collages() / "Taken.CLG").string()};
    EXPECT_TRUE(m_session.SaveAsCommand()); // the file is saved
    EXPECT_EQ(m_window.errors, std::vector<std::string>{texts::kProjectExists});
    EXPECT_TRUE(fs::exists(dataFolder() / "temp" / "a.jpg"));
    EXPECT_FALSE(fs::exists(elsewhere() / "project"));
    EXPECT_FALSE(m_collage.CollageModified);
}

TEST_F(Session, OpeningRecognisesTheSavedZoom)
{
    struct Case {
        float zoom;
        ZoomEntry entry;
        const char* captionEnd;
    };
    // 0.76 maps to the 75% entry; 0.3 matches no entry, so the caption ends after the canvas size
    // with no zoom part. Each case saves the "Zoomed" project again, over the last one.
    const Case cases[] = {
        {0.4f, ZoomEntry::Zoom40, "  [Zoom 40%]"},
        {0.76f, ZoomEntry::Zoom75, "  [Zoom 75%]"},
        {0.5f, ZoomEntry::Zoom50, "  [Zoom 50%]"},
        {0.3f, ZoomEntry::None, "X 800  "},
    };
    for (const Case& c : cases) {
        const fs::path file = savedProject("Zoomed", c.zoom);
        ASSERT_TRUE(m_session.OpenCollageFile(file.string())) << c.zoom;
        EXPECT_EQ(m_window.zoom, c.entry) << c.zoom;
        EXPECT_TRUE(m_window.caption.ends_with(c.captionEnd)) << m_window.caption;
        // The stored zoom is kept exactly, even when the menu entry is only the nearest one.
        EXPECT_EQ(m_collage.Zoom, c.zoom);
    }
}

TEST_F(Session, OpeningReadsTheFileAndReloadsFromTheProjectFolder)
{
    const fs::path file = savedProject("Album");
    // With no changes there is no save question; an empty reply script would answer Cancel and
    // stop the open.
    m_collage.CollageModified = false;
    m_window.openPaths = {file.string()};
    EXPECT_TRUE(m_session.OpenCommand());
    EXPECT_EQ(m_window.openDialogs.at(0).folder, collages().string());
    EXPECT_EQ(m_window.statuses.at(0), texts::kStatusOpening);
    // Counts collageFileAccepted, which the open reports once the file is read.
    EXPECT_EQ(m_window.desktopSaves, 1);
    // No drag starts from the dialog's closing click until the open is done.
    EXPECT_EQ(m_window.openRunningAtDialog, std::vector<bool>{true});
    EXPECT_FALSE(m_window.openRunning);
    EXPECT_EQ(textOf(m_collage.CollageName), "Album");
    ASSERT_EQ(m_reloader.loads.size(), 1u);
    // The copy in the project folder is loaded, because the photo's own file was never created.
    EXPECT_EQ(m_reloader.loads[0].file, (projectFolder("Album") / "a.jpg").string());
    EXPECT_EQ(m_window.menuEntries.at(0), (std::pair<int, std::string>{0, "Photo: a.jpg"}));
    EXPECT_EQ(m_session.collagePath(), file.string());
    EXPECT_EQ(m_session.dataFolder(), projectFolder("Album").string());
    EXPECT_TRUE(m_window.objectsMenu);
    EXPECT_FALSE(m_collage.CollageModified);
    EXPECT_TRUE(m_window.errors.empty());
}

// While the photos are reloaded the reloading mark stands (the canvas shows
// its notice and ignores the mouse); it falls afterwards, also when the
// reload failed.
TEST_F(Session, TheReloadingMarkStandsOnlyWhileThePhotosAreReloaded)
{
    // "Album" is opened first and then "Broken"; the collage is left unmodified in between, so no
    // save question is asked.
    for (const bool failing : {false, true}) {
        const fs::path file = savedProject(failing ? "Broken" : "Album");
        m_reloader.throwOnLoad = failing;
        m_reloader.markedRendering.clear();
        m_session.OpenCollageFile(file.string());
        // One reload happened, and the mark was set during it, even on the run where the reload
        // throws.
        EXPECT_EQ(m_reloader.markedRendering, std::vector<bool>{true}) << failing;
        EXPECT_FALSE(m_collage.Rendering) << failing;
        EXPECT_FALSE(m_session.reloading()) << failing;
    }
}

// An opened collage's stored background is painted on the next
// composition: its texture, or its colour or gradient.
TEST_F(Session, OpeningAsksTheCanvasToPaintTheStoredBackground)
{
    ASSERT_TRUE(m_session.OpenCollageFile(savedProject("Plain").string()));
    touch(elsewhere() / "linen.jpg");
    Collage textured;
    setUpHeader(textured, "Textured");
    storeText(textured.BgTextureFile, (elsewhere() / "linen.jpg").string());
    SaveCollage(textured, (collages() / "Textured.CLG").string());
    // An empty project folder is enough, because opening is refused when the folder is missing.
    fs::create_directories(projectFolder("Textured"));
    ASSERT_TRUE(m_session.OpenCollageFile((collages() / "Textured.CLG").string()));
    // Plain has no texture file, which gives false; Textured stores one, which gives true.
    EXPECT_EQ(m_window.wallpaperRefills, (std::vector<bool>{false, true}));
}

TEST_F(Session, ARefusedOpenLeavesTheCollageAsItWas)
{
    startCollage("Current");
    const fs::path file = savedProject("Lost");
    fs::remove_all(projectFolder("Lost"));
    EXPECT_FALSE(m_session.OpenCollageFile(file.string()));
    // The missing folder is reported before any save question, so the modified collage is neither
    // asked about nor replaced.
    EXPECT_EQ(m_window.errors, (std::vector<std::string>{texts::kProjectFolderMissing, texts::kOpenRefused}));
    EXPECT_EQ(textOf(m_collage.CollageName), "Current");
    EXPECT_EQ(m_collage.NumObjects, 1);
    EXPECT_TRUE(m_window.questions.empty());
}

TEST_F(Session, CancellingTheSaveQuestionWhileOpeningKeepsTheCollage)
{
    startCollage("Current");
    const fs::path file = savedProject("Other");
    m_window.openPaths = {file.string()};
    m_window.replies = {Reply::Cancel};
    EXPECT_FALSE(m_session.OpenCommand());
    EXPECT_EQ(textOf(m_collage.CollageName), "Current");
    EXPECT_EQ(m_collage.NumObjects, 1);
    EXPECT_TRUE(m_collage.CollageModified);

    // Cancelling the open dialog keeps the changes too.
    EXPECT_FALSE(m_session.OpenCommand());
    EXPECT_TRUE(m_collage.CollageModified);
}

TEST_F(Session, AnOpenThatDropsAPhotoSaysSoOnceAndKeepsTheFileAsItWas)
{
    const fs::path file = tripWith({"a.jpg", "b.jpg"});
    const std::vector<std::uint8_t> before = readBytes(file);
    const fs::path kept = collages() / "Trip.CLG.bak";
    // An older kept copy is there, to show the open replaces it with the file's current bytes.
    writeBytes(kept, {1}); // an older one

    // A card taken out: b.jpg's copy and its own file are gone.
    fs::remove(projectFolder("Trip") / "b.jpg");
    fs::remove(elsewhere() / "b.jpg");
    // b.jpg is missing from both places, so the open succeeds with one object and one combined
    // message.
    ASSERT_TRUE(m_session.OpenCollageFile(file.string()));
    EXPECT_EQ(liveObjects(), 1);
    EXPECT_EQ(m_window.errors,
              std::vector<std::string>{
                  "These photos of the collage were not found; it has been opened without them:\r\n"
                  "File [" +
                  (projectFolder("Trip") / "b.jpg").string() + "] is missing and so is [" +
                  (elsewhere() / "b.jpg").string() +
                  "]\r\n\r\nThe collage file as it was before has been kept as [" + kept.string() +
                  "].\r\nWhen the photos are back, put that file in place of [" + file.string() +
                  "] to have them in the collage again."});
    EXPECT_EQ(readBytes(kept), before);
    // The file is rewritten without b.jpg, while the kept copy holds the bytes from before.
    EXPECT_NE(readBytes(file), before); // the repair

    // With the photo back and the kept file in place, the object is back.
    touch(elsewhere() / "b.jpg");
    // Copying the kept file back restores both objects, because b.jpg's own file is present again.
    fs::copy_file(kept, file, fs::copy_options::overwrite_existing);
    m_window.errors.clear();
    ASSERT_TRUE(m_session.OpenCollageFile(file.string()));
    EXPECT_TRUE(m_window.errors.empty());
    EXPECT_EQ(liveObjects(), 2);
}

TEST_F(Session, APhotoMissingWithoutRoomToKeepTheFileIsNotRepairedIntoIt)
{
    const fs::path file = tripWith({"a.jpg", "b.jpg"});
    fs::remove(projectFolder("Trip") / "b.jpg");
    fs::remove(elsewhere() / "b.jpg");
    // The file may be written, its folder not: the kept copy cannot be made.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const std::vector<std::uint8_t> before = readBytes(file);
    EXPECT_TRUE(withoutPrivileges([&] {
        return m_session.OpenCollageFile(file.string()) && liveObjects() == 1 &&
               m_window.errors.size() == 1 &&
               m_window.errors[0].find("File [" + (projectFolder("Trip") / "b.jpg").string() +
                                       "] is missing ") != std::string::npos &&
               m_window.errors[0].find("kept") == std::string::npos && readBytes(file) == before &&
               !fs::exists(collages() / "Trip.CLG.bak");
    }));
}

TEST_F(Session, ACancelledOpenPutsTheRepairedFileBack)
{
    startCollage("Current");
    const fs::path file = tripWith({"a.jpg", "b.jpg"});
    const std::vector<std::uint8_t> before = readBytes(file);
    fs::remove(projectFolder("Trip") / "b.jpg");
    fs::remove(elsewhere() / "b.jpg");
    m_window.replies = {Reply::Cancel};
    // After the repair, the save question is answered with Cancel, so the file gets its original
    // bytes back and no message is shown.
    EXPECT_FALSE(m_session.OpenCollageFile(file.string()));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_TRUE(m_window.errors.empty());
    EXPECT_EQ(textOf(m_collage.CollageName), "Current");
}

TEST_F(Session, ASaveAfterTheDataFolderWentOffersSaveAsWhichCopiesThePhotosAgain)
{
    const fs::path file = tripWith({"a.jpg", "b.jpg"});
    ASSERT_TRUE(m_session.OpenCollageFile(file.string()));
    const std::vector<std::uint8_t> before = readBytes(file);
    // A sync tool renames the data folder while the collage is open.
    fs::rename(projectFolder("Trip"), dataFolder() / "Trip (conflicted copy)");
    m_collage.CollageModified = true;
    // The question lists every missing copy, in slot order, between the fixed opening and closing
    // texts.
    const std::string question =
        std::string(texts::kCopiesMissingStart) + "[" + (projectFolder("Trip") / "a.jpg").string() +
        "]\r\n[" + (projectFolder("Trip") / "b.jpg").string() + "]\r\n" + texts::kCopiesMissingEnd;

    // No: nothing is saved, and no new data folder holds half the photos.
    m_window.warnings = {false};
    EXPECT_FALSE(m_session.SaveCommand());
    EXPECT_EQ(m_window.questions, std::vector<std::string>{question});
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(fs::exists(projectFolder("Trip")));
    EXPECT_TRUE(m_collage.CollageModified);
    // The save question of a close or an open asks the same.
    m_window.replies = {Reply::Yes};
    m_window.warnings = {false};
    // Yes to the save question, then No to the missing-copies warning, counts as a cancelled
    // question.
    EXPECT_FALSE(m_session.SaveIfModified());
    EXPECT_TRUE(m_session.saveQuestionCancelled());
    EXPECT_EQ(m_window.questions.back(), question);

    // Yes: Save As copies both photos again from their own files.
    m_window.questions.clear();
    // The first true chooses Save As, and the second allows overwriting the collage's own file.
    m_window.warnings = {true, true}; // Save As, then overwrite the same file
    m_window.savePaths = {file.string()};
    EXPECT_TRUE(m_session.SaveCommand());
    // Two questions: the missing-copies warning and the overwrite warning.
    EXPECT_EQ(m_window.questions.size(), 2u);
    EXPECT_TRUE(fs::exists(projectFolder("Trip") / "a.jpg"));
    EXPECT_TRUE(fs::exists(projectFolder("Trip") / "b.jpg"));
    EXPECT_FALSE(m_collage.CollageModified);

    // The project reopens whole, from its copies.
    fs::remove(elsewhere() / "a.jpg");
    fs::remove(elsewhere() / "b.jpg");
    m_window.errors.clear();
    ASSERT_TRUE(m_session.OpenCollageFile(file.string()));
    EXPECT_TRUE(m_window.errors.empty());
    EXPECT_EQ(liveObjects(), 2);
}

TEST_F(Session, SaveAsAsksBeforeSavingPhotosWhoseFilesAreAllGone)
{
    const fs::path file = tripWith({"a.jpg", "b.jpg"});
    ASSERT_TRUE(m_session.OpenCollageFile(file.string()));
    const std::vector<std::uint8_t> before = readBytes(file);
    // Every copy is gone, but only b.jpg's own file is gone too, so the lost list names only
    // b.jpg.
    fs::remove_all(projectFolder("Trip"));
    fs::remove(elsewhere() / "b.jpg");
    m_collage.CollageModified = true;
    const std::string lost = std::string(texts::kCopiesLostStart) + "[" + (elsewhere() / "b.jpg").string() +
                             "]\r\n" + texts::kCopiesLostEnd;

    // The third warning refuses to save without b.jpg, so nothing is written and the changes stay.
    m_window.warnings = {true, true, false}; // Save As, overwrite, but not without b.jpg
    m_window.savePaths = {file.string()};
    EXPECT_FALSE(m_session.SaveCommand());
    EXPECT_EQ(m_window.questions.back(), lost);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_TRUE(m_collage.CollageModified);

    m_window.warnings = {true, true, true}; // all the same
    m_window.savePaths = {file.string()};
    EXPECT_TRUE(m_session.SaveCommand());
    EXPECT_EQ(m_window.questions.back(), lost);
    EXPECT_TRUE(fs::exists(projectFolder("Trip") / "a.jpg"));
    EXPECT_FALSE(m_collage.CollageModified);
}

TEST_F(Session, AFileReadWithoutTheCheckMeetsTheReadersOwnLimits)
{
    // A file that cannot be written is opened without the check.
    const fs::path file = collages() / "Damaged.CLG";
    // 600 bytes of 0xFF fill the header, so the reader's own limits are all that apply.
    writeBytes(file, std::vector<std::uint8_t>(600, 0xFF));
    m_session.NewCollage(file.string());
    EXPECT_EQ(m_window.errors, std::vector<std::string>{texts::kHeaderCorrupt});
    EXPECT_EQ(m_collage.NumSlots, 0);
    // Besides the error, the reader leaves no slots and a 1600-wide canvas, and the table stays
    // consistent.
    EXPECT_EQ(m_collage.CanvasWidth, 1600);
    EXPECT_TRUE(objectTableInvariantsHold(m_collage));
}

TEST_F(Session, NewCollageSetsUpAnEmptyDocumentAndTheWorkspace)
{
    // Old files in temp are cleared by New Collage, while the Textures folder inside it is kept.
    touch(dataFolder() / "temp" / "old.jpg");
    fs::create_directories(dataFolder() / "temp" / "Textures");
    m_window.newCollageDialog = [](NewCollageForm& form) {
        form.name = "Garden";
        form.orientation = kPortrait;
        updateScreen(form);
        return !newCollageProblem(form);
    };
    // Non-default values here show that New Collage resets the selection rectangle and the fill
    // type.
    m_collage.SelRect = {5, 6, 7, 8};
    m_collage.FillType = 2;
    EXPECT_TRUE(m_session.NewCollage());
    EXPECT_EQ(m_collage.CanvasWidth, 600);
    EXPECT_EQ(m_collage.CanvasHeight, 900);
    EXPECT_EQ(m_collage.ZoomedWidth, 600);
    EXPECT_EQ(m_collage.Orientation, kPortrait);
    EXPECT_EQ(m_collage.CollageSizeIndex, 1);
    EXPECT_EQ(textOf(m_collage.CollageName), "Garden");
    EXPECT_EQ(m_session.collagePath(), "Garden");
    EXPECT_EQ(m_session.dataFolder(), projectFolder("Garden").string());
    EXPECT_EQ(m_session.openDialog().fileName, "Garden");
    EXPECT_EQ(m_window.caption, "Quiltara 3.00  - [Garden] - 600 X 900  [Zoom 100%]");
    EXPECT_EQ(m_window.statuses.back(), texts::kStatusNewCollage);
    EXPECT_EQ(m_window.keys, (std::vector<NewCollageKeys>{{1, 0, "600", "900", 1}}));
    EXPECT_EQ(m_session.newCollageChoices(), (NewCollageChoices{1, kPortrait, false, 1, 600, 900}));
    EXPECT_FALSE(fs::exists(dataFolder() / "temp" / "old.jpg"));
    EXPECT_TRUE(fs::exists(dataFolder() / "temp" / "Textures"));
    // The project folder is only named at this point; it is created on the first save.
    EXPECT_FALSE(fs::exists(projectFolder("Garden")));
    EXPECT_EQ(m_collage.SelRect, (Rect32{0, -1, 0, 8}));
    EXPECT_EQ(m_collage.FillType, 0);
    EXPECT_TRUE(m_collage.CollageModified);
    EXPECT_EQ(m_window.zoom, ZoomEntry::Zoom100);
}

TEST_F(Session, ACancelledNewCollageLeavesTheOldOne)
{
    startCollage("Old");
    m_collage.CollageModified = false;
    m_collage.Zoom = 0.5f;
    // A cancelled dialog returns false before anything is reset, so the name, objects and zoom all
    // stay.
    m_window.newCollageDialog = [](NewCollageForm&) { return false; };
    EXPECT_FALSE(m_session.NewCollage());
    EXPECT_EQ(textOf(m_collage.CollageName), "Old");
    EXPECT_EQ(m_collage.NumObjects, 1);
    EXPECT_EQ(m_collage.Zoom, 0.5f);
}

TEST_F(Session, ACollageTheCanvasCanNotShowIsReported)
{
    // The throw from displayRequested is caught and reported, and the new collage gets no path or
    // modified flag.
    m_window.throwOnDisplay = true;
    m_window.newCollageDialog = [](NewCollageForm& form) {
        form.name = "Huge";
        return true;
    };
    EXPECT_FALSE(m_session.NewCollage());
    EXPECT_EQ(m_window.errors, std::vector<std::string>{texts::kDisplayFailure});
    EXPECT_EQ(m_session.collagePath(), "");
    EXPECT_FALSE(m_collage.CollageModified);
}

TEST_F(Session, CanvasSizeChangesOnlyTheCanvas)
{
    startCollage("Size");
    m_collage.Zoom = 0.76f;
    m_collage.CollageModified = false;
    m_window.canvasSizeDialog = [](CanvasSizeForm&) { return false; };
    // A cancelled dialog returns false but still marks the collage modified.
    EXPECT_FALSE(m_session.CanvasSizeCommand());
    EXPECT_TRUE(m_collage.CollageModified); // also when cancelled
    EXPECT_EQ(m_collage.CanvasWidth, 900);

    m_window.canvasSizeDialog = [](CanvasSizeForm& form) {
        EXPECT_EQ(form.widthText, "900");
        form.widthText = "1000";
        form.heightText = "500";
        return !canvasSizeProblem(form);
    };
    const Rect32 before = m_collage.object(0).Bounds;
    m_window.bufferRequests.clear();
    EXPECT_TRUE(m_session.CanvasSizeCommand());
    EXPECT_EQ(m_collage.CanvasWidth, 1000);
    EXPECT_EQ(m_collage.CanvasHeight, 500);
    // 1000 x 0.76 = 760 and 500 x 0.76 = 380: the stored zoom is used, even though the caption
    // shows the 75% entry.
    EXPECT_EQ(m_collage.ZoomedWidth, 760);
    EXPECT_EQ(m_collage.ZoomedHeight, 380);
    // The window's viewport buffers at the canvas size (at least the client size).
    EXPECT_EQ(m_window.bufferRequests, (std::vector<std::pair<int, int>>{{1000, 500}}));
    EXPECT_EQ(m_collage.object(0).Bounds, before);
    EXPECT_EQ(m_window.caption, "Quiltara 3.00  - [Size] - 1000 X 500  [Zoom 75%]");
    EXPECT_EQ(m_window.canvasResizes, 1);
}

// After a canvas size change the objects the window's view shows are rendered
// again, the others not: the session asks its window where the view stands.
TEST_F(Session, CanvasSizeMarksTheObjectsInTheWindowsView)
{
    startCollage("Marks");
    // startCollage's photo is the selected object.
    const int nearCorner = m_collage.SelIndex; // (10, 20) .. (110, 100)
    const int farAway = AddNewSelection(m_collage, 700, 450, 100, 80);
    m_collage.object(farAway).InUse = 1;
    m_window.canvasSizeDialog = [](CanvasSizeForm& form) {
        form.widthText = "1000";
        form.heightText = "700";
        return true;
    };
    const struct {
        ViewportState view;
        bool nearMarked, farMarked;
    } cases[] = {{{0, 0, 640, 480}, true, false}, {{-600, -400, 640, 480}, false, true}};
    for (const auto& c : cases) {
        m_window.view = c.view;
        // Marks are cleared before each run, so only this run's command can set them.
        for (int slot : {nearCorner, farAway})
            m_collage.object(slot).NeedsRefresh = 0;
        ASSERT_TRUE(m_session.CanvasSizeCommand());
        EXPECT_EQ(m_collage.object(nearCorner).NeedsRefresh != 0, c.nearMarked) << c.view.PaintBoxLeft;
        EXPECT_EQ(m_collage.object(farAway).NeedsRefresh != 0, c.farMarked) << c.view.PaintBoxLeft;
    }
}

} // namespace
} // namespace quiltara::document
