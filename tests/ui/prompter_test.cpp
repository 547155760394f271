/*
 * Tests three prompter helpers. boxText turns each "\n\r", "\r\n" or lone "\n" into a single "\n".
 * existingStart walks up a path to the nearest folder that exists. boxPositionOffParent gives a
 * centred box position only when the parent rectangle reaches past the screen.
 */
#include "ui/prompter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quiltara::app {
namespace {

TEST(BoxText, EachFixedLineBreakIsOneBreak)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"modified.\n\rDo you want to save?", "modified.\nDo you want to save?"},
        {"one\r\ntwo", "one\ntwo"},
        {"gap\n\r\n\rafter", "gap\n\nafter"},
        {"gap\r\n\r\nafter", "gap\n\nafter"},
        {"Failure adding photo \n\r1. RAM \n\r2. Blocks\n\r", "Failure adding photo \n1. RAM \n2. Blocks\n"},
        {"plain\nbreak", "plain\nbreak"},
        {"no break", "no break"},
    };
    // The pairs are read left to right, so "gap\n\r\n\rafter" holds two breaks, not three, and
    // gives "gap\n\nafter".
    for (const auto& c : cases)
        EXPECT_EQ(boxText(QString::fromUtf8(c.text)).toStdString(), c.shown) << c.text;
}

TEST(ExistingStart, AFolderThatWentGivesItsNearestExistingFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Photos"));
    const QString photos = root.path() + "/Photos";
    EXPECT_EQ(existingStart(photos), photos);
    EXPECT_EQ(existingStart(QString()), QString());
    // A folder that is not there is never typed into the file-name box.
    EXPECT_EQ(existingStart(root.path() + "/Pictures"), root.path());
    EXPECT_EQ(existingStart(photos + "/gone/deeper"), photos);
}

TEST(BoxPosition, CentredOnTheScreenOnlyWhenTheParentReachesOffIt)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize box(400, 200);
    // A parent that lies within the screen, or is equal to it, gives no position.
    EXPECT_FALSE(boxPositionOffParent(QRect(100, 100, 800, 600), screen, box));
    EXPECT_FALSE(boxPositionOffParent(screen, screen, box));
    // Centred on the screen, x = (1920 - 400) / 2 = 760 and y = (1080 - 200) / 2 = 440. On the
    // second screen, x = 1920 + 760 = 2680.
    EXPECT_EQ(boxPositionOffParent(QRect(1500, 100, 800, 600), screen, box), QPoint(760, 440));
    EXPECT_EQ(boxPositionOffParent(QRect(-50, -30, 1920, 1080), screen, box), QPoint(760, 440));
    // A second screen to the right.
    EXPECT_EQ(boxPositionOffParent(QRect(3700, 0, 400, 300), QRect(1920, 0, 1920, 1080), box),
              QPoint(2680, 440));
}

} // namespace
} // namespace quiltara::app
