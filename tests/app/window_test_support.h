#pragma once

#include "app/canvas_commands.h"
#include "app/main_window.h"
#include "base/action_log.h"
#include "base/folders.h"
#include "canvas/collage_view.h"
#include "document/collage.h"
#include "imaging/bitmap.h"
#include "imaging/pixel_format.h"
#include "pipeline/pipeline_host.h"
#include "pipeline/resized_photo.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace quiltara::app::testing {

namespace fs = std::filesystem;

// Answers every box from a script and records what was asked.
class RecordingPrompter : public Prompter {
public:
    struct Message {
        BoxKind kind;
        QString text;
    };
    std::vector<Message> messages;
    QString openAnswer;

    void message(QWidget*, BoxKind kind, const QString& text, const QString&) override
    {
        messages.push_back({kind, text});
    }
    Answer question(QWidget*, const QString&, bool, const QString&) override { return Answer::No; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return openAnswer;
    }
};

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The render passes the action log holds: each pass logs its start.
inline int renderPassesLogged(const fs::path& log)
{
    std::string start = formatLogLine("RenderAllMarkedPhotos ", "");
    start.pop_back(); // the line's own end
    std::istringstream lines(readFile(log));
    int passes = 0;
    for (std::string line; std::getline(lines, line);)
        passes += line.rfind(start, 0) == 0 ? 1 : 0;
    return passes;
}

// Gives the slot's photo a picture of one colour, width x height, and its
// resized picture, as loading it would: the render pass drops an object it
// has no picture for.
inline void givePicture(document::Collage& collage, int slot, int width, int height)
{
    document::ScreenObject& o = collage.object(slot);
    o.IsPhoto = 1;
    imaging::Bitmap photo(width, height, imaging::workingBytesPerPixel());
    photo.fill(0x00336699);
    o.DiskPhotoStream->store(photo.view());
    pipeline::renderResizedPhotoBmp(collage, slot, false, pipeline::silentHost());
}

// The collage's life cycle as a test scripts it.
struct ScriptedLifeCycle final : CollageLifeCycle {
    std::function<bool()> save = [] { return true; };
    std::function<bool()> create = [] { return true; };
    std::function<bool(const std::string&)> open = [](const std::string&) { return false; };

    bool saveIfModified() override { return save(); }
    bool newCollage() override { return create(); }
    bool openCollageFile(const std::string& path) override { return open(path); }
};

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// A shown window's start-up step starts Timer1. A test that drives the window
// itself starts it without the Welcome dialog (StartOptions::welcome), lets
// that step run and stops the timer, so its later ticks do not interfere.
inline void stopStartUpTimer(TfrmMain& window)
{
    waitFor([&] { return window.Timer1()->isActive(); }, 10000);
    window.Timer1()->stop();
}

// Calls act once a visible top-level widget of type T shows up (a modal
// dialog opened by the code under test).
template <typename T>
void whenShown(std::function<void(T*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(found);
                return;
            }
    });
    poll->start(10);
}

// A program folder of its own for each test: the program's resources (linked
// from the build's program folder), a collage.cfg of the test's choosing,
// and the prompter answering.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("quiltara-window-" + std::to_string(::getpid()) + "-" +
                                                info->test_suite_name() + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        for (const char* resource : {"resources", "Resources", "help"})
            if (fs::exists(fs::path(QUILTARA_PROGRAM_DIR) / resource))
                fs::create_directory_symlink(fs::path(QUILTARA_PROGRAM_DIR) / resource, m_folder / resource);
        setProgramFolder(m_folder.string());
        setPrompter(&m_prompter);
    }

    void TearDown() override
    {
        m_shown = nullptr;
        m_canvas.reset();
        m_window.reset();
        setPrompter(nullptr);
        if (m_homeMoved)
            ::setenv("HOME", m_oldHome.c_str(), 1);
        fs::remove_all(m_folder);
    }

    // Points HOME below the test's folder for the test's length, so the
    // workspace is fresh.
    void useOwnHome()
    {
        const char* home = std::getenv("HOME");
        m_oldHome = home ? home : "";
        m_homeMoved = true;
        fs::create_directories(m_folder / "home");
        ::setenv("HOME", (m_folder / "home").c_str(), 1);
    }

    fs::path configPath() const { return m_folder / "collage.cfg"; }
    std::string config() const { return readFile(configPath()); }
    // Without the splash screen, which is modal.
    void writeConfig(const std::string& text)
    {
        writeFile(configPath(), "[Settings]\nSplash Screen=0\n" + text);
    }

    TfrmMain& start(StartOptions options = {})
    {
        if (!options.displayBitsPerPixel)
            options.displayBitsPerPixel = 32;
        m_canvas.reset(); // before the window it serves
        m_window = std::make_unique<TfrmMain>(options);
        m_canvas = std::make_unique<CanvasCommands>(*m_window);
        m_shown = m_window.get();
        return *m_window;
    }

    // A pipeline host that shows nothing and renders for the shown
    // window's canvas.
    class QuietHost : public pipeline::PipelineHost {
    public:
        explicit QuietHost(WindowTest& test) : m_test(test) {}
        document::ShownWindow* shownWindow() override
        {
            return m_test.m_shown ? &m_test.m_shown->scrollBoxCollage()->renderer().window() : nullptr;
        }

    private:
        WindowTest& m_test;
    };
    pipeline::PipelineHost& quietHost() { return m_quietHost; }
    // The shown window: its view and buffers.
    document::ShownWindow& buffers() { return m_shown->scrollBoxCollage()->renderer().window(); }

    fs::path m_folder;
    RecordingPrompter m_prompter;
    std::unique_ptr<TfrmMain> m_window;
    std::unique_ptr<CanvasCommands> m_canvas;
    // The window the test drives: the one start() made, or one a test makes
    // otherwise (the whole editor's).
    TfrmMain* m_shown = nullptr;
    QuietHost m_quietHost{*this};
    std::string m_oldHome;
    bool m_homeMoved = false;
};

} // namespace quiltara::app::testing
