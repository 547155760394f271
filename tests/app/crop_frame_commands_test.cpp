// Cropping and ornate frames as the main window runs them: the menu items
// and tool buttons, the dialogs' results applied to the selected photo, a
// tile that cannot be used, and a cropped and framed photo saved and opened
// again.
#include "app/crop_frame_commands.h"

#include "app/photo_commands.h"
#include "app/pipeline_commands.h"
#include "app/project_commands.h"
#include "document/project_writer.h"
#include "document/text_field.h"
#include "imaging/bmp_stream.h"
#include "imaging/crop_geometry.h"
#include "imaging/picture_encoder.h"
#include "pipeline/ornate_frames.h"
#include "pipeline/photo_reloader.h"
#include "pipeline/render_pass.h"
#include "window_test_support.h"

#include <QAction>

namespace quiltara::app::testing {
namespace {

// Gives the picture dialog one file.
class OnePicturePrompter : public RecordingPrompter {
public:
    // The path handed to the next picture request.
    QString picture;
    QString pictureFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        // exchange empties the answer, so a second request without a new path gets an empty name,
        // as on cancel.
        return std::exchange(picture, {});
    }
};

// Pixels are read row by row and packed as p[0] << 16 | p[1] << 8 | p[2], so whole pictures
// compare as vectors.
std::vector<std::uint32_t> pixelsOf(const imaging::PixelView& view)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const std::uint8_t* p = view.pixel(x, y);
            pixels.push_back(static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    return pixels;
}

class CropFrameCommandsTest : public WindowTest {
protected:
    // The one colour of the test tile. The framed photo's top-left pixel must show it.
    static constexpr std::uint32_t kTileColour = 0x00123456;

    void SetUp() override
    {
        WindowTest::SetUp();
        // The own home and workspace folders come before the config and before start(), so the
        // window uses them.
        useOwnHome();
        CreateWorkspaceFolders();
        setPrompter(&m_pictures);
        writeConfig("");
        // One tile of one colour in the program's Frames folder.
        fs::create_directories(m_folder / "Frames");
        // A 12 x 12 single-colour tile written as BMP bytes into Frames/gilt.bmp, the only frame
        // the dialog will list.
        imaging::Bitmap tile(12, 12, 3);
        tile.fill(kTileColour);
        const auto bytes = imaging::encodeBmp(tile.view());
        writeFile(m_folder / "Frames" / "gilt.bmp", std::string(bytes.begin(), bytes.end()));
        // The cached frame pieces and the record of tiles already reported are cleared. A tile or
        // report from another test then cannot change what this one sees.
        pipeline::framePieceCache().clear();
        pipeline::forgetReportedFrameTiles();

        TfrmMain& window = start();
        // The client size fixes the render viewport. The reopen test sets the same size again
        // before comparing pixels.
        buffers().View.ClientWidth = 500;
        buffers().View.ClientHeight = 400;
        // Order matters: the reloader and every command set share the pipeline host, and the
        // project uses the reloader. TearDown frees them in reverse.
        m_pipeline = std::make_unique<PipelineCommands>(window);
        m_reloader = std::make_unique<pipeline::DiskPhotoReloader>(m_pipeline->host());
        m_project = std::make_unique<ProjectCommands>(window, m_reloader.get());
        m_photos = std::make_unique<PhotoCommands>(window, m_pipeline->host());
        m_commands = std::make_unique<CropFrameCommands>(window, m_pipeline->host());
        // A fixed screen size keeps the crop preview's scale independent of the machine.
        m_commands->screenSize = [] { return imaging::Size{1920, 1080}; };
    }

    void TearDown() override
    {
        m_commands.reset();
        m_photos.reset();
        m_project.reset();
        m_reloader.reset();
        m_pipeline.reset();
        WindowTest::TearDown();
    }

    // Adds a width x height photo from a file, as the user does; its slot.
    int addPhoto(int width, int height)
    {
        const fs::path path = m_folder / "pictures" / "sea.png";
        fs::create_directories(path.parent_path());
        imaging::Bitmap picture(width, height, 3);
        // Each pixel holds its own x and y, truncated to a byte, with 200 in the third byte. Crops
        // and frames then move visible content.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = picture.view().pixel(x, y);
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = 200;
            }
        imaging::saveGraphicFile(path, picture.view(), imaging::GraphicFormat::Png, 90);
        // The picture goes through the menu item as a user would add it. The new photo is then the
        // selection, whose slot is returned.
        m_pictures.picture = QString::fromStdString(path.string());
        commands().menuAddPhotoFromDisk->trigger();
        return collage().SelIndex;
    }

    document::Collage& collage() { return m_window->collage(); }
    MainCommands& commands() { return m_window->commands(); }

    // Only error boxes count. Information boxes from the same prompter are left out.
    std::vector<QString> errors() const
    {
        std::vector<QString> texts;
        for (const auto& message : m_pictures.messages)
            if (message.kind == BoxKind::Error)
                texts.push_back(message.text);
        return texts;
    }

    OnePicturePrompter m_pictures;
    std::unique_ptr<PipelineCommands> m_pipeline;
    std::unique_ptr<pipeline::DiskPhotoReloader> m_reloader;
    std::unique_ptr<ProjectCommands> m_project;
    std::unique_ptr<PhotoCommands> m_photos;
    std::unique_ptr<CropFrameCommands> m_commands;
};

TEST_F(CropFrameCommandsTest, CropsTheSelectedPhotoIntoItsBox)
{
    const int slot = addPhoto(300, 200);
    ASSERT_TRUE(collage().isLive(slot));
    std::vector<pipeline::CropPreview> offered;
    // Each offered preview is kept without its bitmap. The answer is a 100 x 100 crop at (10, 20).
    m_commands->chooseCrop = [&](QWidget*, const pipeline::CropPreview& p) -> std::optional<imaging::Rect> {
        offered.push_back({imaging::Bitmap(), p.photo, p.scale, p.factor, p.selection, p.aspect});
        // A 100 x 100 square; the preview is the photo's own size here.
        return imaging::Rect{10, 20, 110, 120};
    };
    // Every entry point is enabled by hand and triggered once, giving three offers and three
    // identical crops.
    for (QAction* crop : {commands().ToolButtonCrop, commands().menuCrop, commands().photoMenuCrop}) {
        crop->setEnabled(true);
        crop->trigger();
    }
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].scale, 1.0f);
    EXPECT_EQ(offered[0].selection, imaging::kNoCrop);
    // The second offer starts from the crop the first stored, with its 100 x 100 aspect.
    EXPECT_EQ(offered[1].selection, (imaging::Rect{10, 20, 110, 120})); // the stored crop
    EXPECT_EQ(offered[1].aspect, (imaging::Size{100, 100}));

    const document::SCREENOBJECT& o = collage().object(slot);
    EXPECT_EQ(o.CropRect, (document::Rect32{10, 20, 110, 120}));
    EXPECT_TRUE(o.Cropped);
    // The 1:1 crop gives a square box whose side equals the old height of 200.
    EXPECT_EQ(o.Width, 200); // the old box was 300 x 200
    EXPECT_EQ(o.Height, 200);
    EXPECT_TRUE(collage().CollageModified);
    EXPECT_TRUE(commands().photoMenuCrop->isChecked());
    EXPECT_TRUE(errors().empty());

    // Cancel, or the same selection, changes nothing.
    m_commands->chooseCrop = [](QWidget*, const pipeline::CropPreview&) {
        return std::optional<imaging::Rect>();
    };
    // o is still the same slot's object. A cancelled dialog must leave its crop rectangle as
    // stored.
    commands().ToolButtonCrop->trigger();
    EXPECT_EQ(o.CropRect, (document::Rect32{10, 20, 110, 120}));
}

TEST_F(CropFrameCommandsTest, FramesTheSelectedPhotoInsteadOfItsBorderAndMask)
{
    const int slot = addPhoto(120, 90);
    document::ScreenObject& o = collage().object(slot);
    // Border and mask are set first so the test can see the frame turn both off.
    o.Border = 1;
    o.Masked = 1;
    std::vector<pipeline::OrnateFrameChoice> offered;
    std::vector<std::string> frames;
    // The fields are enabled, tile file, frame size and matte, in the order the test reads them
    // back.
    pipeline::OrnateFrameChoice answer{true, "gilt.bmp", 2, true};
    m_commands->chooseFrame = [&](QWidget*, const std::vector<std::string>& list,
                                  const pipeline::OrnateFrameChoice& current) {
        frames = list;
        offered.push_back(current);
        return std::optional(answer);
    };
    commands().ToolButtonFrame->setEnabled(true);
    commands().ToolButtonFrame->trigger();
    EXPECT_EQ(frames, (std::vector<std::string>{"gilt.bmp"}));
    EXPECT_TRUE(o.OrnateFrame);
    EXPECT_EQ(document::textOf(o.OrnateFrameFile), "gilt.bmp");
    EXPECT_EQ(o.OrnateFrameSize, 2);
    EXPECT_TRUE(o.IncludeMatte);
    EXPECT_FALSE(o.Border);
    EXPECT_FALSE(o.Masked);
    EXPECT_TRUE(commands().photoMenuOrnateFrame->isChecked());
    // The canvas shows it: the top-left pixel is the tile's.
    const imaging::PixelView display = o.DisplayPhotoStream->pixels();
    EXPECT_EQ(pixelsOf(display)[0], kTileColour);

    // The pop-up item must offer the photo's current frame settings. Answering disabled clears the
    // frame and its file name.
    answer.enabled = false;
    commands().photoMenuOrnateFrame->trigger();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1].file, "gilt.bmp");
    EXPECT_EQ(offered[1].size, 2);
    EXPECT_TRUE(offered[1].matte);
    EXPECT_FALSE(o.OrnateFrame);
    EXPECT_EQ(document::textOf(o.OrnateFrameFile), "");
    EXPECT_TRUE(errors().empty());
}

TEST_F(CropFrameCommandsTest, AMissingTileIsReportedOnceWhateverIsRedrawn)
{
    const int slot = addPhoto(120, 90);
    // The tile disappears after the photo is added and before the frame is chosen, so every render
    // finds it missing.
    fs::remove(m_folder / "Frames" / "gilt.bmp");
    m_commands->chooseFrame = [](QWidget*, const std::vector<std::string>&,
                                 const pipeline::OrnateFrameChoice&) {
        return std::optional(pipeline::OrnateFrameChoice{true, "gilt.bmp", 0, false});
    };
    commands().menuPictureFrame->setEnabled(true);
    commands().menuPictureFrame->trigger();
    // Three full redraws each try the frame again, yet only one error may appear.
    for (int redraw = 0; redraw < 3; ++redraw) {
        document::MarkToRefreshAllOnScreenObjects(collage(),
                                                  pipeline::renderViewport(collage(), m_pipeline->host()));
        pipeline::RenderAllMarkedPhotos(collage(), m_pipeline->host());
    }
    EXPECT_EQ(errors(), (std::vector<QString>{"The frame tile gilt.bmp is missing.\r\n"
                                              "The photo is shown without its frame."}));
    // The frame setting survives the missing tile, so the frame shows again once the file returns.
    EXPECT_TRUE(collage().object(slot).OrnateFrame); // kept for when the tile is back
}

TEST_F(CropFrameCommandsTest, ACroppedAndFramedPhotoIsSavedAndOpenedAgain)
{
    // The collage gets a name and its data folder before the photo is added and the collage saved.
    document::storeText(collage().CollageName, "Framed");
    fs::create_directories(fs::path(DataFolder()) / "Framed");
    const int slot = addPhoto(300, 200);
    m_commands->chooseCrop = [](QWidget*, const pipeline::CropPreview&) {
        return std::optional(imaging::Rect{30, 10, 230, 160});
    };
    m_commands->chooseFrame = [](QWidget*, const std::vector<std::string>&,
                                 const pipeline::OrnateFrameChoice&) {
        return std::optional(pipeline::OrnateFrameChoice{true, "gilt.bmp", 1, true});
    };
    // The click handlers are called directly. The crop comes first, then the frame around the
    // cropped photo.
    m_commands->CropClick();
    m_commands->OrnateFrameClick();
    // A copy of the record and the shown pixels, taken before the save, to compare after
    // reopening.
    const document::SCREENOBJECT saved = collage().object(slot).record();
    const std::vector<std::uint32_t> shown = pixelsOf(collage().object(slot).DisplayPhotoStream->pixels());
    ASSERT_EQ(saved.CropRect, (document::Rect32{30, 10, 230, 160}));

    fs::create_directories(CollagesFolder());
    const fs::path file = fs::path(CollagesFolder()) / "Framed.CLG";
    document::SaveCollage(collage(), file.string());
    // The flag is cleared before opening, so opening replaces a collage with no pending changes.
    collage().CollageModified = false;
    ASSERT_TRUE(m_project->openCollageFile(file.string()));
    ASSERT_EQ(collage().NumObjects, 1);
    const document::ScreenObject& o = collage().object(collage().SelIndex);
    EXPECT_EQ(o.CropRect, saved.CropRect);
    EXPECT_TRUE(o.Cropped);
    EXPECT_EQ(o.Width, saved.Width);
    EXPECT_EQ(o.Height, saved.Height);
    EXPECT_TRUE(o.OrnateFrame);
    EXPECT_EQ(document::textOf(o.OrnateFrameFile), "gilt.bmp");
    EXPECT_EQ(o.OrnateFrameSize, 1);
    EXPECT_TRUE(o.IncludeMatte);
    // The same view as before, which opening gave the window's own size.
    buffers().View.ClientWidth = 500;
    buffers().View.ClientHeight = 400;
    // Every object is marked and rendered again in the same viewport. The reopened photo must
    // match the earlier pixels exactly.
    document::MarkToRefreshAllOnScreenObjects(collage(),
                                              pipeline::renderViewport(collage(), m_pipeline->host()));
    pipeline::RenderAllMarkedPhotos(collage(), m_pipeline->host());
    EXPECT_EQ(pixelsOf(o.DisplayPhotoStream->pixels()), shown);
    EXPECT_TRUE(errors().empty());
}

} // namespace
} // namespace quiltara::app::testing
