// Adding photos below the windows: loading with the large-photo rule, the
// data-folder copies, sizing, replacing, clipboard pictures and reloading.
#include "pipeline/add_photo.h"

#include "base/folders.h"
#include "document/reload_images.h"
#include "document/text_field.h"
#include "imaging/picture_encoder.h"
#include "imaging/pixel_format.h"
#include "imaging/rotate.h"
#include "pipeline/best_fit.h"
#include "pipeline/data_folder_copy.h"
#include "pipeline/photo_loading.h"
#include "pipeline/photo_reloader.h"
#include "pipeline/photo_texts.h"
#include "pipeline/rotate_photo.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

namespace quiltara::pipeline {
namespace {

namespace fs = std::filesystem;
using document::Collage;
using document::Rect32;
using imaging::PictureRoute;
using imaging::Size;

// Answers the large-photo question from a script and records what it shows;
// renders for its window.
class RecordingHost : public PipelineHost {
public:
    // The view that shownWindow returns. Tests set its View to move the point where photos are
    // placed.
    document::ShownWindow window;
    // Replies are used front first; once they run out, every further question is answered no.
    std::deque<bool> answers;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::vector<std::string> statuses;

    void showStatus(const std::string& text) override { statuses.push_back(text); }
    void showError(const std::string& text) override { errors.push_back(text); }
    bool askYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    document::ShownWindow* shownWindow() override { return &window; }
};

// A smooth picture, so that JPEG files stay small and resampling is visible.
imaging::Bitmap gradient(int width, int height, std::uint32_t seed = 0)
{
    imaging::Bitmap bitmap(width, height, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bitmap.view().pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
            p[2] = static_cast<std::uint8_t>(seed);
        }
    return bitmap;
}

// HOME points at a fresh folder, so the workspace lies below it; a 1000 x 800
// canvas named "Trip" shown at 100 % in an 800 x 600 view.
class AddPhoto : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* home = std::getenv("HOME");
        m_oldHome = home ? home : "";
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the name of the folder it
        // created.
        char pattern[] = "/tmp/quiltara-photos-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_home = pattern;
        ::setenv("HOME", m_home.c_str(), 1);
        fs::create_directories(fs::path(app::TempDataFolder()));
        fs::create_directories(m_home / "pictures");
        imaging::setWorkingBytesPerPixel(4);

        collage.CanvasWidth = collage.ZoomedWidth = 1000;
        collage.CanvasHeight = collage.ZoomedHeight = 800;
        collage.Zoom = 1.0f;
        host.window.View = {0, 0, 800, 600};
        // Records the renders and full repaints the collage asks for; tests read its counters.
        collage.Observer = &requests;
        document::storeText(collage.CollageName, "Trip");
        document::InitCollage(collage);
    }

    void TearDown() override
    {
        document::DeleteCollage(collage);
        ::setenv("HOME", m_oldHome.c_str(), 1);
        std::error_code ignored;
        // The error_code overload, so a failed removal cannot throw out of TearDown.
        fs::remove_all(m_home, ignored);
    }

    fs::path picture(const std::string& name, int width, int height, std::uint32_t seed = 0,
                     const std::string& folder = "pictures")
    {
        const fs::path path = m_home / folder / name;
        fs::create_directories(path.parent_path());
        // The format follows the name's extension; a name without a known one is written as PNG,
        // whatever its extension.
        const auto format = imaging::graphicFormatForFileName(name).value_or(imaging::GraphicFormat::Png);
        imaging::saveGraphicFile(path, gradient(width, height, seed).view(), format, 90);
        return path;
    }

    fs::path projectFolder() const { return fs::path(app::DataFolder()) / "Trip"; }
    fs::path tempFolder() const { return fs::path(app::TempDataFolder()); }

    int add(const fs::path& file, bool transparent = false)
    {
        PhotoToAdd photo;
        photo.file = file.string();
        photo.transparent = transparent;
        // As the window adds it: at the corner of the host's view.
        const document::Viewport shown = renderViewport(collage, host);
        photo.viewCorner = {shown.left, shown.top};
        // Returns the new slot index, or -1 when the photo was not added.
        return AddPhotoToCollage(collage, photo, host);
    }

    int replace(const fs::path& file)
    {
        PhotoToAdd photo;
        photo.file = file.string();
        // No view corner is given: the replacement takes the place of the selected photo, which is
        // why the tests set SelIndex first.
        photo.replace = true;
        return AddPhotoToCollage(collage, photo, host);
    }

    std::string fileName(int slot) { return document::textOf(collage.object(slot).FileName); }

    Collage collage;
    testing::RequestRecorder requests;
    RecordingHost host;
    fs::path m_home;
    std::string m_oldHome;
};

TEST(LargePhotoRule, ReducesJpegsWithoutAskingNeverGifsOrBitmapsAndAsksForTheRest)
{
    // The question carries the photo's width and height as WIDTHxHEIGHT.
    const std::string question = largePhotoQuestion({3000, 2000});
    EXPECT_EQ(question,
              "The photo you are adding is large (3000x2000).\nReducing the photo's size can make "
              "Quiltara run more efficiently.\n\nDo you want Quiltara to reduce the photo's memory "
              "footprint?\n\nYES = Reduce photo's in-memory size\nNO  = Don't decrease the photo's size\n");
    struct Case {
        PictureRoute route;
        Size photo;
        bool ask;
        std::optional<bool> answer; // the reply to the question; nothing = no question
        document::Flag storedBefore;
        Size loaded;
        document::Flag storedAfter;
    };
    // JPEGs are reduced and GIFs and BMPs kept whole, without a question, and the stored flag is
    // left alone. A generic picture asks only when ask is set and stores the reply; otherwise it
    // follows the stored flag. 3000 x 2000 reduces to 1396 x 930 and 1600 x 1000 to 1442 x 901,
    // both just under 1.3 megapixels with the shape kept. 1500 x 1000 and 800 x 600 stay as they
    // are, with no question.
    const Case cases[] = {
        {PictureRoute::Jpeg, {3000, 2000}, true, {}, 0, {1396, 930}, 0},
        {PictureRoute::Jpeg, {1600, 1000}, true, {}, 0, {1442, 901}, 0},
        {PictureRoute::Jpeg, {1500, 1000}, true, {}, 0, {1500, 1000}, 0}, // 1.5 megapixels stay
        {PictureRoute::Gif, {3000, 2000}, true, {}, 1, {3000, 2000}, 1},
        {PictureRoute::Bmp, {3000, 2000}, true, {}, 1, {3000, 2000}, 1},
        {PictureRoute::Generic, {3000, 2000}, true, true, 0, {1396, 930}, 1},
        {PictureRoute::Generic, {3000, 2000}, true, false, 1, {3000, 2000}, 0},
        {PictureRoute::Generic, {3000, 2000}, false, {}, 1, {1396, 930}, 1}, // reload: the stored answer
        {PictureRoute::Generic, {3000, 2000}, false, {}, 0, {3000, 2000}, 0},
        {PictureRoute::Generic, {800, 600}, true, {}, 0, {800, 600}, 0},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        if (c.answer)
            host.answers.push_back(*c.answer);
        document::Flag stored = c.storedBefore;
        EXPECT_EQ(loadedPhotoSize(c.route, c.photo, c.ask, stored, host), c.loaded)
            << static_cast<int>(c.route) << " " << c.photo.width;
        // Exactly one question when a reply was scripted, none otherwise.
        EXPECT_EQ(host.questions.size(), c.answer ? 1u : 0u) << static_cast<int>(c.route);
        if (c.answer)
            EXPECT_EQ(host.questions.front(), largePhotoQuestion(c.photo));
        EXPECT_EQ(stored, c.storedAfter) << static_cast<int>(c.route) << " " << c.photo.width;
    }
}

TEST(LargePhotoRule, RoutesByTheFileNameNotItsFolder)
{
    // Only the name's last extension counts, in any letter case; a folder name such as "JPG scans"
    // or "GIFs" does not.
    EXPECT_EQ(photoRouteForPath("/home/a/holiday.jpeg"), PictureRoute::Jpeg);
    EXPECT_EQ(photoRouteForPath("/home/a/IMG_1.JPG"), PictureRoute::Jpeg);
    EXPECT_EQ(photoRouteForPath("/home/a/anim.gif"), PictureRoute::Gif);
    EXPECT_EQ(photoRouteForPath("/home/a/scan.BMP"), PictureRoute::Bmp);
    EXPECT_EQ(photoRouteForPath("/home/a/shot.png"), PictureRoute::Generic);
    EXPECT_EQ(photoRouteForPath("/home/JPG scans/shot.png"), PictureRoute::Generic);
    EXPECT_EQ(photoRouteForPath("/home/GIFs/page.bmp"), PictureRoute::Bmp);
}

TEST(LoadFailure, TheDecodersMessageChoosesTheBox)
{
    // Any message not matched, the empty one included, falls to the unknown-error text, which ends
    // in a space.
    const std::pair<const char*, const char*> table[] = {
        {"JPEG error #67", "Incomplete JPEG"},
        {"JPEG error #36", "File write error - out of disk space?"},
        {"JPEG error #52", "File is not a JPEG"},
        {"JPEG error #53", "Out of memory"},
        {"JPEG error #60", "Incomplete JPEG"},
        {"PNG: bad header", "Unknown error loading photo from disk "},
        {"", "Unknown error loading photo from disk "},
    };
    for (const auto& [message, box] : table)
        EXPECT_EQ(loadFailureText(message), box) << message;
}

TEST(BestFitSize, HalfTheCanvasAtMostAndNeverEnlarged)
{
    struct Case {
        int width, height, boxWidth, boxHeight;
        document::PixelSize fitted;
    };
    // The expected sizes match a scale of box / (side + 10), the smaller of the two, truncated and
    // never above 1. For example, 1200 x 900 in 500 x 400 uses 500 / 1210, so 1200 · 500 / 1210 =
    // 495.8 → 495 and 900 · 500 / 1210 = 371.9 → 371. For 20000 x 4 the height would truncate to 0
    // but is kept at 1.
    const Case cases[] = {
        {300, 200, 500, 400, {300, 200}},  // both ratios above 1
        {1200, 900, 500, 400, {495, 371}}, // 500 / 1210
        {600, 1000, 500, 400, {237, 396}}, // 400 / 1010
        {490, 390, 500, 400, {490, 390}},  // exactly 1
        {20000, 4, 500, 400, {499, 1}},    // a thin strip keeps a row
    };
    for (const Case& c : cases)
        EXPECT_EQ(bestFitSize(c.width, c.height, c.boxWidth, c.boxHeight), c.fitted)
            << c.width << "x" << c.height;
}

TEST_F(AddPhoto, AddsADiskPhotoFittedToTheCanvasAndCopiedIntoTheProjectFolder)
{
    fs::create_directories(projectFolder());
    // The paint box is moved by -40 and -30, so the view's top-left shows canvas point (40, 30); 6
    // pixels in from there gives (46, 36).
    host.window.View.PaintBoxLeft = -40;
    host.window.View.PaintBoxTop = -30;
    const fs::path file = picture("big.png", 1200, 900);
    const int slot = add(file);
    ASSERT_GE(slot, 0);
    const document::ScreenObject& o = collage.object(slot);
    EXPECT_EQ(collage.NumObjects, 1);
    EXPECT_EQ(collage.SelIndex, slot);
    EXPECT_EQ(o.InUse, 1);
    EXPECT_EQ(o.IsPhoto, 1);
    EXPECT_EQ(o.FromClipboard, 0);
    EXPECT_EQ(o.ZOrder, 0);
    EXPECT_EQ(fileName(slot), file.string());
    EXPECT_TRUE(fs::exists(projectFolder() / "big.png"));
    EXPECT_EQ(o.TransparentColor, document::kTransparentColorNotTaken);
    EXPECT_EQ(o.CropRect, document::kNoRect);
    // 6 pixels inside the visible corner, then fitted into 500 x 400.
    EXPECT_EQ(o.Left, 46);
    EXPECT_EQ(o.Top, 36);
    EXPECT_EQ(o.Width, 495);
    EXPECT_EQ(o.Height, 371);
    // Bounds run from Left and Top to Left + Width and Top + Height: 46 + 495 = 541 and 36 + 371 =
    // 407.
    EXPECT_EQ(o.Bounds, (Rect32{46, 36, 541, 407}));
    // The disk stream keeps the full source size; only the resized stream is fitted.
    EXPECT_EQ(o.DiskPhotoStream->width(), 1200);
    EXPECT_EQ(o.DiskPhotoStream->height(), 900);
    EXPECT_EQ(o.SourceWidth, 1200);
    EXPECT_EQ(o.ResizedPhotoStream->width(), 495);
    EXPECT_EQ(o.ResizedPhotoStream->height(), 371);
    EXPECT_EQ(o.ResizedWidth, 495);
    // The preview is 300 x 150 here, not the photo's 4:3 shape.
    EXPECT_EQ(o.PreviewStream->width(), 300);
    EXPECT_EQ(o.PreviewStream->height(), 150);
    // Rendered for the screen and a full repaint asked for.
    EXPECT_EQ(o.ScreenValid, 1);
    ASSERT_TRUE(o.DisplayPhotoStream && o.DisplayPhotoStream->hasPicture());
    // At least one render, but exactly one full repaint for the add.
    EXPECT_GT(requests.renders, 0);
    EXPECT_EQ(requests.fullRepaints, 1);
    EXPECT_TRUE(collage.CollageModified);
    EXPECT_TRUE(host.errors.empty());
    // 1.08 megapixels: no question.
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(AddPhoto, LargePhotosAreReducedInTheirStreamAsTheirFormatSays)
{
    struct Case {
        const char* name;
        std::optional<bool> answer;
        Size stored;
    };
    // JPEGs are reduced without a question, PNGs follow the reply and BMPs stay whole. ReduceLarge
    // records only a yes.
    const Case cases[] = {
        {"wide.jpg", {}, {1442, 901}},
        {"wide.png", true, {1442, 901}},
        {"wide2.png", false, {1600, 1000}},
        {"wide.bmp", {}, {1600, 1000}},
    };
    for (const Case& c : cases) {
        host.questions.clear();
        if (c.answer)
            host.answers.push_back(*c.answer);
        // Each case adds another photo to the same collage under its own name, so earlier cases'
        // files and slots remain.
        const int slot = add(picture(c.name, 1600, 1000));
        ASSERT_GE(slot, 0) << c.name;
        const document::ScreenObject& o = collage.object(slot);
        EXPECT_EQ(o.DiskPhotoStream->width(), c.stored.width) << c.name;
        EXPECT_EQ(o.DiskPhotoStream->height(), c.stored.height) << c.name;
        EXPECT_EQ(host.questions.size(), c.answer ? 1u : 0u) << c.name;
        EXPECT_EQ(o.ReduceLarge, c.answer.value_or(false) ? 1 : 0) << c.name;
        // Fitted from the stored size into 500 x 400.
        EXPECT_EQ(document::PixelSize({o.Width, o.Height}),
                  bestFitSize(c.stored.width, c.stored.height, 500, 400))
            << c.name;
    }
}

TEST_F(AddPhoto, AFailedLoadShowsTheDecodersBoxWithItsCauseAndLeavesNothingBehind)
{
    const fs::path good = picture("good.jpg", 200, 100);
    // Half of a valid JPEG's bytes give the truncated file.
    std::vector<char> bytes(fs::file_size(good));
    std::ifstream(good, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const fs::path truncated = m_home / "pictures" / "cut.jpg";
    std::ofstream(truncated, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    const fs::path textNamedJpeg = m_home / "pictures" / "notes.jpg";
    std::ofstream(textNamedJpeg, std::ios::binary) << "not a picture at all";
    const fs::path garbage = m_home / "pictures" / "noise.png";
    std::ofstream(garbage, std::ios::binary) << "not a picture at all";
    const fs::path empty = m_home / "pictures" / "empty.jpg";
    // flush on a temporary stream creates the file with no bytes in it.
    std::ofstream(empty, std::ios::binary).flush();
    // A PNG whose header claims 50000 x 50000 pixels.
    const fs::path bomb = m_home / "pictures" / "bomb.png";
    // The length 68 is passed explicitly because the data holds zero bytes, which would end a C
    // string early.
    std::ofstream(bomb, std::ios::binary) << std::string(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\xc3\x50\x00\x00"
        "\xc3\x50\x08\x02\x00\x00\x00\xc4\xcd\xaa\x9d\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c"
        "\x63\x60\x80\x01\x00\x00\x0a\x00\x01\x7f\x80\x74\x5e\x00\x00\x00\x00\x49\x45\x4e\x44"
        "\xae\x42\x60\x82",
        68);

    struct Case {
        fs::path file;
        const char* box;
        const char* cause; // a part of the box's last line
    };
    // Both the text file named .jpg and the empty .jpg go to the JPEG decoder and get its
    // not-a-JPEG box, while the same text named .png gets the unknown-error box with no further
    // cause required. A missing file and a folder also give the unknown box, with the system's
    // cause.
    const Case cases[] = {
        {truncated, "Incomplete JPEG", "JPEG error #"},
        {textNamedJpeg, "File is not a JPEG", "JPEG error #"},
        {garbage, "Unknown error loading photo from disk ", ""},
        {empty, "File is not a JPEG", "JPEG error #"},
        {bomb, "Unknown error loading photo from disk ", "PNG picture too large (50000 x 50000 pixels)"},
        {m_home / "pictures" / "gone.jpg", "Unknown error loading photo from disk ",
         "gone.jpg: No such file or directory"},
        {m_home / "pictures", "Unknown error loading photo from disk ", "pictures is not a file"},
    };
    for (const Case& c : cases) {
        host.errors.clear();
        EXPECT_EQ(add(c.file), -1) << c.file;
        ASSERT_EQ(host.errors.size(), 1u) << c.file;
        const std::string& box = host.errors.front();
        // The box starts with the decoder's text and a CRLF. Something must follow, and the cause
        // is searched only after that text.
        EXPECT_EQ(box.rfind(std::string(c.box) + "\r\n", 0), 0u) << box;
        EXPECT_GT(box.size(), std::string(c.box).size() + 2) << box;
        EXPECT_NE(box.find(c.cause, std::string(c.box).size()), std::string::npos) << box;
        EXPECT_EQ(collage.NumObjects, 0) << c.file;
        // No slot is used up by a failed load.
        EXPECT_EQ(collage.NumSlots, 0) << c.file;
        // The copy made for the photo went with it.
        EXPECT_TRUE(fs::is_empty(tempFolder())) << c.file;
    }

    // A PNG saved under a JPEG name is a good picture: it opens by its contents.
    const fs::path pngNamedJpeg = m_home / "pictures" / "really-png.jpg";
    fs::copy_file(picture("really.png", 50, 40), pngNamedJpeg);
    host.errors.clear();
    EXPECT_GE(add(pngNamedJpeg), 0);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(AddPhoto, AFullDiskLeavesNoPartOfTheCopyBehind)
{
    const fs::path photo = picture("storm.bmp", 100, 100, 5);
    // The bitmap must exceed the 4096-byte limit set below, or the copy would succeed.
    ASSERT_GT(fs::file_size(photo), 4096u);
    // Files may grow to 4096 bytes only, as on a disk that fills up.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    limit.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string cause;
    // The copy's failure arrives as an exception, not as -1, so its cause is taken from what().
    try {
        add(photo);
    }
    catch (const std::exception& e) {
        cause = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(cause.find("File too large"), std::string::npos) << cause;
    EXPECT_EQ(collage.NumObjects, 0);
    // The partly written copy in temp was removed.
    EXPECT_TRUE(fs::is_empty(tempFolder()));
}

TEST_F(AddPhoto, PhotosOfTheSameNameFromDifferentFoldersKeepTheirOwnCopies)
{
    fs::create_directories(projectFolder());
    // The same file name in two folders, with blue seeds 10 and 200 so their contents differ.
    const fs::path first = picture("IMG_0001.JPG", 120, 80, 10, "camera1");
    const fs::path second = picture("IMG_0001.JPG", 120, 80, 200, "camera2");
    const int a = add(first);
    const int b = add(second);
    const int again = add(first);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(again, 0);

    EXPECT_EQ(fileName(a), first.string());
    // The second copy gets a -2 suffix before the extension, and that photo's file name points at
    // the copy. The first photo keeps its original path.
    EXPECT_EQ(fileName(b), (projectFolder() / "IMG_0001-2.JPG").string());
    EXPECT_EQ(fileName(again), first.string());
    // Two copies, one per photo; the first one's is not overwritten.
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(projectFolder()))
        copies.push_back(entry.path().filename().string());
    std::sort(copies.begin(), copies.end());
    // Adding the first file again made no third copy.
    EXPECT_EQ(copies, (std::vector<std::string>{"IMG_0001-2.JPG", "IMG_0001.JPG"}));
    std::ifstream original(first, std::ios::binary);
    std::ifstream copy(projectFolder() / "IMG_0001.JPG", std::ios::binary);
    // The first copy is byte for byte the camera1 original, so the second add did not write over
    // it.
    EXPECT_TRUE(
        std::equal(std::istreambuf_iterator<char>(original), {}, std::istreambuf_iterator<char>(copy)));
    // Reopening finds each photo's own copy.
    EXPECT_EQ(document::photoFileToReload(collage, collage.object(a)),
              (projectFolder() / "IMG_0001.JPG").string());
    EXPECT_EQ(document::photoFileToReload(collage, collage.object(b)),
              (projectFolder() / "IMG_0001-2.JPG").string());
    // Adding the project's own copy copies nothing.
    const int own = add(projectFolder() / "IMG_0001-2.JPG");
    ASSERT_GE(own, 0);
    // Still two entries: the project's own copy was neither copied again nor renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(projectFolder()), fs::directory_iterator()), 2);
}

TEST_F(AddPhoto, APathLongerThanFileNameHoldsIsRefused)
{
    // Paths of 149 characters fit; 150 do not.
    for (const std::size_t length : {std::size_t{149}, std::size_t{150}}) {
        host.errors.clear();
        const std::string folder = (m_home / "pictures").string() + "/";
        // Subtracting the folder's length and the 4 characters of ".png" makes the whole path
        // exactly length characters long.
        const std::string name = std::string(length - folder.size() - 4, 'p') + ".png";
        const fs::path file = picture(name, 40, 30);
        ASSERT_EQ(file.string().size(), length);
        const int objects = collage.NumObjects;
        const int slot = add(file);
        if (length == 149) {
            ASSERT_GE(slot, 0);
            EXPECT_EQ(fileName(slot), file.string());
            EXPECT_TRUE(host.errors.empty());
            continue;
        }
        EXPECT_EQ(slot, -1);
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_EQ(host.errors.front(), texts::kPathTooLongStart + file.string() + texts::kPathTooLongEnd);
        EXPECT_EQ(collage.NumObjects, objects);
        // A refused path is not copied into temp.
        EXPECT_FALSE(fs::exists(tempFolder() / name));
    }
}

TEST_F(AddPhoto, ClipboardPicturesAreSavedInTheProjectFolderOrElseInTemp)
{
    const imaging::Bitmap pasted = gradient(64, 48, 77);
    for (const bool projectFolderExists : {false, true}) {
        if (projectFolderExists)
            fs::create_directories(projectFolder());
        PhotoToAdd photo;
        photo.clipboard = &pasted;
        const int slot = AddPhotoToCollage(collage, photo, host);
        ASSERT_GE(slot, 0);
        const document::ScreenObject& o = collage.object(slot);
        EXPECT_EQ(o.FromClipboard, 1);
        EXPECT_EQ(o.IsPhoto, 1);
        const fs::path named(fileName(slot));
        // In both cases the file name points into the project folder, even when the picture was
        // saved in temp because that folder did not exist yet.
        EXPECT_EQ(named.parent_path(), projectFolder());
        const std::string name = named.filename().string();
        // The name is CLIP, a number and .bmp; the number between them must lie in 0 to 9999998.
        ASSERT_EQ(name.rfind("CLIP", 0), 0u) << name;
        ASSERT_EQ(name.substr(name.size() - 4), ".bmp");
        const long n = std::stol(name.substr(4, name.size() - 8));
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 9999998);
        EXPECT_EQ(fs::exists(projectFolder() / name), projectFolderExists);
        EXPECT_EQ(fs::exists(tempFolder() / name), !projectFolderExists);
        // Loaded back from the saved file, pixel for pixel.
        EXPECT_EQ(o.Width, 64);
        EXPECT_EQ(o.Height, 48);
        imaging::Bitmap loaded;
        // Loaded at 3 bytes per pixel, the same as gradient's, so comparing 3 bytes compares whole
        // pixels.
        o.DiskPhotoStream->loadInto(loaded, 3);
        // Both corners and one inner point stand for the whole picture.
        for (const auto& [x, y] : {std::pair{0, 0}, {63, 47}, {20, 30}})
            EXPECT_EQ(0, std::memcmp(loaded.view().pixel(x, y), pasted.view().pixel(x, y), 3))
                << x << "," << y;
        EXPECT_EQ(document::ObjectCaption(o), "Clipboard: " + name);
    }
}

TEST_F(AddPhoto, ReplacingKeepsTheBoxPlaceAndRotation)
{
    const int slot = add(picture("first.png", 300, 200));
    ASSERT_GE(slot, 0);
    document::ScreenObject& o = collage.object(slot);
    o.Left = 100;
    o.Top = 50;
    // After a 30-degree turn, Width and Height hold the turned bounds, so oldWidth and oldHeight
    // below are that turned box.
    applyRotationAngle(collage, slot, 30, host);
    ASSERT_EQ(o.RotationAngle, 30);
    const int oldWidth = o.Width;
    const int oldHeight = o.Height;
    o.Shadow = 1;
    collage.SelIndex = slot;

    // A replacement returns the same slot instead of adding one.
    ASSERT_EQ(replace(picture("second.png", 600, 300, 9)), slot);
    EXPECT_EQ(collage.NumObjects, 1);
    EXPECT_EQ(o.Left, 100);
    EXPECT_EQ(o.Top, 50);
    EXPECT_EQ(o.Shadow, 1);
    EXPECT_EQ(o.RotationAngle, 30);
    EXPECT_EQ(o.Rotated, 1);
    EXPECT_EQ(o.CropRect, document::kNoRect);
    // The new photo is fitted into the old box, then turned by the old angle.
    const document::PixelSize fitted = bestFitSize(600, 300, oldWidth, oldHeight);
    EXPECT_EQ(o.UnrotatedWidth, fitted.width);
    EXPECT_EQ(o.UnrotatedHeight, fitted.height);
    // The expected bounds use 360 - 30 = 330 degrees for a RotationAngle of 30.
    const Size turned = imaging::RotatedBounds({fitted.width, fitted.height}, 330);
    EXPECT_EQ(o.Width, turned.width);
    EXPECT_EQ(o.Height, turned.height);
    EXPECT_EQ(o.ResizedPhotoStream->width(), o.Width);
    EXPECT_EQ(fileName(slot), (m_home / "pictures" / "second.png").string());
}

TEST_F(AddPhoto, AFailedReplacementLeavesTheOldPhotoAsItWas)
{
    const int slot = add(picture("first.png", 300, 200));
    ASSERT_GE(slot, 0);
    document::ScreenObject& o = collage.object(slot);
    const std::vector<std::uint8_t> resized = o.ResizedPhotoStream->bytes();
    const std::string name = fileName(slot);
    const fs::path broken = m_home / "pictures" / "broken.png";
    std::ofstream(broken, std::ios::binary) << "no picture";

    EXPECT_EQ(replace(broken), -1);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].rfind(texts::kUnknownLoadError, 0), 0u);
    // The broken file's copy is gone from temp while the first photo's copy stays.
    EXPECT_FALSE(fs::exists(tempFolder() / "broken.png"));
    EXPECT_TRUE(fs::exists(tempFolder() / "first.png"));
    EXPECT_EQ(collage.NumObjects, 1);
    EXPECT_EQ(o.InUse, 1);
    EXPECT_EQ(fileName(slot), name);
    ASSERT_TRUE(o.ResizedPhotoStream);
    // Same bytes: the old resized picture was neither rebuilt nor freed.
    EXPECT_EQ(o.ResizedPhotoStream->bytes(), resized);
    ASSERT_TRUE(o.DiskPhotoStream);
    EXPECT_EQ(o.DiskPhotoStream->width(), 300);
}

TEST_F(AddPhoto, ALayoutCallPlacesAndCropsWithinThePhoto)
{
    const fs::path file = picture("layout.png", 300, 200);
    struct Case {
        Rect32 crop;
        Rect32 place;
        Rect32 stored;
        document::Flag cropped;
    };
    // A crop equal to the place rectangle counts as no crop. A crop beyond the 300 x 200 photo is
    // cut to it, and an empty crop at (120, 80) grows to one pixel. The photo is placed at
    // placeRect, not at a view corner.
    const Case cases[] = {
        {{10, 20, 110, 220}, {10, 20, 110, 220}, document::kNoRect, 0}, // same rectangles: no crop
        {{50, 40, 150, 140}, {0, 0, 200, 200}, {50, 40, 150, 140}, 1},
        {{-30, -10, 5000, 900}, {5, 5, 105, 85}, {0, 0, 300, 200}, 1},
        {{120, 80, 120, 80}, {0, 0, 50, 50}, {120, 80, 121, 81}, 1},
    };
    for (const Case& c : cases) {
        PhotoToAdd photo;
        photo.file = file.string();
        photo.useGivenFile = true;
        photo.cropRect = c.crop;
        photo.placeRect = c.place;
        const int slot = AddPhotoToCollage(collage, photo, host);
        ASSERT_GE(slot, 0);
        const document::ScreenObject& o = collage.object(slot);
        EXPECT_EQ(o.Bounds, c.place);
        EXPECT_EQ(o.CropRect, c.stored);
        EXPECT_EQ(o.Cropped, c.cropped);
        // The resized stream takes the place rectangle's size whatever the crop, for example 200 x
        // 200 in the second case.
        EXPECT_EQ(o.ResizedPhotoStream->width(), c.place.Right - c.place.Left);
        EXPECT_EQ(o.ResizedPhotoStream->height(), c.place.Bottom - c.place.Top);
        // Not rendered: the layout renders once at its end.
        EXPECT_EQ(o.ScreenValid, 0);
    }
}

TEST_F(AddPhoto, ReopenedPhotosGetTheirPicturesAtTheStoredSize)
{
    fs::create_directories(projectFolder());
    const int plain = add(picture("plain.png", 400, 300));
    const int turned = add(picture("turned.png", 400, 300, 50));
    applyRotationAngle(collage, turned, 90, host);
    // Sizes that differ from the fitted ones, to show that the reload uses what is stored.
    collage.object(plain).Width = 222;
    collage.object(plain).Height = 111;
    // A crop a file asks for beyond the photo is kept inside it.
    collage.object(plain).CropRect = {100, 100, 900, 900};
    // Snapshot of the turned photo before the reload, to compare its size afterwards.
    const document::SCREENOBJECT before = collage.object(turned).record();

    DiskPhotoReloader reloader(host);
    for (const int slot : {plain, turned}) {
        document::ScreenObject& o = collage.object(slot);
        // The size to resample to comes from the object itself. For the turned photo, rotating
        // after the reload must lead back to the same Width and Height.
        const document::PixelSize size = document::reloadSize(o);
        const std::string file = document::photoFileToReload(collage, o);
        ASSERT_FALSE(file.empty());
        ASSERT_TRUE(reloader.reloadPhoto(collage, slot, file, size.width, size.height));
        // Rotation is redone after the reload, and only for photos with an angle.
        if (o.RotationAngle != 0)
            reloader.rotatePhoto(collage, slot);
    }
    // Reloading asks no large-photo question.
    EXPECT_TRUE(host.questions.empty());
    const document::ScreenObject& p = collage.object(plain);
    EXPECT_EQ(p.ResizedPhotoStream->width(), 222);
    EXPECT_EQ(p.ResizedPhotoStream->height(), 111);
    // The crop is clipped to the 400 x 300 photo: right 900 → 400, bottom 900 → 300, while its
    // left and top of 100 stay.
    EXPECT_EQ(p.CropRect, (Rect32{100, 100, 400, 300}));
    const document::ScreenObject& t = collage.object(turned);
    EXPECT_EQ(t.Width, before.Width);
    EXPECT_EQ(t.Height, before.Height);
    EXPECT_EQ(t.ResizedPhotoStream->width(), before.Width);
    EXPECT_EQ(t.ResizedPhotoStream->height(), before.Height);
    ASSERT_TRUE(t.ScreenPhotoStream);
    EXPECT_TRUE(t.ScreenPhotoStream->hasPicture());
}

} // namespace
} // namespace quiltara::pipeline
