// Save As Graphic, the clipboard copy and GenerateCollage as the main window
// runs them.
#include "app/command_gate.h"
#include "app/output_commands.h"
#include "app/photo_commands.h"
#include "canvas/collage_view.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_encoder.h"
#include "window_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QImage>

#include <deque>

namespace quiltara::app::testing {
namespace {

// Answers the graphic save dialog and the questions from a script.
class ExportPrompter : public RecordingPrompter {
public:
    // Each save dialog takes the next queued answer. When the queue is empty, the dialog returns
    // no choice.
    std::deque<std::optional<TypedSaveChoice>> files;
    // Every dialog request is kept, so tests can check its caption, filters, starting type and
    // folder.
    std::vector<TypedSaveRequest> dialogs;
    std::vector<QString> questions;
    // The same answer is given to every question; the default, No, declines an overwrite.
    Answer answer = Answer::No;

    std::optional<TypedSaveChoice> typedSaveFileName(QWidget*, const TypedSaveRequest& request) override
    {
        dialogs.push_back(request);
        if (files.empty())
            return std::nullopt;
        const auto file = files.front();
        files.pop_front();
        return file;
    }
    Answer question(QWidget*, const QString& text, bool, const QString&) override
    {
        questions.push_back(text);
        return answer;
    }
};

class OutputCommandsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A private home, workspace folders, the scripted prompter and a JPEG quality of 75 are
        // all in place before start(), so the window reads them as it starts.
        useOwnHome();
        CreateWorkspaceFolders();
        setPrompter(&m_answers);
        writeConfig("[Settings]\nJPEG Compression=75\n");
        TfrmMain& window = start();
        // The visible view is set to 160 by 120 before the commands are created.
        buffers().View.ClientWidth = 160;
        buffers().View.ClientHeight = 120;
        m_photos = std::make_unique<PhotoCommands>(window, quietHost());
        m_output = std::make_unique<OutputCommands>(window);
        // A red photo on the white collage, selected.
        const fs::path photo = m_folder / "red.bmp";
        // A 100 by 80, three-channel bitmap is filled with the value the comment above calls red
        // and written as BMP. It is then added from that file at the given place.
        imaging::Bitmap red(100, 80, 3);
        red.fill(0x000000FF);
        imaging::saveGraphicFile(photo, red.view(), imaging::GraphicFormat::Bmp, 90);
        pipeline::PhotoToAdd given;
        given.file = photo.string();
        given.cropRect = {0, 0, 100, 80};
        given.placeRect = {100, 60, 200, 140};
        // A negative result means the photo was not added; the tests that follow rely on it being
        // the selected object.
        ASSERT_GE(m_photos->AddNewPhotoToCollage(PhotoCommands::Source::GivenFile, given), 0);
        fs::create_directories(m_folder / "out");
    }

    void TearDown() override
    {
        // The command objects are built on the window, so they are released before the base
        // fixture tears the window down.
        m_output.reset();
        m_photos.reset();
        WindowTest::TearDown();
    }

    document::Collage& collage() { return m_window->collage(); }
    std::string out(const char* name) const { return (m_folder / "out" / name).string(); }

    ExportPrompter m_answers;
    std::unique_ptr<PhotoCommands> m_photos;
    std::unique_ptr<OutputCommands> m_output;
};

TEST_F(OutputCommandsTest, SaveAsGraphicWritesTheCollageAndLeavesItModified)
{
    EXPECT_TRUE(commandWired(m_window->commands().menuSaveGraphic));
    EXPECT_TRUE(commandWired(m_window->commands().CopyCollageToClipboard));
    collage().CollageModified = true;
    const std::string startFolder = m_window->settings().folders.photoSave;
    const float zoom = collage().Zoom;
    const auto selected = collage().SelIndex;
    // Type 2 is PNG in the filter list, which counts from 1. The name "collage" has no extension,
    // so the file is expected to be written as "collage.png".
    m_answers.files = {TypedSaveChoice{QString::fromStdString(out("collage")), 2}};
    m_window->commands().menuSaveGraphic->trigger();

    ASSERT_EQ(m_answers.dialogs.size(), 1u);
    const TypedSaveRequest& dialog = m_answers.dialogs[0];
    EXPECT_EQ(dialog.caption, "Save Graphic File");
    EXPECT_EQ(dialog.filters, (QStringList{"JPEG (*.jpg *.jpeg)", "PNG (*.png)", "GIF (*.gif)",
                                           "Bitmap (*.bmp)", "WebP (*.webp)", "WebP lossless (*.webp)"}));
    // The dialog offers type 1, JPEG, first.
    EXPECT_EQ(dialog.type, 1);
    EXPECT_EQ(dialog.folder.toStdString(), startFolder);
    // typeChanged replaces the extension with the upper-case one of the new type, so "collage.jpg"
    // with type 3, GIF, becomes "collage.GIF".
    EXPECT_EQ(dialog.typeChanged("collage.jpg", 3), "collage.GIF");

    imaging::Bitmap saved;
    imaging::decodePictureFile(out("collage.png"), imaging::decodeAs(4), saved);
    EXPECT_EQ(saved.width(), collage().CanvasWidth);
    EXPECT_EQ(saved.height(), collage().CanvasHeight);
    const auto& photo = collage().object(selected);
    // A pixel 5 pixels inside the photo must carry the photo's colour rather than the selection
    // frame. Channel 2 must be full and channel 0 empty.
    const std::uint8_t* inside = saved.view().pixel(photo.Left + 5, photo.Top + 5);
    EXPECT_EQ(inside[2], 0xFF) << "the photo, without the selection frame";
    EXPECT_EQ(inside[0], 0x00);

    EXPECT_EQ(m_window->statusText(7), "Status: Graphic Saved To Disk");
    EXPECT_TRUE(collage().CollageModified) << "a picture is not the project";
    EXPECT_EQ(collage().SelIndex, selected);
    EXPECT_EQ(collage().Zoom, zoom);
    // After a save, the graphic folder becomes the folder of the file just written.
    EXPECT_EQ(m_window->settings().folders.photoSave, (m_folder / "out").string());
    EXPECT_EQ(m_output->graphicExport().LastGraphicFile(), out("collage.png"));
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_TRUE(m_answers.messages.empty());
}

TEST_F(OutputCommandsTest, AnsweringNoToTheOverwriteQuestionWritesNothing)
{
    writeFile(out("old.jpg"), "old");
    m_answers.files = {TypedSaveChoice{QString::fromStdString(out("old.jpg")), 1}};
    const std::string folder = m_window->settings().folders.photoSave;
    m_output->menuSaveGraphicClick();
    // Declining leaves the old bytes and the remembered folder untouched.
    EXPECT_EQ(m_answers.questions, std::vector<QString>{"Graphic file [old.jpg] already exists, overwrite?"});
    EXPECT_EQ(readFile(out("old.jpg")), "old");
    EXPECT_EQ(m_window->settings().folders.photoSave, folder);

    // Yes: the JPEG at the quality of the settings replaces it.
    m_answers.answer = Answer::Yes;
    m_answers.files = {TypedSaveChoice{QString::fromStdString(out("old.jpg")), 1}};
    m_output->menuSaveGraphicClick();
    EXPECT_EQ(imaging::queryPictureFile(out("old.jpg")).format, imaging::PictureFormat::Jpeg);
    // The next dialog opens with the JPEG type.
    m_output->menuSaveGraphicClick();
    EXPECT_EQ(m_answers.dialogs.back().type, 1);
}

TEST_F(OutputCommandsTest, TheClipboardGetsTheCollageAtItsFullSize)
{
    QGuiApplication::clipboard()->clear();
    // CopyCollageToClipboard is not wanted at start-up, so the test turns it on first.
    setCommandEnabled(m_window->commands().CopyCollageToClipboard, true); // as an open collage has it
    m_window->commands().CopyCollageToClipboard->trigger();
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.width(), collage().CanvasWidth);
    ASSERT_EQ(image.height(), collage().CanvasHeight);
    const auto& photo = collage().object(collage().SelIndex);
    EXPECT_EQ(image.pixelColor(photo.Left + 5, photo.Top + 5), QColor(255, 0, 0));
    EXPECT_TRUE(m_answers.messages.empty());
}

TEST_F(OutputCommandsTest, AFailedRenderIsReportedAndWritesNothing)
{
    // Larger than any bitmap the program makes.
    collage().CanvasWidth = 60000;
    collage().CanvasHeight = 60000;
    m_answers.files = {TypedSaveChoice{QString::fromStdString(out("big.png")), 2}};
    m_output->menuSaveGraphicClick();
    ASSERT_EQ(m_answers.messages.size(), 1u);
    EXPECT_EQ(m_answers.messages[0].kind, BoxKind::Error);
    EXPECT_EQ(m_answers.messages[0].text, "Generate collage failed");
    EXPECT_FALSE(fs::exists(out("big.png")));
    EXPECT_NE(m_window->statusText(7), "Status: Graphic Saved To Disk");
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_FALSE(m_window->scrollBoxCollage()->requests().Generating);
    EXPECT_NE(readFile(m_folder / "actions.log").find("Generate collage failed"), std::string::npos);

    QGuiApplication::clipboard()->clear();
    // The clipboard copy uses the same failing render, so the clipboard stays empty.
    m_output->CopyCollageToClipboardClick();
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

} // namespace
} // namespace quiltara::app::testing
