// The project commands as the main window runs them: the Welcome dialog's
// buttons, the command-line file, the save question on closing, Save and
// Open through the menus, and Canvas Size.
#include "app/command_gate.h"
#include "app/project_commands.h"
#include "base/action_log.h"
#include "canvas/collage_view.h"
#include "dialogs/app/welcome_dialog.h"
#include "dialogs/document/canvas_size_dialog.h"
#include "dialogs/document/new_collage_dialog.h"
#include "document/collage.h"
#include "document/project_writer.h"
#include "document/text_field.h"
#include "document/view_geometry.h"
#include "window_test_support.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <deque>

namespace quiltara::app::testing {
namespace {

using document::Collage;

// Answers from a script; a question nobody scripted is cancelled, so a
// test that forgot one never loses data.
class ScriptedPrompter : public Prompter {
public:
    // Replies handed out front-first: answers to question(), warnings to warningQuestion(), and
    // the paths the open and save file dialogs return.
    std::deque<Answer> answers;
    std::deque<Answer> warnings;
    std::deque<QString> openPaths;
    std::deque<QString> savePaths;

    // What the code under test showed: every question text, every error message and the start path
    // of every save dialog.
    std::vector<QString> questions;
    std::vector<QString> errors;
    std::vector<QString> saveStarts;

    void message(QWidget*, BoxKind kind, const QString& text, const QString&) override
    {
        // Only errors are kept; other kinds of box are dropped.
        if (kind == BoxKind::Error)
            errors.push_back(text);
    }
    Answer question(QWidget*, const QString& text, bool, const QString&) override
    {
        questions.push_back(text);
        return next(answers, Answer::Cancel);
    }
    Answer warningQuestion(QWidget*, const QString& text, const QString&) override
    {
        questions.push_back(text);
        // An unscripted warning is answered No, not Cancel.
        return next(warnings, Answer::No);
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        // Once the script runs out, an empty name stands for a cancelled file dialog.
        return next(openPaths, QString());
    }
    QString saveFileName(QWidget*, const QString&, const QString& start, const QString&) override
    {
        // The suggested start is recorded before any path is handed out, so a cancelled dialog
        // still leaves its start in saveStarts.
        saveStarts.push_back(start);
        return next(savePaths, QString());
    }

private:
    template <typename T>
    static T next(std::deque<T>& script, T fallback)
    {
        // An empty script yields the fallback and stays empty; otherwise the front entry is
        // removed and returned.
        if (script.empty())
            return fallback;
        T value = script.front();
        script.pop_front();
        return value;
    }
};

// A window with its project commands, in a home folder of its own, so each
// test has a fresh workspace.
class ProjectCommandsTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The prompter is set before any window starts, so every question from start-up on reaches
        // the script.
        WindowTest::SetUp();
        useOwnHome();
        setPrompter(&m_script);
        writeConfig("");
    }

    void TearDown() override
    {
        m_project.reset(); // before the window it serves
        WindowTest::TearDown();
    }

    TfrmMain& startWithProject(StartOptions options = {}, document::PhotoReloader* reloader = nullptr)
    {
        // Any ProjectCommands from an earlier start goes first, as in TearDown, before start()
        // builds the new window; the new one is then tied to that window and, when given, to the
        // reloader.
        m_project.reset();
        TfrmMain& window = start(std::move(options));
        m_project = std::make_unique<ProjectCommands>(window, reloader);
        return window;
    }

    document::ProjectSession& session() { return m_project->session(); }

    // Types the name into the New Collage dialog when it shows and leaves
    // the rest as the dialog starts: 4" x 6", Landscape, 150 DPI.
    static void whenNewCollageShown(const char* name)
    {
        // The handler finds edName and btnOK by object name, types the name and clicks OK.
        whenShown<document::NewCollageDialog>([name](document::NewCollageDialog* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("edName")),
                             QString::fromUtf8(name));
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
    }

    // A collage file as a saved project leaves it: 800 x 500, a text object
    // and, when asked, a photo whose copy is in the project folder.
    fs::path writeProject(const std::string& name, bool withPhoto = false, float zoom = 1.0f)
    {
        Collage collage;
        document::storeTextCut(collage.CollageName, name);
        collage.CanvasWidth = 800;
        collage.CanvasHeight = 500;
        collage.Zoom = zoom;
        // The zoomed sizes follow the zoom through zoomTrunc, as a saved file holds them.
        collage.ZoomedWidth = document::zoomTrunc(800, zoom);
        collage.ZoomedHeight = document::zoomTrunc(500, zoom);
        const int text = document::AddNewSelection(collage, 10, 10, 120, 40);
        collage.object(text).IsText = 1;
        collage.object(text).InUse = 1;
        document::storeTerminatedText(collage.object(text).TextLine, "Summer");
        // The project folder under DataFolder carries the collage's name; the photo's copy goes
        // there.
        const fs::path project = fs::path(DataFolder()) / name;
        fs::create_directories(project);
        if (withPhoto) {
            const int photo = document::AddNewSelection(collage, 200, 100, 300, 200);
            document::ScreenObject& o = collage.object(photo);
            o.IsPhoto = 1;
            o.InUse = 1;
            // The recorded path points outside the project, and the copy holds bytes that are
            // never decoded, since OneColourReloader ignores the path and supplies the picture.
            document::storeTerminatedText(o.FileName, "/elsewhere/beach.jpg");
            writeFile(project / "beach.jpg", "not decoded yet");
        }
        fs::create_directories(CollagesFolder());
        const fs::path path = fs::path(CollagesFolder()) / (name + ".CLG");
        // Written to CollagesFolder as name plus .CLG, the path the tests then open.
        document::SaveCollage(collage, path.string());
        return path;
    }

    static document::CollageHeader headerOf(const fs::path& path)
    {
        const std::string bytes = readFile(path);
        document::CollageHeader header{};
        // A file shorter than a header gives back the zeroed header, whose CanvasWidth is 0.
        if (bytes.size() >= sizeof header)
            std::memcpy(&header, bytes.data(), sizeof header);
        return header;
    }

    static std::vector<std::string> objectMenuTexts(TfrmMain& window)
    {
        std::vector<std::string> texts;
        for (QAction* entry : window.commands().mainMenuObjects->actions())
            texts.push_back(entry->text().toStdString());
        return texts;
    }

    // Runs the window's start-up until the Welcome dialog has closed.
    static bool welcomeDone(TfrmMain& window)
    {
        // Timer1's interval turning 200 marks the end of the Welcome step; false if that has not
        // happened within the 5000 limit passed to waitFor.
        return waitFor([&] { return window.Timer1()->interval() == 200; }, 5000);
    }

    ScriptedPrompter m_script;
    std::unique_ptr<ProjectCommands> m_project;
};

TEST_F(ProjectCommandsTest, WelcomeCreateNewCollageMakesA4By6CollageAndRemembersTheChoices)
{
    TfrmMain& window = startWithProject();
    whenShown<TfrmWelcome>([](TfrmWelcome* welcome) { welcome->btnNewCollage()->click(); });
    whenNewCollageShown("Beach");
    window.show();
    ASSERT_TRUE(welcomeDone(window));

    const Collage& collage = window.collage();
    // 4 x 6 inches in landscape at 150 DPI: 6 x 150 = 900 wide, 4 x 150 = 600 high.
    EXPECT_EQ(collage.CanvasWidth, 900);
    EXPECT_EQ(collage.CanvasHeight, 600);
    EXPECT_TRUE(collage.CollageModified);
    EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Beach] - 900 X 600  [Zoom 100%]");
    EXPECT_EQ(window.statusText(7), "Status: New Collage Created");
    EXPECT_TRUE(window.commands().menuZoom100->isChecked());
    for (QAction* item : {window.commands().menuSaveCollage, window.commands().menuSaveCollageAs,
                          window.commands().ToolButtonSave, window.commands().menuCanvasSize})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    const QSize surface = window.scrollBoxCollage()->paintBox()->size();
    // The paint surface is checked only against its lower bound, the canvas size.
    EXPECT_GE(surface.width(), 900);
    EXPECT_GE(surface.height(), 600);
    EXPECT_TRUE(m_script.errors.empty());

    // The choices go to collage.cfg and stay with the window for the run.
    EXPECT_NE(config().find("[New Collage]\nCollage Size=1\nOrientation=1\nMeasure Width=900\n"
                            "Measure Height=600\nResolution=1\n"),
              std::string::npos)
        << config();
    // Index 1 for size, orientation and resolution, the same values written to the [New Collage]
    // section.
    EXPECT_EQ(window.NewCollageSizeIndex, 1);
    EXPECT_EQ(window.NewCollageOrientation, 1);
    EXPECT_EQ(window.NewCollageResolutionIndex, 1);
}

// Photos come back with a picture of one colour of their stored size.
struct OneColourReloader final : document::PhotoReloader {
    // Gives each photo a picture of the width and height it is asked for and reports success; the
    // path is ignored and rotation does nothing.
    bool reloadPhoto(document::Collage& collage, int slot, const std::string&, int width, int height) override
    {
        givePicture(collage, slot, width, height);
        return true;
    }
    void rotatePhoto(document::Collage&, int) override {}
};

TEST_F(ProjectCommandsTest, WelcomeOpenMyCollageOpensTheFileWithItsObjects)
{
    const fs::path file = writeProject("Trip", true);
    OneColourReloader reloader;
    TfrmMain& window = startWithProject({}, &reloader);
    // Scripted before show(), so the open dialog that the Welcome button raises receives this
    // path.
    m_script.openPaths.push_back(QString::fromStdString(file.string()));
    whenShown<TfrmWelcome>([](TfrmWelcome* welcome) { welcome->btnOpenCollage()->click(); });
    window.show();
    ASSERT_TRUE(welcomeDone(window));

    const Collage& collage = window.collage();
    EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Trip.CLG] - 800 X 500  [Zoom 100%]");
    EXPECT_FALSE(collage.CollageModified);
    EXPECT_EQ(session().collagePath(), file.string());
    EXPECT_TRUE(m_script.errors.empty()) << m_script.errors.front().toStdString();
    // The text object reopens as it was, the photo with its record, its
    // menu entry and the picture the reloader gave it.
    ASSERT_EQ(collage.NumSlots, 2);
    // Slot 0 is the text and slot 1 the photo, in the order writeProject added them.
    EXPECT_TRUE(collage.isLive(0));
    EXPECT_TRUE(collage.isLive(1));
    EXPECT_TRUE(window.commands().mainMenuObjects->isEnabled());
    // The text entry shows Summer followed by two dots and Layer 1; the photo entry shows only the
    // file name of its recorded path.
    EXPECT_EQ(objectMenuTexts(window),
              (std::vector<std::string>{"Text: Summer.. (Layer 1)", "Photo: beach.jpg (Layer 0)"}));
    EXPECT_TRUE(collage.object(1).ResizedPhotoStream->hasPicture());
    // Opening wrote the desktop keys before the file was read.
    EXPECT_NE(config().find("[CollageZoomToolbar]\nLeft=0\nTop=0\n"), std::string::npos);

    // Saved again, nothing of the photo is lost.
    window.commands().menuSaveCollage->trigger();
    EXPECT_EQ(window.statusText(7), "Status: Collage Saved");
    const std::string bytes = readFile(file);
    // Header plus two raw records and nothing else, so the second record starts right after the
    // header and the first record.
    ASSERT_EQ(bytes.size(), sizeof(document::CollageHeader) + 2 * sizeof(document::SCREENOBJECT));
    document::SCREENOBJECT photo{};
    std::memcpy(&photo, bytes.data() + sizeof(document::CollageHeader) + sizeof photo, sizeof photo);
    EXPECT_EQ(photo.InUse, 1);
    // The recorded path is written back unchanged, not replaced by the project copy.
    EXPECT_EQ(document::textOf(photo.FileName), "/elsewhere/beach.jpg");
}

TEST_F(ProjectCommandsTest, CommandLineCollageIsOpenedBeforeTheWelcomeDialogAndKeptAsAFullPath)
{
    const fs::path file = writeProject("Party");
    // The working folder is kept so it can be restored once the relative argument has been opened.
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(CollagesFolder()));
    StartOptions options;
    // Relative to the working folder, which is now CollagesFolder; the session must hold the full
    // path.
    options.arguments = QStringList{QStringLiteral("Party.CLG")};
    TfrmMain& window = startWithProject(options);
    window.show();
    // Opened, the collage needs no Welcome dialog: the 200 ms timer follows.
    ASSERT_TRUE(welcomeDone(window));
    QDir::setCurrent(startFolder);
    // No Welcome dialog was ever made as a child of the window.
    EXPECT_FALSE(window.findChild<TfrmWelcome*>());
    EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Party.CLG] - 800 X 500  [Zoom 100%]");
    EXPECT_EQ(session().collagePath(), file.string());
    window.close();
}

TEST_F(ProjectCommandsTest, OpenRecentListsTheLastCollagesNewestFirstFromRunToRun)
{
    // Ten collages, more than the eight places of the recent list.
    std::vector<fs::path> files;
    for (int i = 0; i < 10; ++i)
        files.push_back(writeProject("Album" + std::to_string(i)));
    {
        TfrmMain& window = startWithProject();
        // A fresh home has no recent files, so the submenu starts disabled.
        EXPECT_FALSE(window.commands().menuOpenRecent->isEnabled());
        for (const fs::path& file : files) {
            m_script.openPaths.push_back(QString::fromStdString(file.string()));
            window.commands().menuOpenCollage->trigger();
        }
        // Opening one again moves it to the front, once.
        m_script.openPaths.push_back(QString::fromStdString(files[5].string()));
        window.commands().menuOpenCollage->trigger();
        // Closing ends this run; the second window below must read the list back from the saved
        // settings.
        window.close();
    }

    TfrmMain& window = startWithProject();
    QMenu* recent = window.commands().menuOpenRecent;
    EXPECT_TRUE(recent->isEnabled());
    QStringList entries;
    for (const QAction* entry : recent->actions())
        entries << entry->text();
    // Opened 0 to 9, then 5 again: 5 moves to the front without a second entry, 9 down to 2
    // follow, and 1 and 0 drop off the eight places.
    EXPECT_EQ(entries, (QStringList{"&1 Album5.CLG", "&2 Album9.CLG", "&3 Album8.CLG", "&4 Album7.CLG",
                                    "&5 Album6.CLG", "&6 Album4.CLG", "&7 Album3.CLG", "&8 Album2.CLG"}));
    // The tooltip carries the full path; the third entry is Album8, files[8].
    EXPECT_EQ(recent->actions()[2]->toolTip(), QString::fromStdString(files[8].string()));

    // The fourth entry, Album7, opens files[7] and moves to the front, giving 7, 5, 9, 8, 6, 4, 3,
    // 2.
    recent->actions()[3]->trigger();
    EXPECT_EQ(session().collagePath(), files[7].string());
    EXPECT_EQ(recent->actions()[0]->text(), "&1 Album7.CLG");

    // A file that went is listed but cannot be chosen.
    fs::remove(files[9]);
    // aboutToShow is emitted by hand so the menu checks its files again without being shown.
    emit recent->aboutToShow();
    EXPECT_FALSE(recent->actions()[2]->isEnabled()); // Album9, now third
    EXPECT_TRUE(recent->actions()[1]->isEnabled());
    EXPECT_TRUE(m_script.errors.empty());
}

// One answer to the save question, how the close was reached, and what must follow: whether the
// window closed and whether the file took the change.
struct ClosingCase {
    const char* name;
    Answer answer;
    bool viaExit; // the Exit command rather than the window's close box
    bool closes;
    bool saved;
};

// Lets gtest print a failing case by its name.
void PrintTo(const ClosingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClosingWithChanges : public ProjectCommandsTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingWithChanges, AsksToSaveAndDoesWhatTheAnswerSays)
{
    const ClosingCase& c = GetParam();
    const fs::path file = writeProject("Garden");
    TfrmMain& window = startWithProject();
    ASSERT_TRUE(m_project->openCollageFile(file.string()));
    // Wider than the 800 on disk, so the header shows whether the change was saved.
    window.collage().CanvasWidth = 1000; // an unsaved change
    window.collage().CollageModified = true;

    m_script.answers.push_back(c.answer);
    if (c.viaExit)
        window.commands().Exit1->trigger();
    else
        window.close();

    ASSERT_EQ(m_script.questions.size(), 1u);
    // Compared character for character, line-break characters and full path included.
    EXPECT_EQ(m_script.questions[0],
              QString::fromStdString("The collage has been modified.\n\rDo you want to "
                                     "save the collage :\r\n" +
                                     file.string() + "? "));
    EXPECT_EQ(ActionLogOpen(), !c.closes); // the closing steps ran, or not at all
    // 1000 only when the Yes answer wrote the file; otherwise the header keeps writeProject's 800.
    EXPECT_EQ(headerOf(file).CanvasWidth, c.saved ? 1000 : 800);
    if (!c.closes) {
        // A cancelled close keeps the collage marked as changed.
        EXPECT_TRUE(window.collage().CollageModified);
    }
}

// Yes goes through the close box and No through Exit; Cancel is tried both ways.
INSTANTIATE_TEST_SUITE_P(Answers, ClosingWithChanges,
                         ::testing::Values(ClosingCase{"YesSaves", Answer::Yes, false, true, true},
                                           ClosingCase{"NoDiscards", Answer::No, true, true, false},
                                           ClosingCase{"CancelStays", Answer::Cancel, false, false, false},
                                           ClosingCase{"CancelStaysOnExit", Answer::Cancel, true, false,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectCommandsTest, SavedEmptyCollageReopensWithItsCaptionAndZoomMark)
{
    const fs::path file = fs::path(CollagesFolder()) / "Beach.CLG";
    {
        TfrmMain& window = startWithProject();
        whenNewCollageShown("Beach");
        window.commands().menuNewCollage->trigger();
        ASSERT_EQ(window.collage().CanvasWidth, 900);

        // The first Save asks for a file, offering the collage's name in
        // the Collages folder.
        m_script.savePaths.push_back(QString::fromStdString(file.string()));
        window.commands().menuSaveCollage->trigger();
        ASSERT_EQ(m_script.saveStarts.size(), 1u);
        // The first save suggests the collage's name, with no extension, inside CollagesFolder.
        EXPECT_EQ(m_script.saveStarts[0], QString::fromStdString(joinPath(CollagesFolder(), "Beach")));
        // An empty collage writes its header only.
        EXPECT_EQ(fs::file_size(file), sizeof(document::CollageHeader));
        EXPECT_TRUE(fs::is_directory(fs::path(DataFolder()) / "Beach")); // the temp folder took its name
        EXPECT_FALSE(window.collage().CollageModified);
        EXPECT_EQ(window.statusText(7), "Status: Collage Saved");
        EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Beach.CLG] - 900 X 600  [Zoom 100%]");
        EXPECT_TRUE(window.close()); // nothing to ask
        EXPECT_TRUE(m_script.questions.empty());
    }

    TfrmMain& window = startWithProject();
    // Checked by hand so the reopened collage is seen to reset the zoom mark to 100%.
    window.commands().menuZoom40->setChecked(true); // whatever the view showed before
    m_script.openPaths.push_back(QString::fromStdString(file.string()));
    window.commands().ToolButtonOpen->trigger();
    EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Beach.CLG] - 900 X 600  [Zoom 100%]");
    EXPECT_TRUE(window.commands().menuZoom100->isChecked());
    EXPECT_EQ(window.collage().NumSlots, 0);
    EXPECT_FALSE(window.collage().CollageModified);
    EXPECT_FALSE(window.JustOpened);
    EXPECT_EQ(window.CollageOpenFolder, CollagesFolder()); // the Welcome dialog starts there too
    EXPECT_TRUE(m_script.errors.empty());
}

// The zoom stored in the file, the end the caption must show and the zoom entry that must be
// checked.
struct ZoomCase {
    float zoom;
    const char* captionEnd;
    const char* checkedEntry; // empty: none
};

class ReopenedZoom : public ProjectCommandsTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ReopenedZoom, ChecksTheMatchingEntry)
{
    const fs::path file = writeProject("Zoomed", false, GetParam().zoom);
    TfrmMain& window = startWithProject();
    ASSERT_TRUE(m_project->openCollageFile(file.string()));
    EXPECT_TRUE(window.caption().endsWith(QString::fromUtf8(GetParam().captionEnd)))
        << window.caption().toStdString();
    const QAction* checked = window.commands().zoomGroup->checkedAction();
    EXPECT_EQ(checked ? checked->objectName().toStdString() : std::string(), GetParam().checkedEntry);
}

// 0.4 shows 40% with its entry; 0.76 shows 75% and checks menuZoom75; 0.3 shows no zoom part and
// checks no entry.
INSTANTIATE_TEST_SUITE_P(Zooms, ReopenedZoom,
                         ::testing::Values(ZoomCase{0.4f, "500  [Zoom 40%]", "menuZoom40"},
                                           ZoomCase{0.76f, "500  [Zoom 75%]", "menuZoom75"},
                                           ZoomCase{0.3f, "800 X 500  ", ""}));

TEST_F(ProjectCommandsTest, SaveButtonThatSavedNothingKeepsTheChanges)
{
    TfrmMain& window = startWithProject();
    whenNewCollageShown("Picnic");
    window.commands().ToolButtonNew->trigger();
    ASSERT_TRUE(window.collage().CollageModified);

    window.commands().ToolButtonSave->trigger(); // the save dialog is cancelled
    // With no save path scripted the file dialog returns an empty name: the collage stays
    // modified, no file appears and the status keeps its last text.
    EXPECT_TRUE(window.collage().CollageModified);
    EXPECT_FALSE(fs::exists(fs::path(CollagesFolder()) / "Picnic.CLG"));
    EXPECT_EQ(window.statusText(7), "Status: New Collage Created");
}

TEST_F(ProjectCommandsTest, CanvasSizeChangesTheCaptionAndTheSurface)
{
    const fs::path file = writeProject("Wall");
    TfrmMain& window = startWithProject();
    ASSERT_TRUE(m_project->openCollageFile(file.string()));

    // Cancelled: the size stays, but the collage counts as changed.
    whenShown<document::CanvasSizeDialog>([](document::CanvasSizeDialog* dialog) { dialog->reject(); });
    window.commands().menuCanvasSize->trigger();
    EXPECT_EQ(window.collage().CanvasWidth, 800);
    EXPECT_TRUE(window.collage().CollageModified);

    whenShown<document::CanvasSizeDialog>([](document::CanvasSizeDialog* dialog) {
        // The fields are found by object name, cleared, then typed with the new size.
        auto* width = dialog->findChild<QLineEdit*>(QStringLiteral("edNewWidth"));
        auto* height = dialog->findChild<QLineEdit*>(QStringLiteral("edNewHeight"));
        width->clear();
        QTest::keyClicks(width, QStringLiteral("2400"));
        height->clear();
        QTest::keyClicks(height, QStringLiteral("1500"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    window.commands().menuCanvasSize->trigger();
    EXPECT_EQ(window.collage().CanvasWidth, 2400);
    EXPECT_EQ(window.collage().CanvasHeight, 1500);
    EXPECT_EQ(window.caption(), "Quiltara 3.00  - [Wall.CLG] - 2400 X 1500  [Zoom 100%]");
    // At zoom 1 the paint surface matches the new canvas exactly, 2400 x 1500.
    EXPECT_EQ(window.scrollBoxCollage()->paintBox()->size(), QSize(2400, 1500));
    EXPECT_TRUE(m_script.errors.empty());
}

} // namespace
} // namespace quiltara::app::testing
