// Saves stopped in the middle: a child process saves with its writes to the
// temporary file stalled at a chosen point and is killed there. The file
// must then be the old version whole, and the next open or save of it must
// leave no temporary file behind.
#include "document/atomic_file.h"
#include "document/project_session.h"
#include "document/project_writer.h"
#include "project_fixture.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace {

// The stall injected into this test program: while g_stallAfter is not -1,
// writes to a save's temporary file pass only that many more bytes; the next
// write or flush of it tells g_stallPipe and waits to be killed.
long g_stallAfter = -1;
int g_stallPipe = -1;

bool isSaveTemporary(int fd)
{
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 &&
           std::string_view(target, static_cast<std::size_t>(n)).find(".saving-") != std::string_view::npos;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

[[noreturn]] void stall()
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write realWrite = next<Write>("write");
    const char stalled = 's';
    realWrite(g_stallPipe, &stalled, 1);
    for (;;)
        ::pause();
}

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t count)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write realWrite = next<Write>("write");
    if (g_stallAfter < 0 || !isSaveTemporary(fd))
        return realWrite(fd, data, count);
    if (g_stallAfter == 0)
        stall();
    const ssize_t written = realWrite(fd, data, std::min<size_t>(count, static_cast<size_t>(g_stallAfter)));
    if (written > 0)
        g_stallAfter -= written;
    return written;
}

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync realFsync = next<Fsync>("fsync");
    if (g_stallAfter >= 0 && isSaveTemporary(fd))
        stall();
    return realFsync(fd);
}

namespace quiltara::document {
namespace {

using namespace testing;

class SaveInterrupted : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        fs::create_directories(projectFolder("Trip"));
        m_file = collages() / "Trip.CLG";
        setUpHeader(m_old, "Trip");
        addLiveText(m_old, "old");
        SaveCollage(m_old, m_file.string());
        setUpHeader(m_new, "Trip");
        for (int i = 0; i < 20; ++i)
            addLiveText(m_new, "new " + std::to_string(i));
    }

    // Saves m_new in a child that stalls after `bytes` bytes of its
    // temporary file and is killed there. False when it never stalled.
    bool saveKilledAfter(long bytes)
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            g_stallPipe = pipe[1];
            g_stallAfter = bytes;
            try {
                SaveCollage(m_new, m_file.string());
            }
            catch (...) {
            }
            ::_exit(3); // ended without stalling
        }
        ::close(pipe[1]);
        char stalled = 0;
        const bool told = ::read(pipe[0], &stalled, 1) == 1;
        ::close(pipe[0]);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return told;
    }

    std::vector<fs::path> temporaries() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(collages()))
            if (entry.path().filename().string().starts_with("Trip.CLG.saving-"))
                found.push_back(entry.path());
        return found;
    }

    Collage m_old;
    Collage m_new;
    fs::path m_file;
};

TEST_F(SaveInterrupted, AKilledSaveLeavesTheOldFileWholeAndTheNextOpenOrSaveTidiesUp)
{
    const std::vector<std::uint8_t> oldBytes = readBytes(m_file);
    SaveCollage(m_new, (m_home / "new.CLG").string());
    const std::vector<std::uint8_t> newBytes = readBytes(m_home / "new.CLG");
    const long whole = static_cast<long>(newBytes.size());
    for (const long stallAt : {0L, 1000L, whole - 1, whole}) {
        // Killed, then opened: the old collage, and no temporary file.
        ASSERT_TRUE(saveKilledAfter(stallAt)) << stallAt;
        EXPECT_EQ(readBytes(m_file), oldBytes) << stallAt;
        const std::vector<fs::path> left = temporaries();
        ASSERT_EQ(left.size(), 1u) << stallAt;
        EXPECT_EQ(fs::file_size(left[0]), static_cast<std::uintmax_t>(stallAt));

        Collage opened;
        ScriptedWindow window;
        FakeReloader reloader;
        ProjectSession session(opened, window, reloader);
        ASSERT_TRUE(session.OpenCollageFile(m_file.string())) << stallAt;
        EXPECT_EQ(opened.NumObjects, 1) << stallAt;
        EXPECT_TRUE(window.errors.empty()) << stallAt;
        EXPECT_TRUE(temporaries().empty()) << stallAt;

        // Killed again, then saved: the new collage, and no temporary file.
        ASSERT_TRUE(saveKilledAfter(stallAt)) << stallAt;
        EXPECT_EQ(readBytes(m_file), oldBytes) << stallAt;
        EXPECT_EQ(temporaries().size(), 1u) << stallAt;
        SaveCollage(m_new, m_file.string());
        EXPECT_EQ(readBytes(m_file), newBytes) << stallAt;
        EXPECT_TRUE(temporaries().empty()) << stallAt;
        SaveCollage(m_old, m_file.string());
    }
}

TEST_F(SaveInterrupted, OnlyTheLeftoversOfThisFilesStoppedSavesAreRemoved)
{
    const auto make = [&](const std::string& name) {
        writeBytes(collages() / name, {1, 2, 3});
        return collages() / name;
    };
    const fs::path stale = make("Trip.CLG.saving-a1B2c3");
    const fs::path running = make("Trip.CLG.saving-Xy9876");
    const fs::path otherCollage = make("Beach.CLG.saving-a1B2c3");
    const fs::path otherName = make("Trip.CLG.saving-a1B2c3d");
    // A save that is still writing holds its temporary file locked.
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    removeStaleSaveFiles(m_file.string());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(otherCollage));
    EXPECT_TRUE(fs::exists(otherName));
    EXPECT_TRUE(fs::exists(m_file));
    ::close(held);
}

} // namespace
} // namespace quiltara::document
