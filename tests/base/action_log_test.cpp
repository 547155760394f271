/*
 * Tests the action log in two parts. A parameterised table checks formatLogLine's fixed line
 * layout. A fixture drives the log file through OpenActionLog, LogAction, LogError and
 * CloseActionLog. Every file test uses one temporary path, and TearDown closes the log and removes
 * the file, so it does this even after a failed assertion and the next test never finds a log
 * already open.
 */
#include "base/action_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quiltara::app {
namespace {

// Reads in binary mode so the bytes, line ends included, come back exactly as LogAction wrote
// them.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LogLineCase {
    const char* name;
    const char* detail;
    const char* line;
};

// Each row gives the expected text: the name padded with spaces to 30 columns, then " | ", the
// detail and a newline. For example, "NewCollage" has 10 characters and gets 20 spaces; an empty
// name becomes 30 spaces.
constexpr LogLineCase kLogLineCases[] = {
    {"", "", "                               | \n"},
    {"NewCollage", "", "NewCollage                     | \n"},
    {"AddNewSelection", "SelIndex 3", "AddNewSelection                | SelIndex 3\n"},
    {"ExactlyThirtyCharactersLongXYZ", "x", "ExactlyThirtyCharactersLongXYZ | x\n"},
    // A longer name is kept whole and followed directly by " | ".
    {"AnOperationNameLongerThanThirtyChars", "d", "AnOperationNameLongerThanThirtyChars | d\n"},
};

class LogLine : public ::testing::TestWithParam<LogLineCase> {};

TEST_P(LogLine, PadsTheNameToThirtyColumns)
{
    EXPECT_EQ(formatLogLine(GetParam().name, GetParam().detail), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Table, LogLine, ::testing::ValuesIn(kLogLineCases));

class ActionLogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name comes from gtest's random seed, which is the same for every test in one run, so
        // these tests share the path and depend on TearDown to clear it.
        m_path =
            std::filesystem::temp_directory_path() /
            ("quiltara-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".log");
    }
    void TearDown() override
    {
        CloseActionLog();
        std::filesystem::remove(m_path);
    }
    std::filesystem::path m_path;
};

// Reopening the same path starts the file empty. The second run's file holds only its own lines,
// and LogError writes the exception's message as the detail under the given operation name.
TEST_F(ActionLogFile, EachLineIsOnDiskAtOnceAndASecondRunStartsEmpty)
{
    ASSERT_TRUE(OpenActionLog(m_path.string()));
    LogAction("FirstRun", "START");
    // Flushed at once: readable before the log is closed.
    EXPECT_EQ(readFile(m_path), formatLogLine("FirstRun", "START"));
    CloseActionLog();

    ASSERT_TRUE(OpenActionLog(m_path.string()));
    LogAction("SecondRun");
    LogError(std::runtime_error("disk full"), "SaveCollage");
    EXPECT_EQ(readFile(m_path), formatLogLine("SecondRun", "") + formatLogLine("SaveCollage", "disk full"));
}

// Opening under a folder that does not exist returns false and leaves logging off. The logging
// calls after it then have to return without effect and without throwing.
TEST_F(ActionLogFile, AnUnopenableLogTurnsLoggingOffSilently)
{
    EXPECT_FALSE(OpenActionLog("/nonexistent-folder/actions.log"));
    EXPECT_FALSE(ActionLogOpen());
    LogAction("Ignored", "nothing happens");
    LogError("still nothing", "Ignored");
}

} // namespace
} // namespace quiltara::app
