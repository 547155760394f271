// GoogleTest with a QApplication on the offscreen platform (a
// QGuiApplication for the layers without widgets), and a home folder of its
// own so that the workspace folders land in a scratch place.
#ifdef QUILTARA_TEST_GUI_ONLY
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef QUILTARA_TEST_PLATFORM
    // A program of tests for a platform of its own (screens of other scale
    // factors).
    ::setenv("QT_QPA_PLATFORM", QUILTARA_TEST_PLATFORM, 1);
#endif
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("quiltara-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    TestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home);
    return result;
}
