// The add-photo commands as the main window runs them: the picture dialog,
// the clipboard, replacing, the Objects menu, the status bar and the boxes.
#include "app/command_gate.h"
#include "app/file_drops.h"
#include "app/photo_commands.h"
#include "app/pipeline_commands.h"
#include "app/project_commands.h"
#include "app/texts.h"
#include "canvas/collage_view.h"
#include "document/project_writer.h"
#include "document/text_field.h"
#include "imaging/picture_encoder.h"
#include "pipeline/photo_reloader.h"
#include "pipeline/photo_texts.h"
#include "ui/picture_dialog.h"
#include "window_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <cstdlib>
#include <deque>
#include <fstream>

namespace quiltara::app::testing {
namespace {

// Answers the picture dialog from a script and records how it was opened.
class PicturePrompter : public RecordingPrompter {
public:
    // Arguments of one pictureFileName call, so tests can check the caption, start folder and
    // filter each dialog was opened with.
    struct Opened {
        QString caption;
        QString folder;
        QString filter;
    };
    // Scripted picks, taken front first. An empty queue makes the dialog return an empty name, and
    // the tests treat that as a cancel.
    std::deque<QString> pictures;
    std::vector<Opened> opened;
    // Scripted answers to questions. Once the queue is empty, every question is answered No.
    std::deque<Answer> answers;
    std::vector<QString> questions;

    // Records the question text before answering, so tests can check what was asked even when no
    // answer was scripted.
    Answer question(QWidget*, const QString& text, bool, const QString&) override
    {
        questions.push_back(text);
        if (answers.empty())
            return Answer::No;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Logs every open, including ones that find the queue empty, so a cancelled dialog still
    // counts in opened.
    QString pictureFileName(QWidget*, const QString& caption, const QString& folder,
                            const QString& filter) override
    {
        opened.push_back({caption, folder, filter});
        if (pictures.empty())
            return {};
        const QString answer = pictures.front();
        pictures.pop_front();
        return answer;
    }
};

// Records what the pipeline shows.
class RecordingHost : public pipeline::PipelineHost {
public:
    // Every text passed to showError, in order.
    std::vector<std::string> errors;
    void showError(const std::string& text) override { errors.push_back(text); }
};

class PhotoCommandsTest : public WindowTest {
protected:
    // useOwnHome runs before start, so the config and workspace folders belong to this test. The
    // clipboard is cleared so that the paste test begins with "Clipboard is empty".
    void SetUp() override
    {
        WindowTest::SetUp();
        useOwnHome();
        CreateWorkspaceFolders();
        setPrompter(&m_pictures);
        writeConfig("");
        TfrmMain& window = start();
        // The canvas view gets a fixed 400 x 300 client size before any photo is added.
        buffers().View.ClientWidth = 400;
        buffers().View.ClientHeight = 300;
        // These commands are built on the RecordingHost. The in-window fixture below replaces them
        // with commands built on the window's pipeline host.
        m_commands = std::make_unique<PhotoCommands>(window, m_host);
        QGuiApplication::clipboard()->clear();
    }

    // The commands are dropped before WindowTest tears down the window they were built on.
    void TearDown() override
    {
        m_commands.reset();
        WindowTest::TearDown();
    }

    // Writes a width x height, three-channel, single-colour picture to m_folder/folder/name and
    // returns its path. For example, picture("sea.png", 120, 90) writes m_folder/pictures/sea.png.
    // The format follows the extension; an extension with no known format falls back to PNG.
    // Quality is 90.
    QString picture(const std::string& name, int width, int height, const std::string& folder = "pictures")
    {
        const fs::path path = m_folder / folder / name;
        fs::create_directories(path.parent_path());
        imaging::Bitmap bitmap(width, height, 3);
        bitmap.fill(0x00336699);
        const auto format = imaging::graphicFormatForFileName(name).value_or(imaging::GraphicFormat::Png);
        imaging::saveGraphicFile(path, bitmap.view(), format, 90);
        return QString::fromStdString(path.string());
    }

    document::Collage& collage() { return m_window->collage(); }
    MainCommands& commands() { return m_window->commands(); }

    // One string per Objects menu entry. A checked entry gets " *" appended, which in these tests
    // marks the selected object, for example "Photo: sea.png (Layer 0) *".
    std::vector<std::string> objectMenuTexts()
    {
        std::vector<std::string> texts;
        for (QAction* entry : commands().mainMenuObjects->actions())
            texts.push_back(entry->text().toStdString() + (entry->isChecked() ? " *" : ""));
        return texts;
    }

    // Only boxes of kind Error. Information boxes and questions are left out.
    std::vector<QString> errors() const
    {
        std::vector<QString> texts;
        for (const auto& message : m_pictures.messages)
            if (message.kind == BoxKind::Error)
                texts.push_back(message.text);
        return texts;
    }

    PicturePrompter m_pictures;
    RecordingHost m_host;
    std::unique_ptr<PhotoCommands> m_commands;
};

// Each add-photo, paste and replace action, whether in a menu, popup, tool button or status bar,
// must have a handler connected. The failing item is named by its objectName.
TEST_F(PhotoCommandsTest, EveryAddPhotoItemIsWired)
{
    MainCommands& c = commands();
    for (QAction* item :
         {c.menuAddPhotoFromDisk, c.collageMenuPhotoFromDisk, c.popupPhotoFromDisk, c.ToolButtonPhoto,
          c.sbPhotoAction, c.menuAddTransparentPhotoFromDisk, c.collageMenuTransparentPhotoFromDisk,
          c.popupTransparentPhotoFromDisk, c.menuPastePhoto, c.menuAddPhotoFromClipboard,
          c.collageMenuPhotoFromClipboard, c.popupPhotoFromClipboard, c.menuPasteTransparentPhoto,
          c.menuAddTransparentPhotoFromClipboard, c.collageMenuTransparentPhotoFromClipboard,
          c.popupTransparentPhotoFromClipboard, c.menuReplacePhoto, c.photoMenuReplacePhoto})
        EXPECT_TRUE(commandWired(item)) << item->objectName().toStdString();
}

TEST_F(PhotoCommandsTest, AddingThroughTheToolPanelShowsTheDialogAddsTheEntryAndTheStatus)
{
    const QString first = picture("sea.png", 120, 90);
    const QString second = picture("sand.png", 60, 40, "more");
    m_pictures.pictures = {first, second};
    fs::create_directories(PicturesFolder());

    // The first dialog opens in PicturesFolder, with the add-photo caption and the shared picture
    // filter.
    commands().sbPhotoAction->trigger();
    ASSERT_EQ(m_pictures.opened.size(), 1u);
    EXPECT_EQ(m_pictures.opened[0].caption, "Add Photo to Collage");
    EXPECT_EQ(m_pictures.opened[0].filter, QString::fromUtf8(texts::kPictureFilter));
    EXPECT_EQ(m_pictures.opened[0].folder, QString::fromStdString(PicturesFolder()));
    ASSERT_EQ(collage().NumObjects, 1);
    // Layer 0 with a check mark: the new photo is the selected, topmost entry.
    EXPECT_EQ(objectMenuTexts(), (std::vector<std::string>{"Photo: sea.png (Layer 0) *"}));
    EXPECT_EQ(m_window->statusText(7), "Status: Photo has been added to the Collage.");
    EXPECT_TRUE(commandWanted(commands().ToolButtonRotate));
    EXPECT_TRUE(commands().mainMenuPhoto->isEnabled());

    // The next dialog opens where the last photo came from.
    commands().menuAddPhotoFromDisk->trigger();
    // Opened[1].folder is the folder of sea.png, the first pick, not of the "more" folder that
    // sand.png is then taken from.
    ASSERT_EQ(m_pictures.opened.size(), 2u);
    EXPECT_EQ(m_pictures.opened[1].folder, QString::fromStdString((m_folder / "pictures").string()));
    // The newer photo takes Layer 0 and is selected. sea.png moves down to Layer 1.
    EXPECT_EQ(objectMenuTexts(),
              (std::vector<std::string>{"Photo: sea.png (Layer 1)", "Photo: sand.png (Layer 0) *"}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(PhotoCommandsTest, ThePhotoFolderIsRememberedFromRunToRun)
{
    // The photo is taken from a holiday folder, so the remembered folder differs from the default
    // PicturesFolder.
    const fs::path elsewhere = m_folder / "holiday";
    m_pictures.pictures = {picture("sea.png", 40, 30, "holiday")};
    commands().menuAddPhotoFromDisk->trigger();
    ASSERT_EQ(collage().NumObjects, 1);
    // The commands go before the window closes. Closing writes PhotoOpenDirectory into the config.
    m_commands.reset();
    m_window->close(); // the closing steps write collage.cfg
    EXPECT_NE(config().find("PhotoOpenDirectory=" + elsewhere.string()), std::string::npos) << config();

    // The next run's dialog opens there.
    start();
    // The restarted window needs its own PhotoCommands. The prompter is a fixture member, so its
    // opened log carries over from the first run.
    m_commands = std::make_unique<PhotoCommands>(*m_window, m_host);
    commands().menuAddPhotoFromDisk->trigger();
    // Two dialogs in total: one per run.
    ASSERT_EQ(m_pictures.opened.size(), 2u);
    EXPECT_EQ(m_pictures.opened[1].folder, QString::fromStdString(elsewhere.string()));
}

TEST_F(PhotoCommandsTest, PhotosFromPhonesAndTheWebAreAddedAndPreviewed)
{
    const std::string photos = std::string(QUILTARA_TEST_DATA_DIR) + "/photos/";
    // Each phone or web format goes through the status-bar action and must add an object with no
    // error box.
    for (const char* name : {"photo.heic", "photo.avif", "photo.webp"}) {
        const QString path = QString::fromStdString(photos + name);
        m_pictures.pictures = {path};
        commands().sbPhotoAction->trigger();
        EXPECT_TRUE(errors().empty()) << name;

        // Qt reads none of these; the preview comes from the program's decoders.
        PictureDialog dialog(nullptr, "Add Photo to Collage", QString::fromStdString(photos),
                             QString::fromUtf8(texts::kPictureFilter));
        // showPreview reports the decoded size as "W x H" and shows a pixmap of that size.
        dialog.showPreview(path);
        EXPECT_EQ(dialog.previewCaption()->text(), "64 x 48") << name;
        EXPECT_EQ(dialog.previewPicture()->pixmap().size(), QSize(64, 48)) << name;
    }
    // The three added objects sit in slots 0 to 2, each at the 64 x 48 size of its picture.
    EXPECT_EQ(collage().NumObjects, 3);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(collage().object(slot).Width, 64);
        EXPECT_EQ(collage().object(slot).Height, 48);
    }

    // A name typed into the name field is previewed as well.
    PictureDialog typed(nullptr, "Add Photo to Collage", QString::fromStdString(photos),
                        QString::fromUtf8(texts::kPictureFilter));
    // Typing into the dialog's name field previews the file without a showPreview call. The name
    // is given relative to the dialog's folder, the photos test data.
    auto* name = typed.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("alpha.webp"));
    EXPECT_EQ(typed.previewCaption()->text(), "64 x 48");

    // A file that is no picture shows nothing.
    std::ofstream(m_folder / "notes.heic") << "not a picture";
    // A dialog with no folder and no filter. The file has a picture extension but text content, so
    // the preview stays empty: no caption and a null pixmap.
    PictureDialog dialog(nullptr, "Add Photo to Collage", {}, {});
    dialog.showPreview(QString::fromStdString((m_folder / "notes.heic").string()));
    EXPECT_TRUE(dialog.previewCaption()->text().isEmpty());
    EXPECT_TRUE(dialog.previewPicture()->pixmap().isNull());
}

TEST_F(PhotoCommandsTest, CancellingThePictureDialogChangesNothing)
{
    // The modified flag is cleared first so the test can see that a cancel leaves it false.
    collage().CollageModified = false;
    // The picture queue is empty, so each dialog returns an empty name.
    for (QAction* item : {commands().menuAddPhotoFromDisk, commands().menuAddTransparentPhotoFromDisk,
                          commands().sbPhotoAction}) {
        item->trigger();
        EXPECT_EQ(collage().NumObjects, 0);
        EXPECT_EQ(collage().NumSlots, 0);
        EXPECT_FALSE(collage().CollageModified);
        EXPECT_TRUE(objectMenuTexts().empty());
    }
    // Three dialogs opened and no box of any kind, not even information.
    EXPECT_EQ(m_pictures.opened.size(), 3u);
    EXPECT_TRUE(m_pictures.messages.empty());
    EXPECT_NE(m_window->statusText(7), "Status: Photo has been added to the Collage.");
}

TEST_F(PhotoCommandsTest, PastingNeedsAPictureOnTheClipboard)
{
    // SetUp cleared the clipboard, so pasting shows an information box and adds nothing.
    commands().menuPastePhoto->trigger();
    ASSERT_EQ(m_pictures.messages.size(), 1u);
    EXPECT_EQ(m_pictures.messages[0].kind, BoxKind::Information);
    EXPECT_EQ(m_pictures.messages[0].text, "Can not perform paste operation.\r\nClipboard is empty.");
    EXPECT_EQ(collage().NumObjects, 0);

    // Red 10, green 200, blue 30, used later to check the stored channel order.
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QGuiApplication::clipboard()->setImage(image);
    commands().menuPasteTransparentPhoto->trigger();
    ASSERT_EQ(collage().NumObjects, 1);
    // The pasted photo is the selected object.
    const document::ScreenObject& o = collage().object(collage().SelIndex);
    EXPECT_EQ(o.FromClipboard, 1);
    EXPECT_EQ(o.Transparent, 1);
    EXPECT_EQ(o.Width, 50);
    // The Objects entry uses the "Clipboard:" prefix and the file name part under which the pasted
    // picture was stored.
    const std::string name = fileNamePart(document::textOf(o.FileName));
    EXPECT_EQ(objectMenuTexts(), (std::vector<std::string>{"Clipboard: " + name + " (Layer 0) *"}));
    // A transparent photo takes no mask, colorize, border or colour commands.
    for (QAction* off :
         {commands().menuColorize, commands().menuBorder, commands().ToolButtonColorize,
          commands().ToolButtonBrightness, commands().ToolButtonMask, commands().ToolButtonFrame})
        EXPECT_FALSE(commandWanted(off)) << off->objectName().toStdString();
    // Shadow, rotate, delete, crop and grayscale stay available for a transparent photo.
    for (QAction* on : {commands().ToolButtonShadow, commands().ToolButtonRotate, commands().ToolButtonDelete,
                        commands().ToolButtonCrop, commands().ToolButtonGrayscale})
        EXPECT_TRUE(commandWanted(on)) << on->objectName().toStdString();
    // The stored picture is read back with three channels. Pixel (10,10) yields 30, 200, 10, the
    // reverse of the red, green, blue order put on the clipboard, so the bitmap holds blue first.
    imaging::Bitmap pixels;
    o.DiskPhotoStream->loadInto(pixels, 3);
    const std::uint8_t* p = pixels.view().pixel(10, 10);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{30, 200, 10}));
}

TEST_F(PhotoCommandsTest, ReplacingSwapsThePhotoAndItsObjectsEntry)
{
    // A 200 x 100 photo fixes the box that the replacement is fitted into.
    m_pictures.pictures = {picture("old.png", 200, 100)};
    commands().menuAddPhotoFromDisk->trigger();
    ASSERT_EQ(collage().NumObjects, 1);
    // Slot and bounds are kept so that the replacement can be compared against them.
    const int slot = collage().SelIndex;
    const document::Rect32 box = collage().object(slot).Bounds;

    // Cancelled: the entry stays.
    commands().menuReplacePhoto->trigger();
    EXPECT_EQ(objectMenuTexts(), (std::vector<std::string>{"Photo: old.png (Layer 0) *"}));

    m_pictures.pictures = {picture("new.png", 100, 100)};
    // The second replace goes through the Photo menu's own item.
    commands().photoMenuReplacePhoto->trigger();
    EXPECT_EQ(collage().NumObjects, 1);
    EXPECT_EQ(collage().SelIndex, slot);
    EXPECT_EQ(objectMenuTexts(), (std::vector<std::string>{"Photo: new.png (Layer 0) *"}));
    const document::ScreenObject& o = collage().object(slot);
    // The replacement keeps the old box's top-left corner.
    EXPECT_EQ(o.Left, box.Left);
    EXPECT_EQ(o.Top, box.Top);
    // 100 x 100 into the old 200 x 100 box: scale 100 / 110.
    EXPECT_EQ(o.Width, 90);
    // Height follows the same scale: 100 * 100 / 110 = 90.9, kept as 90.
    EXPECT_EQ(o.Height, 90);
}

TEST_F(PhotoCommandsTest, AFailureAddingShowsTheBoxAndLeavesNoHalfMadeObject)
{
    // The photo folder cannot be made: a file stands where data/temp goes.
    fs::remove_all(TempDataFolder());
    // The folder is removed and a plain file is written at its path, so making the photo folder
    // under it fails.
    writeFile(TempDataFolder(), "in the way");
    m_pictures.pictures = {picture("sea.png", 40, 30)};
    commands().menuAddPhotoFromDisk->trigger();
    // The described text, then what went wrong.
    ASSERT_EQ(errors().size(), 1u);
    // The box starts with the add-photo failure text followed by "Cannot copy ", and ends with the
    // system's ": Not a directory".
    const QString box = errors()[0];
    EXPECT_TRUE(box.startsWith(QString::fromUtf8(pipeline::texts::kAddPhotoFailure) + "Cannot copy "))
        << box.toStdString();
    EXPECT_TRUE(box.endsWith(": Not a directory")) << box.toStdString();
    // The status bar names the file that was not added.
    EXPECT_EQ(m_window->statusText(7).toStdString(), "Status: Photo not added [ sea.png ]");
    // No object, no slot and no menu entry: a failed add leaves nothing behind.
    EXPECT_EQ(collage().NumObjects, 0);
    EXPECT_EQ(collage().NumSlots, 0);
    EXPECT_TRUE(objectMenuTexts().empty());
    // The attempt is still written to actions.log in the program folder.
    EXPECT_NE(readFile(fs::path(ProgramFolder()) / "actions.log").find("AddNewPhotoToCollage"),
              std::string::npos);
}

// The photo commands as main() makes them: boxes and questions through the
// window's pipeline host, reopened photos through the disk photo reloader.
class PhotoCommandsInWindowTest : public PhotoCommandsTest {
protected:
    // Construction order follows dependencies: the pipeline first, then the reloader on its host,
    // the project commands using that reloader, and finally photo commands on the same host. The
    // RecordingHost commands are dropped before the new ones are made.
    void SetUp() override
    {
        PhotoCommandsTest::SetUp();
        m_commands.reset();
        m_pipeline = std::make_unique<PipelineCommands>(*m_window);
        m_reloader = std::make_unique<pipeline::DiskPhotoReloader>(m_pipeline->host());
        m_project = std::make_unique<ProjectCommands>(*m_window, m_reloader.get());
        m_commands = std::make_unique<PhotoCommands>(*m_window, m_pipeline->host());
    }

    // Teardown runs in reverse order of construction, so nothing outlives what it was built from.
    void TearDown() override
    {
        m_commands.reset();
        m_project.reset();
        m_reloader.reset();
        m_pipeline.reset();
        PhotoCommandsTest::TearDown();
    }

    std::unique_ptr<PipelineCommands> m_pipeline;
    std::unique_ptr<pipeline::DiskPhotoReloader> m_reloader;
    std::unique_ptr<ProjectCommands> m_project;
};

TEST_F(PhotoCommandsInWindowTest, LoadFailuresAndTheLargePhotoQuestionAreShownByTheWindow)
{
    // A cut JPEG is made from the first half of a valid 64 x 48 file.
    const QString good = picture("whole.jpg", 64, 48);
    const std::string bytes = readFile(good.toStdString());
    const fs::path cut = m_folder / "pictures" / "cut.jpg";
    writeFile(cut, bytes.substr(0, bytes.size() / 2));
    m_pictures.pictures = {QString::fromStdString(cut.string())};
    // Decoding fails, and the window shows the JPEG error as an error box.
    commands().menuAddPhotoFromDisk->trigger();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].startsWith("Incomplete JPEG\r\nJPEG error #")) << errors()[0].toStdString();
    EXPECT_EQ(collage().NumObjects, 0);
    EXPECT_TRUE(objectMenuTexts().empty());
    // The status says what happened, not that the photo is still loading.
    EXPECT_EQ(m_window->statusText(7).toStdString(), "Status: Photo not added [ cut.jpg ]");

    // A 1600 x 1000 picture brings the large-photo question. Answered No, the photo is still added
    // and its disk picture keeps the full 1600 width.
    m_pictures.pictures = {picture("wide.png", 1600, 1000)};
    m_pictures.answers = {Answer::No};
    commands().menuAddPhotoFromDisk->trigger();
    ASSERT_EQ(m_pictures.questions.size(), 1u);
    EXPECT_TRUE(m_pictures.questions[0].startsWith("The photo you are adding is large (1600x1000)."));
    ASSERT_EQ(collage().NumObjects, 1);
    EXPECT_EQ(collage().object(collage().SelIndex).DiskPhotoStream->width(), 1600);
}

TEST_F(PhotoCommandsInWindowTest, PhotosOfAnOpenedCollageGetTheirPictures)
{
    // The collage is named Trip and its data folder exists before the photo is added.
    document::storeText(collage().CollageName, "Trip");
    fs::create_directories(fs::path(DataFolder()) / "Trip");
    m_pictures.pictures = {picture("sea.png", 300, 200)};
    commands().menuAddPhotoFromDisk->trigger();
    ASSERT_EQ(collage().NumObjects, 1);
    // The added record is kept so that sizes after reopening can be compared with the saved ones.
    const document::SCREENOBJECT added = collage().object(collage().SelIndex).record();
    fs::create_directories(CollagesFolder());
    const fs::path file = fs::path(CollagesFolder()) / "Trip.CLG";
    // The collage is saved to Collages/Trip.CLG, and the modified flag is cleared before
    // reopening.
    document::SaveCollage(collage(), file.string());
    collage().CollageModified = false;

    // Reopening runs through the project commands. The reloader gives the photo a resized picture
    // at the saved size and a disk picture at the original 300 width.
    ASSERT_TRUE(m_project->openCollageFile(file.string()));
    ASSERT_EQ(collage().NumObjects, 1);
    const int slot = collage().SelIndex;
    ASSERT_TRUE(collage().isLive(slot));
    const document::ScreenObject& o = collage().object(slot);
    ASSERT_TRUE(o.ResizedPhotoStream && o.ResizedPhotoStream->hasPicture());
    EXPECT_EQ(o.ResizedPhotoStream->width(), added.Width);
    EXPECT_EQ(o.ResizedPhotoStream->height(), added.Height);
    EXPECT_EQ(o.DiskPhotoStream->width(), 300);
    EXPECT_EQ(objectMenuTexts(), (std::vector<std::string>{"Photo: sea.png (Layer 0) *"}));
    EXPECT_TRUE(errors().empty());
}

TEST(DroppedFilesTest, PicturesAreAddedACollageIsOpenedTheRestIsLeftOut)
{
    // Extensions are matched regardless of case. Photos keep their dropped order. Only the first
    // collage file is taken, so Trip.clg wins over Other.CLG. Text and extension-less files are
    // dropped.
    const DroppedFiles sorted = sortDroppedFiles({"/p/a.JPG", "/p/notes.txt", "/p/Trip.clg", "/p/b.heic",
                                                  "/p/Other.CLG", "/p/c.png", "/p/noextension"});
    EXPECT_EQ(sorted.photos, (QStringList{"/p/a.JPG", "/p/b.heic", "/p/c.png"}));
    EXPECT_EQ(sorted.collage, "/p/Trip.clg");

    // Only local file URLs are returned; the web URL is left out.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/p/a.jpg"), QUrl("https://example.org/b.jpg")});
    EXPECT_EQ(localFilesOf(&data), QStringList{"/p/a.jpg"});
}

TEST_F(PhotoCommandsInWindowTest, PhotosDroppedOnTheCanvasAreAddedWhereTheyWereDropped)
{
    // FileDrops connects the window, photo commands and project. Zoom is set to 50 % before the
    // drop, so drop points are scaled.
    FileDrops drops(*m_window, *m_commands, *m_project);
    m_window->commands().menuZoom50->trigger();
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(picture("sea.png", 120, 90)), QUrl::fromLocalFile(picture("sand.png", 60, 40))});
    // The drop target is the collage scroll box's paint box, not the window.
    QWidget* surface = m_window->scrollBoxCollage()->paintBox();
    QDragEnterEvent enter(QPoint(100, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &drop);

    // Canvas pixels at 50 % are twice as many collage pixels; the second
    // photo stands a step below and right of the first.
    ASSERT_EQ(collage().NumObjects, 2);
    // Drop point (100,50) at 50 % becomes (200,100). The second photo is offset by 24 in both
    // directions, to (224,124).
    EXPECT_EQ(collage().object(0).Left, 200);
    EXPECT_EQ(collage().object(0).Top, 100);
    EXPECT_EQ(collage().object(1).Left, 224);
    EXPECT_EQ(collage().object(1).Top, 124);
    // The last dropped photo ends up selected.
    EXPECT_EQ(collage().SelIndex, 1);
    EXPECT_EQ(objectMenuTexts(),
              (std::vector<std::string>{"Photo: sea.png (Layer 1)", "Photo: sand.png (Layer 0) *"}));
    EXPECT_EQ(m_window->statusText(7), "Status: Photo has been added to the Collage.");
    EXPECT_TRUE(errors().empty());

    // Anything else brings no drag cursor and changes nothing.
    QMimeData text;
    // A text file's URL is refused at drag-enter, judged by its name alone; the file itself is
    // never created.
    text.setUrls({QUrl::fromLocalFile(QString::fromStdString((m_folder / "notes.txt").string()))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(PhotoCommandsInWindowTest, ACollageDroppedOnTheWindowIsOpened)
{
    // A collage with a 700 x 400 canvas at zoom 1 is saved under Collages, with its data folder
    // made first.
    FileDrops drops(*m_window, *m_commands, *m_project);
    document::Collage saved;
    document::storeText(saved.CollageName, "Dropped");
    saved.CanvasWidth = 700;
    saved.CanvasHeight = 400;
    saved.Zoom = 1.0f;
    saved.ZoomedWidth = 700;
    saved.ZoomedHeight = 400;
    fs::create_directories(fs::path(DataFolder()) / "Dropped");
    fs::create_directories(CollagesFolder());
    const fs::path file = fs::path(CollagesFolder()) / "Dropped.CLG";
    document::SaveCollage(saved, file.string());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    // Beside the canvas: on the window itself.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // This drop lands on the window at (5,5), outside the canvas paint box.
    QCoreApplication::sendEvent(m_window.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &drop);
    // The session now points at the dropped file, the canvas takes its saved width, and no box is
    // shown.
    EXPECT_EQ(m_project->session().collagePath(), file.string());
    EXPECT_EQ(collage().CanvasWidth, 700);
    EXPECT_TRUE(m_pictures.messages.empty());
}

} // namespace
} // namespace quiltara::app::testing
