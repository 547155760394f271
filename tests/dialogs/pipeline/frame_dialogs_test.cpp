// The crop dialog and the ornate frame dialog, driven by mouse and keys.
#include "dialogs/pipeline/crop_photo_dialog.h"
#include "dialogs/pipeline/ornate_frame_dialog.h"

#include "base/folders.h"
#include "imaging/bmp_stream.h"
#include "imaging/crop_geometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quiltara::pipeline {
namespace {

namespace fs = std::filesystem;
using imaging::Rect;

// A 400 x 300 preview of an 800 x 600 photo.
CropPreview preview(Rect selection = imaging::kNoCrop, imaging::Size aspect = {800, 600})
{
    // A 400 x 300 grey picture of an 800 x 600 photo; scale and factor 0.5 make each preview pixel
    // two photo pixels. By default no crop is set and the aspect is the photo's.
    CropPreview p;
    p.picture.resize(400, 300, 4);
    p.picture.fill(0x00808080);
    p.photo = {800, 600};
    p.scale = 0.5f;
    p.factor = 0.5f;
    p.selection = selection;
    p.aspect = aspect;
    return p;
}

// Finds a button by object name; tests dereference it directly.
QPushButton* button(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromUtf8(name));
}

QString label(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QString::fromUtf8(name))->text();
}

// With no selection only Select All, Apply, Cancel and Help are enabled; a drag creates a
// selection and enables the rest.
TEST(CropPhotoDialog, DrawsASelectionWithTheMouseAndShowsItInPhotoPixels)
{
    const CropPreview p = preview();
    CropPhotoDialog dialog(nullptr, p);
    EXPECT_EQ(dialog.windowTitle(), "Crop Photo - Use Mouse to Select Crop Area");
    for (const char* name : {"btnClear", "btnExpand", "btnShrink", "btnUp", "btnLeft", "btnRight", "btnDown"})
        EXPECT_FALSE(button(dialog, name)->isEnabled()) << name;
    for (const char* name : {"btnSelectAll", "btnApply", "btnCancel", "btnHelp"})
        EXPECT_TRUE(button(dialog, name)->isEnabled()) << name;
    EXPECT_EQ(button(dialog, "btnCancel")->text(), "Canel");

    QWidget* area = dialog.previewArea();
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(120, 90));
    QTest::mouseMove(area, QPoint(40, 200));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(40, 200));
    // The drag went left and down, so the corners are reordered: left 40 and right 120 from the
    // two x values, top 90 and bottom 200.
    EXPECT_EQ(dialog.selection(), (Rect{40, 90, 120, 200}));
    // Each preview coordinate is doubled into photo pixels: 40, 90, 120, 200 become 80, 180, 240,
    // 400.
    EXPECT_EQ(dialog.windowTitle(), "Crop Photo - Crop Coordinates (80, 180, 240, 400)");
    EXPECT_TRUE(button(dialog, "btnExpand")->isEnabled());

    // Another press while a selection exists does nothing; Clear removes it.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(dialog.selection(), (Rect{40, 90, 120, 200}));
    QTest::mouseClick(button(dialog, "btnClear"), Qt::LeftButton);
    EXPECT_EQ(dialog.selection(), imaging::kNoCrop);
    EXPECT_EQ(dialog.windowTitle(), "Crop Photo - Use Mouse to create Crop Area");
    EXPECT_FALSE(button(dialog, "btnClear")->isEnabled());
}

TEST(CropPhotoDialog, KeysAndArrowButtonsMoveGrowAndShrinkTheSelection)
{
    const CropPreview p = preview({100, 100, 110, 110});
    CropPhotoDialog dialog(nullptr, p);
    QWidget* area = dialog.previewArea();
    // Right moves the whole selection 1 pixel.
    QTest::keyClick(area, Qt::Key_Right);
    EXPECT_EQ(dialog.selection(), (Rect{101, 100, 111, 110}));
    // Shift with Up moves only the top edge, growing the selection upward from 100 to 99.
    QTest::keyClick(area, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(dialog.selection(), (Rect{101, 99, 111, 110}));
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(area, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(dialog.selection(), (Rect{101, 99, 107, 110})); // never narrower than 6

    EXPECT_EQ(label(dialog, "lblMoveBy"), "Move By 10 ");
    // The arrow buttons move by the step shown, 10 by default: top 99 becomes 109, bottom 110
    // becomes 120.
    QTest::mouseClick(button(dialog, "btnDown"), Qt::LeftButton);
    EXPECT_EQ(dialog.selection(), (Rect{101, 109, 107, 120}));
    // F1 sets the step to 1.
    QTest::keyClick(area, Qt::Key_F1);
    EXPECT_EQ(label(dialog, "lblMoveBy"), "Move By 1");
    QTest::mouseClick(button(dialog, "btnLeft"), Qt::LeftButton);
    EXPECT_EQ(dialog.selection(), (Rect{100, 109, 106, 120}));

    // Expand keeps the stored crop's aspect (here the photo's 4:3: 7 down
    // for 10 across); Select All takes the whole preview but its edge.
    QTest::mouseClick(button(dialog, "btnExpand"), Qt::LeftButton);
    // From {100, 109, 106, 120}: left and right move out by 10 (90, 116), top and bottom by 7
    // (102, 127).
    EXPECT_EQ(dialog.selection(), (Rect{90, 102, 116, 127}));
    QTest::mouseClick(button(dialog, "btnSelectAll"), Qt::LeftButton);
    // Select All leaves a 2-pixel margin: 2 to 398 across and 2 to 298 down.
    EXPECT_EQ(dialog.selection(), (Rect{2, 2, 398, 298}));
}

TEST(CropPhotoDialog, TheBorderIsRedAndWhiteStripesThreePixelsWide)
{
    const CropPreview p = preview({20, 30, 120, 90});
    const CropPhotoDialog dialog(nullptr, p);
    // The phase shifts the stripes along the border; each point is checked at two phases.
    for (int phase : {0, 3}) {
        const QImage drawn = dialog.drawnPreview(phase);
        for (const QPoint at :
             {QPoint(20, 30), QPoint(57, 31), QPoint(22, 70), QPoint(120, 60), QPoint(70, 88)}) {
            // 4-pixel diagonal bands: at (20, 30) phase 0 gives 50 & 4 = 0, red; phase 3 gives 47
            // & 4 = 4, white.
            const bool white = ((at.x() - phase + at.y()) & 4) != 0;
            EXPECT_EQ(drawn.pixel(at), white ? qRgb(255, 255, 255) : qRgb(255, 0, 0))
                << at.x() << ',' << at.y() << " phase " << phase;
        }
        // Border pixels run from 20 to 22 and 30 to 32, so (23, 33) keeps the grey fill, 0x80 in
        // each channel.
        EXPECT_EQ(drawn.pixel(23, 33), qRgb(128, 128, 128)); // inside the border
        EXPECT_EQ(drawn.pixel(19, 30), qRgb(128, 128, 128)); // outside it
    }
}

TEST(CropPhotoDialog, ApplyGivesTheSelectionOnlyWhenItChanged)
{
    const CropPreview p = preview({20, 30, 120, 90});
    CropPhotoDialog unchanged(nullptr, p);
    // With the selection as it was passed in, result() is empty.
    EXPECT_FALSE(unchanged.result());

    CropPhotoDialog moved(nullptr, p);
    // Down moves the whole selection 1 pixel, so a changed Rect is returned.
    QTest::keyClick(moved.previewArea(), Qt::Key_Down);
    EXPECT_EQ(moved.result(), (Rect{20, 31, 120, 91}));

    // A click without a drag leaves a selection without a width, which is
    // none: no change when there was none, the crop removed when there was.
    CropPhotoDialog clicked(nullptr, preview());
    QTest::mouseClick(clicked.previewArea(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(clicked.result());
    CropPhotoDialog cleared(nullptr, p);
    QTest::mouseClick(button(cleared, "btnClear"), Qt::LeftButton);
    // Clearing a stored crop returns kNoCrop, which removes it, not an empty result.
    EXPECT_EQ(cleared.result(), imaging::kNoCrop);
}

// Points the program folder at a temporary one whose Frames holds two 16 x 16 three-channel BMP
// tiles of one colour each; TearDown restores the folder, empties framePieceCache so no tile from
// here is reused, and deletes the folder.
class OrnateFrameDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved so TearDown can restore it for later tests.
        m_saved = app::ProgramFolder();
        // The process id keeps test processes running at once from sharing the folder.
        m_folder = fs::temp_directory_path() / ("quiltara-frame-dialog-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "Frames");
        app::setProgramFolder(m_folder.string());
        for (const auto& [name, colour] :
             {std::pair{"gilt.bmp", 0x0000C0FFu}, std::pair{"oak.bmp", 0x00406080u}}) {
            imaging::Bitmap tile(16, 16, 3);
            tile.fill(colour);
            const auto bytes = imaging::encodeBmp(tile.view());
            std::ofstream(m_folder / "Frames" / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    void TearDown() override
    {
        app::setProgramFolder(m_saved);
        framePieceCache().clear();
        fs::remove_all(m_folder);
    }

    fs::path m_folder;
    std::string m_saved;
};

TEST_F(OrnateFrameDialogTest, OpensOnTheObjectsFrameAndGivesTheChoice)
{
    const std::vector<std::string> frames{"gilt.bmp", "oak.bmp"};
    // "OAK.BMP" still finds "oak.bmp" at index 1; size index 2 shows as Large and matte starts on.
    OrnateFrameDialog dialog(nullptr, frames, {true, "OAK.BMP", 2, true});
    EXPECT_EQ(dialog.windowTitle(), "Ornate Frame Selection");
    EXPECT_EQ(dialog.selectedFrame(), 1);
    auto* enable = dialog.findChild<QCheckBox*>("cbEnable");
    auto* size = dialog.findChild<QComboBox*>("cbFrameSize");
    EXPECT_TRUE(enable->isChecked());
    EXPECT_EQ(enable->text(), "Enable Ornate Frame");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblEnabled")->text(), "Enabled");
    EXPECT_EQ(size->currentText(), "Large  Frame Size");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblFrameSize")->text(), "Large");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("cbMatte")->isChecked());

    // Clicking in the grid's first cell picks gilt.bmp, as the choice below shows.
    QTest::mouseClick(dialog.findChild<QWidget*>("grdFrames"), Qt::LeftButton, {}, QPoint(30, 60));
    size->setCurrentIndex(1);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblFrameSize")->text(), "Small");
    enable->setChecked(false);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblEnabled")->text(), "Disabled");
    // The choice gathers every control at once: the frame clicked, size 1, enable cleared and
    // matte as it was.
    const OrnateFrameChoice c = dialog.choice();
    EXPECT_FALSE(c.enabled);
    EXPECT_EQ(c.file, "gilt.bmp");
    EXPECT_EQ(c.size, 1);
    EXPECT_TRUE(c.matte);
}

TEST_F(OrnateFrameDialogTest, EachCellShowsItsFrameAroundAYellowSquareAndItsName)
{
    // "gone.bmp" is not in the Frames folder, so its tile cannot be read.
    OrnateFrameDialog dialog(nullptr, {"gilt.bmp", "gone.bmp"}, {true, "", 0, false});
    EXPECT_EQ(dialog.selectedFrame(), 0); // the first when the object has none
    const QImage cell = dialog.cellImage(0);
    ASSERT_EQ(cell.size(), QSize(170, 170));
    EXPECT_EQ(cell.pixel(85, 80), qRgb(255, 255, 0xDD)); // the square, scaled in
    // The gilt tile's fill is drawn as this colour.
    EXPECT_EQ(cell.pixel(12, 12), qRgb(255, 0xC0, 0));   // the frame
    EXPECT_NE(cell.pixel(5, 5), qRgb(255, 0xC0, 0));     // the inset
    bool red = false;                                    // the name, in red below
    // Text is drawn with soft edges, so any one exact red pixel in the band below the square is
    // enough.
    for (int y = 150; y < 170; ++y)
        for (int x = 10; x < 60; ++x)
            red = red || cell.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
    // A tile that cannot be read leaves its cell without a frame.
    EXPECT_EQ(dialog.cellImage(1).pixel(12, 12), qRgb(255, 255, 0xDD));
}

} // namespace
} // namespace quiltara::pipeline
