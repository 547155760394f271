#pragma once

#include "base/action_log.h"
#include "base/folders.h"
#include "document/collage.h"
#include "document/view_geometry.h"
#include "imaging/bitmap.h"
#include "imaging/picture_encoder.h"
#include "imaging/pixel_format.h"
#include "ui/prompter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace quiltara::canvas::testing {

namespace fs = std::filesystem;

// Answers every box and dialog from a script and records what was shown.
class ScriptedPrompter : public app::Prompter {
public:
    struct Message {
        app::BoxKind kind;
        QString text;
    };
    std::vector<Message> messages;
    std::deque<std::optional<QColor>> colours; // answers of the colour dialog, in order
    QString pictureAnswer;
    QString pictureFolder;

    void message(QWidget*, app::BoxKind kind, const QString& text, const QString&) override
    {
        messages.push_back({kind, text});
    }
    std::optional<QColor> colour(QWidget*, const QColor&, const QString&) override
    {
        if (colours.empty())
            return std::nullopt;
        std::optional<QColor> answer = colours.front();
        colours.pop_front();
        return answer;
    }
    QString pictureFileName(QWidget*, const QString&, const QString& folder, const QString&) override
    {
        pictureFolder = folder;
        return pictureAnswer;
    }
};

inline std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A pixel as 0x00BBGGRR.
inline std::uint32_t pixelAt(const imaging::Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.view().pixel(x, y);
    return static_cast<std::uint32_t>(p[2]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[0]) << 16;
}

// A picture whose every pixel is different: red = x, green = y, blue = 77.
inline imaging::Bitmap patternPicture(int width, int height, int bytesPerPixel = 3)
{
    imaging::Bitmap picture(width, height, bytesPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.view().pixel(x, y);
            p[0] = 77;
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x);
        }
    return picture;
}

inline void writeBmp(const fs::path& path, const imaging::Bitmap& picture)
{
    fs::create_directories(path.parent_path());
    imaging::saveGraphicFile(path, picture.view(), imaging::GraphicFormat::Bmp, 85);
}

// A program folder, an action log and a prompter of the test's own, and a
// collage of 400 x 300 seen through a 120 x 90 viewport at zoom 1. HOME is
// the test program's scratch folder, so data/temp of the workspace is too.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("quiltara-canvas-" + std::to_string(::getpid()) + "-" +
                                                info->test_suite_name() + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "program");
        app::setProgramFolder((m_folder / "program").string());
        app::OpenActionLog((m_folder / "actions.log").string());
        app::setPrompter(&m_prompter);
        imaging::setWorkingBytesPerPixel(4);
        setCanvas(400, 300, 1.0f);
        setView(0, 0, 120, 90);
    }

    void TearDown() override
    {
        app::setPrompter(nullptr);
        app::CloseActionLog();
        fs::remove_all(m_folder);
        fs::remove_all(app::TempDataFolder());
    }

    void setCanvas(int width, int height, float zoom)
    {
        m_collage.CanvasWidth = width;
        m_collage.CanvasHeight = height;
        m_collage.Zoom = zoom;
        m_collage.ZoomedWidth = document::zoomTrunc(width, zoom);
        m_collage.ZoomedHeight = document::zoomTrunc(height, zoom);
    }

    // Scrolled to (scrollX, scrollY) with a client area and Wallpaper of
    // width x height.
    void setView(int scrollX, int scrollY, int width, int height)
    {
        m_window.View = {-scrollX, -scrollY, width, height};
        m_wallpaper.resize(width, height, imaging::workingBytesPerPixel());
        m_wallpaper.fill(0x010101);
    }

    std::string log() const { return readText(m_folder / "actions.log"); }
    fs::path programFolder() const { return m_folder / "program"; }

    fs::path m_folder;
    ScriptedPrompter m_prompter;
    document::Collage m_collage;
    // The screen's window: its view, and the Wallpaper the background is
    // painted into.
    document::ShownWindow m_window;
    imaging::Bitmap& m_wallpaper = m_window.Wallpaper;
};

} // namespace quiltara::canvas::testing
