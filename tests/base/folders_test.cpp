/*
 * Tests the folder helpers. It checks where documents, pictures and the workspace resolve under
 * HOME, how user-dirs.dirs overrides them, case-insensitive lookup under the program folder, and
 * where the program's own files go depending on whether its folder is writable. FreshHome points
 * HOME at an empty temporary folder and unsets XDG_CONFIG_HOME, then restores both in TearDown.
 * Each expected path therefore depends only on what the test itself creates.
 */
#include "base/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quiltara::app {
namespace {

namespace fs = std::filesystem;

// Points HOME and XDG_CONFIG_HOME at a fresh folder for the test's length.
class FreshHome : public ::testing::Test {
protected:
    // The old values are saved before any change. m_hadConfig separates an unset XDG_CONFIG_HOME
    // from an empty one, so TearDown sets it again only if it was set.
    void SetUp() override
    {
        m_oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        const char* config = std::getenv("XDG_CONFIG_HOME");
        m_oldConfig = config ? config : "";
        m_hadConfig = config != nullptr;
        // The folder is named by process id so two runs at once get different homes. remove_all
        // first clears anything a crashed earlier run left behind.
        m_home = fs::temp_directory_path() / ("quiltara-home-" + std::to_string(::getpid()));
        fs::remove_all(m_home);
        fs::create_directories(m_home);
        ::setenv("HOME", m_home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        ::setenv("HOME", m_oldHome.c_str(), 1);
        if (m_hadConfig)
            ::setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
        fs::remove_all(m_home);
    }
    fs::path m_home;
    std::string m_oldHome;
    std::string m_oldConfig;
    bool m_hadConfig = false;
};

// With no user-dirs.dirs in the fresh home, both folders are plain English names under HOME, and
// the workspace is a fixed folder under Documents.
TEST_F(FreshHome, DocumentsFallBackToTheHomeFolderWithoutUserDirs)
{
    EXPECT_EQ(DocumentsFolder(), (m_home / "Documents").string());
    EXPECT_EQ(PicturesFolder(), (m_home / "Pictures").string());
    EXPECT_EQ(WorkspaceRoot(), (m_home / "Documents" / "Quiltara Projects").string());
}

TEST_F(FreshHome, UserDirsFileNamesTheFolders)
{
    fs::create_directories(m_home / ".config");
    // In the value, $HOME expands to the test's home and an absolute path is taken as it stands.
    // The leading comment line is skipped.
    std::ofstream(m_home / ".config" / "user-dirs.dirs") << "# written by the desktop\n"
                                                         << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                                         << "XDG_PICTURES_DIR=\"/srv/pictures\"\n";
    EXPECT_EQ(DocumentsFolder(), (m_home / "Dokumente").string());
    EXPECT_EQ(PicturesFolder(), "/srv/pictures");
}

TEST_F(FreshHome, WorkspaceTreeIsCreatedAndCreatingItAgainIsHarmless)
{
    // It is called twice to show that creating an existing tree again does not fail.
    CreateWorkspaceFolders();
    CreateWorkspaceFolders();
    const fs::path root = m_home / "Documents" / "Quiltara Projects";
    for (const fs::path& folder : {root, root / "Collages", root / "data", root / "data" / "temp",
                                   root / "data" / "temp" / "Textures"})
        EXPECT_TRUE(FolderExistsQuiet(folder.string())) << folder;
    // FileExistsQuiet is false for a folder and for an empty name, so it reports only regular
    // files.
    EXPECT_FALSE(FileExistsQuiet(root.string()));
    EXPECT_FALSE(FolderExistsQuiet((root / "missing").string()));
    EXPECT_FALSE(FileExistsQuiet(""));
}

TEST_F(FreshHome, ProgramPathsMatchFolderNamesWithoutRegardToCase)
{
    fs::create_directories(m_home / "prog" / "TEXTURES" / "themes");
    // The trailing slash is dropped, as ProgramFolder's result shows.
    setProgramFolder((m_home / "prog").string() + "/");
    EXPECT_EQ(ProgramFolder(), (m_home / "prog").string());
    // Each part of the name is matched to an existing folder without regard to case, and a
    // backslash separates parts just as a slash does.
    EXPECT_EQ(programPath("Textures/Themes"), (m_home / "prog" / "TEXTURES" / "themes").string());
    EXPECT_EQ(programPath("textures\\THEMES"), (m_home / "prog" / "TEXTURES" / "themes").string());
    // Nothing matches: the name stays as given.
    EXPECT_EQ(programPath("Stamps/a.png"), (m_home / "prog" / "Stamps" / "a.png").string());
    EXPECT_EQ(helpPagePath("NewCollage"), (m_home / "prog" / "help" / "NewCollage.htm").string());
}

// XDG_STATE_HOME and XDG_DATA_HOME are saved and unset so the ~/.local fallbacks apply. At the end
// they are restored, together with the program folder.
TEST_F(FreshHome, OwnFilesStayBesideAWritableProgramElseGoToTheXdgFolders)
{
    const std::string program = ProgramFolder();
    std::string saved[2];
    const char* variables[] = {"XDG_STATE_HOME", "XDG_DATA_HOME"};
    for (int i = 0; i < 2; ++i) {
        const char* value = std::getenv(variables[i]);
        saved[i] = value ? value : "";
        ::unsetenv(variables[i]);
    }

    const fs::path own = m_home / "program";
    fs::create_directories(own);
    setProgramFolder(own.string());
    // The writability probe writes a test file and removes it again, as the is_empty check below
    // confirms.
    EXPECT_TRUE(folderWritable(own.string()));
    EXPECT_EQ(ownFilesFolder(OwnFiles::Settings), own.string());
    EXPECT_TRUE(fs::is_empty(own)); // the test file is gone again

    // A folder nobody may write to, as an installed program's is.
    setProgramFolder("/proc");
    EXPECT_FALSE(folderWritable("/proc"));
    EXPECT_EQ(ownFilesFolder(OwnFiles::Settings), (m_home / ".config" / "quiltara").string());
    EXPECT_EQ(ownFilesFolder(OwnFiles::Log), (m_home / ".local" / "state" / "quiltara").string());
    EXPECT_EQ(ownFilesFolder(OwnFiles::Downloads), (m_home / ".local" / "share" / "quiltara").string());
    EXPECT_TRUE(fs::is_directory(m_home / ".local" / "state" / "quiltara"));
    ::setenv("XDG_STATE_HOME", (m_home / "state").c_str(), 1);
    EXPECT_EQ(ownFilesFolder(OwnFiles::Log), (m_home / "state" / "quiltara").string());
    ::setenv("XDG_STATE_HOME", "relative/ignored", 1);
    EXPECT_EQ(ownFilesFolder(OwnFiles::Log), (m_home / ".local" / "state" / "quiltara").string());

    setProgramFolder(program);
    for (int i = 0; i < 2; ++i)
        if (saved[i].empty())
            ::unsetenv(variables[i]);
        else
            ::setenv(variables[i], saved[i].c_str(), 1);
}

// The name part is whatever follows the last '/', '\\' or ':'. A path ending in a separator gives
// an empty name.
TEST(FileNamePart, EndsAtTheLastSlashBackslashOrColon)
{
    EXPECT_EQ(fileNamePart("/home/a/IMG_0001.JPG"), "IMG_0001.JPG");
    EXPECT_EQ(fileNamePart("C:\\Photos\\Trip\\beach.jpg"), "beach.jpg");
    EXPECT_EQ(fileNamePart("C:beach.jpg"), "beach.jpg");
    EXPECT_EQ(fileNamePart("beach.jpg"), "beach.jpg");
    EXPECT_EQ(fileNamePart("folder/"), "");
}

// This only checks that a positive amount is reported.
TEST(AvailableMemory, IsReadFromTheSystem)
{
    EXPECT_GT(AvailablePhysicalMemory(), 0u);
}

} // namespace
} // namespace quiltara::app
