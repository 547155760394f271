/*
 * Tests undo and redo across the whole editor on a new 800 x 600 collage named "Undo" holding
 * three photos, with the history reset after they are added. ScriptedPrompter answers file dialogs
 * from a queue and says No to questions, while commands run through menu actions, key clicks and
 * mouse events sent to the canvas. Each change is judged on document::encodeCollage bytes before
 * and after, with difference naming the first byte that differs. Other tests follow the menu
 * captions and enabled states, the unsaved mark against a saved file, history clearing on Open and
 * New, the restoring of a deleted photo whose copy was removed, a background change, and the step
 * limit.
 */
#include "app/editor.h"
#include "canvas/collage_view.h"
#include "dialogs/canvas/palette_window.h"
#include "dialogs/document/new_collage_dialog.h"
#include "document/project_writer.h"
#include "document/text_field.h"
#include "imaging/bmp_stream.h"
#include "imaging/pixel_format.h"
#include "pipeline/pipeline_host.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"
#include "window_test_support.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace quiltara::app::testing {
namespace {

using document::Collage;
using Bytes = std::vector<std::uint8_t>;

// Answers the save and open dialogs from a script, and No to questions (the
// save question before another collage replaces this one).
class ScriptedPrompter : public RecordingPrompter {
public:
    // Paths handed to the open and save dialogs front first; when empty, the dialog answers an
    // empty name.
    std::deque<QString> paths;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return next(); }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return next(); }

private:
    QString next()
    {
        if (paths.empty())
            return {};
        QString path = paths.front();
        paths.pop_front();
        return path;
    }
};

// The whole editor over a new collage "Undo" of 800 x 600 with three photos
// whose copies lie in the data folder; the history starts after them.
class HistoryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Own home and an empty New Collage section in the config, before the editor is built and
        // reads them.
        useOwnHome();
        setPrompter(&m_script);
        writeConfig("[New Collage]\n");
        StartOptions options;
        options.displayBitsPerPixel = 32;
        options.welcome = false;
        editor = std::make_unique<Editor>(std::move(options));
        m_shown = &editor->window();
        editor->window().resize(1000, 800);
        // Shown and active so key clicks sent to the window reach the commands.
        editor->window().show();
        editor->window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->window()));
        QApplication::processEvents();
        stopStartUpTimer(editor->window());
        newCollage("Undo");
        for (int i = 0; i < 3; ++i)
            addPhoto("photo" + std::to_string(i) + ".bmp", 60 + 150 * i, 50 + 80 * i, 200, 150,
                     0x00204060u + 0x303030u * static_cast<unsigned>(i));
        // Drawn once, as a person sees it before the first command.
        document::MarkToRefreshAllObjects(collage());
        pipeline::RenderAllMarkedPhotos(collage(), quietHost());
        // The history starts at this collage, so adding the photos cannot be undone and the menus
        // begin with nothing to undo.
        editor->history().history().reset(collage());
        editor->history().commandEnded("", false); // the menus follow
    }

    void TearDown() override
    {
        // Cleared before the editor is released so it does not point at the editor's window
        // afterwards.
        m_shown = nullptr;
        editor.reset();
        WindowTest::TearDown();
    }

public:
    // The command table's cases drive the editor through these.
    void newCollage(const char* name)
    {
        // The answer is registered before the menu opens the dialog; the name is typed into the
        // edName box and btnOK is pressed.
        whenShown<document::NewCollageDialog>([name](document::NewCollageDialog* dialog) {
            QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edName"));
            edit->clear();
            QTest::keyClicks(edit, QString::fromUtf8(name));
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        menus().menuNewCollage->trigger();
    }

    // A photo of one colour, its copy written where a new collage keeps
    // them, placed in front and selected.
    int addPhoto(const std::string& name, int left, int top, int width, int height, std::uint32_t colour)
    {
        imaging::Bitmap photo(width, height, imaging::workingBytesPerPixel());
        photo.fill(colour);
        // The copy is a real BMP file in the temp data folder; FileName points to it, as the
        // deleted-photo test needs.
        const fs::path copy = fs::path(TempDataFolder()) / name;
        fs::create_directories(copy.parent_path());
        const Bytes bmp = imaging::encodeBmp(photo.view());
        writeFile(copy, std::string(bmp.begin(), bmp.end()));

        Collage& c = collage();
        const int slot = document::AddNewSelection(c, left, top, width, height);
        document::ScreenObject& o = c.object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        o.SourceWidth = width;
        o.SourceHeight = height;
        o.AspectRatio = static_cast<float>(width) / static_cast<float>(height);
        document::storeTextCut(o.FileName, copy.string());
        o.DiskPhotoStream->store(photo.view());
        pipeline::renderResizedPhotoBmp(c, slot, false, quietHost());
        // The selection rectangle and drag start match the new object, as they would after placing
        // it by hand.
        document::UpdateSelRect(c, slot);
        c.DragStartRect = c.SelRect;
        // Listed in the Objects menu with its slot, which the deleted-photo test looks for after
        // undo.
        editor->window().AddObjectMenuEntry(QString::fromStdString(document::ObjectCaption(o)), slot);
        return slot;
    }

    void select(int slot)
    {
        // Besides selecting the slot, the rectangles are synced and the selection shown, so key
        // moves and menu commands act on it.
        document::selectSlot(collage(), slot);
        document::UpdateSelRect(collage(), slot);
        collage().DragStartRect = collage().SelRect;
        collage().SelectionHidden = 0;
    }

    QWidget* paintBox() { return editor->window().scrollBoxCollage()->paintBox(); }

    void move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // Sent straight to the canvas so the held buttons travel with the move.
        QMouseEvent event(QEvent::MouseMove, QPointF(p), paintBox()->mapToGlobal(QPointF(p)), Qt::NoButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(paintBox(), &event);
    }

    // Hover, press, the moves with the button held, release, and the move
    // that finishes the drop.
    void drag(QPoint from, QPoint to)
    {
        // The first move without buttons lets the canvas see the hover before the press.
        move(from);
        QTest::mousePress(paintBox(), Qt::LeftButton, {}, from);
        move(from, Qt::LeftButton);
        move((from + to) / 2, Qt::LeftButton);
        move(to, Qt::LeftButton);
        QTest::mouseRelease(paintBox(), Qt::LeftButton, {}, to);
        move(to);
    }

    Bytes stored() { return document::encodeCollage(collage()); }
    Collage& collage() { return editor->collage(); }
    MainCommands& menus() { return editor->window().commands(); }
    document::UndoHistory& history() { return editor->history().history(); }

    ScriptedPrompter m_script;
    std::unique_ptr<Editor> editor;
};

// Where two stored collages first differ: empty when they are the same.
std::string difference(const Bytes& a, const Bytes& b)
{
    if (a == b)
        return {};
    // Counts the shared leading bytes; at is then the first index where they differ or where the
    // shorter one ends.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    // Bytes below 2124 are named as header; past that, 2428-byte records: at = 4600 gives 2476
    // past the header, which is object 1, byte 48.
    std::string where = at < 2124 ? "header byte " + std::to_string(at)
                                  : "object " + std::to_string((at - 2124) / 2428) + " byte " +
                                        std::to_string((at - 2124) % 2428);
    const auto byteAt = [at](const Bytes& bytes) {
        // A "-" shows the side that ended before the difference.
        return at < bytes.size() ? std::to_string(bytes[at]) : "-";
    };
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at " + where + ": " + byteAt(a) + " and " + byteAt(b);
}

struct CommandCase {
    const char* caption;
    std::function<void(HistoryTest&)> run;
    // The Send to Back case picks photo 2, since the back photo is already at the back and the
    // command would change nothing.
    int selected = 0; // the back photo; 2 is the front one
};

TEST_F(HistoryTest, EveryCommandIsUndoneAndRedoneByteForByte)
{
    const CommandCase cases[] = {
        {"Bring To Front", [](HistoryTest& t) { t.menus().photoMenuBringToFront->trigger(); }},
        {"Send to Back", [](HistoryTest& t) { t.menus().photoMenuSendToBack->trigger(); }, 2},
        {"Lock Object", [](HistoryTest& t) { t.menus().photoMenuLock->trigger(); }},
        {"Enlarge To Fit Collage", [](HistoryTest& t) { t.menus().photoMenuEnlarge->trigger(); }},
        {"Remove Photo", [](HistoryTest& t) { t.menus().photoMenuRemove->trigger(); }},
        {"Clone Selected Photo", [](HistoryTest& t) { t.menus().PerformClone1->trigger(); }},
        {"Gray Scale Effect", [](HistoryTest& t) { t.menus().photoMenuGrayscale->trigger(); }},
        {"Negative Effect", [](HistoryTest& t) { t.menus().photoMenuNegative->trigger(); }},
        {"Move",
         [](HistoryTest& t) { QTest::keyClick(&t.editor->window(), Qt::Key_Right, Qt::ShiftModifier); }},
        {"Move",
         [](HistoryTest& t) {
             // (100, 100) lies only on photo 0, which spans 60 to 260 and 50 to 200; the drop
             // moves it 60 right and 30 down.
             t.drag({100, 100}, {160, 130});
         }},
        {"Remove All Objects", [](HistoryTest& t) { t.menus().collageMenuRemoveAllObjects->trigger(); }},
    };
    for (const CommandCase& command : cases) {
        SCOPED_TRACE(command.caption);
        // Every case starts from the same collage, since each ends by undoing its own step.
        select(command.selected);
        const Bytes before = stored();
        command.run(*this);
        const Bytes after = stored();
        // The command must change the stored bytes, or undo and redo would prove nothing.
        ASSERT_NE(difference(after, before), "") << "the command changed nothing";
        ASSERT_TRUE(history().canUndo());
        EXPECT_FALSE(history().canRedo());
        // The undo caption is "&Undo " plus the step's caption.
        EXPECT_EQ(menus().menuUndo->text(), QStringLiteral("&Undo ") + command.caption);
        EXPECT_TRUE(collage().CollageModified);

        menus().menuUndo->trigger();
        EXPECT_EQ(difference(stored(), before), "");
        EXPECT_EQ(menus().menuRedo->text(), QStringLiteral("&Redo ") + command.caption);
        menus().menuRedo->trigger();
        // Redo must give the exact bytes the command made, not just an equal-looking picture.
        EXPECT_EQ(difference(stored(), after), "");
        // Every live photo shows its picture again.
        for (int slot = 0; slot < collage().NumSlots; ++slot) {
            if (collage().isLive(slot))
                EXPECT_TRUE(collage().object(slot).ResizedPhotoStream->hasPicture()) << "slot " << slot;
        }
        // What was left (the last case removed all) is the next case's start.
        menus().menuUndo->trigger();
        EXPECT_EQ(difference(stored(), before), "");
    }
    // Undoing everything leaves the collage as it started, without unsaved
    // changes (it was made with none).
}

TEST_F(HistoryTest, CaptionsAndEnabledStatesFollowTheHistory)
{
    EXPECT_FALSE(menus().menuUndo->isEnabled());
    EXPECT_FALSE(menus().menuRedo->isEnabled());
    EXPECT_FALSE(menus().ToolButtonUndo->isEnabled());
    EXPECT_EQ(menus().menuUndo->text(), QStringLiteral("&Undo"));

    // Selecting another object changes only the view: no step.
    menus().menuNextObject->trigger();
    EXPECT_FALSE(menus().menuUndo->isEnabled());

    menus().photoMenuLock->trigger();
    menus().photoMenuGrayscale->trigger();
    EXPECT_TRUE(menus().menuUndo->isEnabled());
    EXPECT_TRUE(menus().ToolButtonUndo->isEnabled());
    // The tool button tip carries the caption without the menu's ampersand.
    EXPECT_EQ(menus().ToolButtonUndo->toolTip(), QStringLiteral("Undo Gray Scale Effect"));
    EXPECT_FALSE(menus().menuRedo->isEnabled());

    // The short-cuts, with the window active again after the New Collage
    // dialog.
    editor->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->window()));
    // Ctrl+Z undoes Gray Scale, which then waits as redo; Ctrl+Y redoes it.
    QTest::keyClick(&editor->window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(menus().menuUndo->text(), QStringLiteral("&Undo Lock Object"));
    EXPECT_EQ(menus().menuRedo->text(), QStringLiteral("&Redo Gray Scale Effect"));
    EXPECT_TRUE(menus().ToolButtonRedo->isEnabled());
    QTest::keyClick(&editor->window(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(menus().menuUndo->text(), QStringLiteral("&Undo Gray Scale Effect"));
    EXPECT_FALSE(menus().menuRedo->isEnabled()); // nothing left to redo
    menus().ToolButtonUndo->trigger();
    // After the tool button's undo, Ctrl+Shift+Z also redoes, leaving nothing to redo.
    QTest::keyClick(&editor->window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(menus().menuRedo->isEnabled());

    // A new edit after undoing drops what could be redone.
    menus().menuUndo->trigger();
    menus().menuUndo->trigger();
    EXPECT_FALSE(menus().menuUndo->isEnabled());
    menus().photoMenuNegative->trigger();
    EXPECT_FALSE(menus().menuRedo->isEnabled());
    EXPECT_EQ(history().stepCount(), 1u);
}

TEST_F(HistoryTest, UndoingToTheSavedStateClearsTheUnsavedMark)
{
    const fs::path file = fs::path(CollagesFolder()) / "Undo.CLG";
    menus().photoMenuLock->trigger();
    m_script.paths.push_back(QString::fromStdString(file.string()));
    // The queued path answers the save dialog; saving clears the unsaved mark.
    menus().menuSaveCollageAs->trigger();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(collage().CollageModified);
    const std::string saved = readFile(file);

    menus().photoMenuGrayscale->trigger();
    EXPECT_TRUE(collage().CollageModified);
    menus().menuUndo->trigger();
    // Undoing Gray Scale returns to the state just saved, so the mark clears without saving again.
    EXPECT_FALSE(collage().CollageModified);
    menus().menuSaveCollage->trigger();
    const std::string again = readFile(file);
    // Saving in that state writes the same bytes as the first save.
    EXPECT_EQ(difference(Bytes(again.begin(), again.end()), Bytes(saved.begin(), saved.end())), "");
    // Stepping away from the saved state, either way, marks it again.
    menus().menuUndo->trigger();
    EXPECT_TRUE(collage().CollageModified);
    menus().menuRedo->trigger();
    // Back at the saved step the mark clears again; a step either side sets it.
    EXPECT_FALSE(collage().CollageModified);
    menus().menuRedo->trigger();
    EXPECT_TRUE(collage().CollageModified);
}

TEST_F(HistoryTest, OpenAndNewClearTheHistory)
{
    const fs::path file = fs::path(CollagesFolder()) / "Undo.CLG";
    m_script.paths.push_back(QString::fromStdString(file.string()));
    menus().menuSaveCollageAs->trigger();
    menus().photoMenuLock->trigger();
    ASSERT_TRUE(menus().menuUndo->isEnabled());

    m_script.paths.push_back(QString::fromStdString(file.string()));
    // The same file is opened; the history empties even though the collage matches the one saved.
    menus().menuOpenCollage->trigger(); // the save question is answered No
    EXPECT_EQ(collage().NumObjects, 3);
    EXPECT_FALSE(menus().menuUndo->isEnabled());
    EXPECT_EQ(menus().menuUndo->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(history().stepCount(), 0u);

    menus().photoMenuLock->trigger();
    ASSERT_TRUE(menus().menuUndo->isEnabled());
    // A new collage clears both the objects and the history.
    newCollage("Other");
    EXPECT_EQ(collage().NumObjects, 0);
    EXPECT_FALSE(menus().menuUndo->isEnabled());
    EXPECT_EQ(history().stepCount(), 0u);
}

TEST_F(HistoryTest, ADeletedPhotoComesBackWithItsPictureAfterItsCopyWent)
{
    select(1);
    const std::string fileName = document::textOf(collage().object(1).FileName);
    // Copied before the removal, to compare with what undo brings back.
    const imaging::BmpStream picture = *collage().object(1).DiskPhotoStream;
    menus().photoMenuRemove->trigger();
    ASSERT_FALSE(collage().isLive(1));
    // The step still refers to the copy: a clean-up must keep it.
    const std::vector<std::string> kept = history().referencedPhotoFiles();
    // The removal step lists the copy's file among those it refers to.
    EXPECT_NE(std::find(kept.begin(), kept.end(), fileName), kept.end());
    // With the copy gone, undo can only rebuild the photo from what the step itself holds.
    fs::remove(fileName); // the data folder was cleaned all the same

    menus().menuUndo->trigger();
    ASSERT_TRUE(collage().isLive(1));
    const document::ScreenObject& back = collage().object(1);
    // The source bytes match the copy taken before the removal, and the resized and display
    // pictures are rebuilt at the photo's width of 200.
    EXPECT_EQ(back.DiskPhotoStream->bytes(), picture.bytes());
    ASSERT_TRUE(back.ResizedPhotoStream->hasPicture());
    EXPECT_EQ(back.ResizedPhotoStream->width(), 200);
    EXPECT_TRUE(back.DisplayPhotoStream && back.DisplayPhotoStream->hasPicture());
    // No message was shown for the missing file.
    EXPECT_TRUE(m_script.messages.empty());
    // The Objects menu lists it again.
    const QList<QAction*> entries = menus().mainMenuObjects->actions();
    EXPECT_TRUE(
        std::any_of(entries.begin(), entries.end(), [](QAction* a) { return a->data().toInt() == 1; }));
}

// The palette's change is one step; undoing it paints the background as it
// was and draws every object over it again (their bitmaps hold what lies
// beneath them).
TEST_F(HistoryTest, UndoingABackgroundDrawsTheObjectsOverTheOldOne)
{
    canvas::TfrmPalette* palette = nullptr;
    // The palette is a top-level window, so it is found among the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<canvas::TfrmPalette*>(widget))
            palette = found;
    ASSERT_NE(palette, nullptr);
    // Row 0 of the wallpaper is kept to compare after undo.
    const std::vector<std::uint8_t> wallpaper(buffers().Wallpaper.view().row(0).begin(),
                                              buffers().Wallpaper.view().row(0).end());
    // Set directly where the colour box would store its choice; applying it records one Background
    // step.
    collage().Background.PaletteColor = 0x00336699; // the colour box's choice
    palette->btnApplyClick();
    ASSERT_EQ(collage().BgColor, 0x00336699u);
    EXPECT_EQ(menus().menuUndo->text(), QStringLiteral("&Undo Background"));

    menus().menuUndo->trigger();
    EXPECT_EQ(collage().BgColor, document::kWhite);
    const auto row = buffers().Wallpaper.view().row(0);
    // Undo repaints the old white background, and every object is drawn over it again, so none is
    // left marked for refresh.
    EXPECT_TRUE(std::equal(row.begin(), row.end(), wallpaper.begin(), wallpaper.end()));
    for (int slot = 0; slot < collage().NumSlots; ++slot)
        EXPECT_FALSE(collage().object(slot).NeedsRefresh) << "slot " << slot << " was not drawn again";
    menus().menuRedo->trigger();
    EXPECT_EQ(collage().BgColor, 0x00336699u);
    // Redo repaints the new colour, so row 0 differs from the white original.
    EXPECT_FALSE(std::equal(row.begin(), row.end(), wallpaper.begin(), wallpaper.end()));
}

TEST_F(HistoryTest, KeepsTheLastHundredSteps)
{
    select(0);
    // Each press with no modifier is a one-pixel move and a step; 105 presses exceed the kMaxSteps
    // kept.
    for (int i = 0; i < 105; ++i)
        QTest::keyClick(&editor->window(), Qt::Key_Right);
    EXPECT_EQ(history().stepCount(), document::UndoHistory::kMaxSteps);
    const int left = collage().object(0).Left;
    while (menus().menuUndo->isEnabled())
        menus().menuUndo->trigger();
    // Undoing every kept step moves the photo back only 100 pixels; the first five moves stay.
    EXPECT_EQ(collage().object(0).Left, left - 100);
    // The history's starting state was dropped, so the collage never gets back to its unmodified
    // state.
    EXPECT_TRUE(collage().CollageModified); // the start was dropped: not as saved
}

} // namespace
} // namespace quiltara::app::testing
