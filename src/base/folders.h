#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quiltara::app {

// The program folder: the folder of the running executable, fixed once at
// start-up. Every file beside the program (settings, log, resource folders)
// is named relative to it. Tests may set it.
const std::string& ProgramFolder();
void setProgramFolder(std::string folder);
// The folder that holds the running executable, from /proc/self/exe.
std::string executableFolder();

// The kinds of files the program writes for itself.
enum class OwnFiles {
    Settings,  // collage.cfg
    Log,       // actions.log
    Downloads, // content fetched from the content server
};
// Where the program writes its own files of a kind: the program folder when
// the program can write there (a build, a folder of one's own), else
// "quiltara" in the XDG folder of the kind ($XDG_CONFIG_HOME, default
// ~/.config, for the settings; $XDG_STATE_HOME, default ~/.local/state, for
// the log; $XDG_DATA_HOME, default ~/.local/share, for downloads), which is
// created. An installed program (under /usr) thus keeps them per user.
std::string ownFilesFolder(OwnFiles kind);
// True when a file can be made in the folder (tried, not guessed from the
// permission bits, which do not hold for root or read-only mounts).
bool folderWritable(const std::string& folder);

// A path below the program folder. Folder names are matched without regard
// to letter case ("TEXTURES", "Textures" and "textures" find the same folder);
// when nothing matches, the name is returned as given.
std::string programPath(std::string_view relative);

// The user's documents and pictures folders (the XDG user folders, with the
// usual fall-backs below the home folder); empty when the home folder is
// unknown.
std::string DocumentsFolder();
std::string PicturesFolder();

// The workspace: "Quiltara Projects" in the documents folder, built afresh
// on every call.
std::string WorkspaceRoot();
std::string CollagesFolder(); // WorkspaceRoot/Collages
std::string DataFolder();     // WorkspaceRoot/data
std::string TempDataFolder(); // WorkspaceRoot/data/temp

// Creates the workspace tree one level at a time: the root, Collages, data,
// data/temp and data/temp/Textures. Existing folders and failures are
// ignored; later steps report what they cannot find.
void CreateWorkspaceFolders();

// Existence tests that never throw and never prompt.
bool FileExistsQuiet(const std::string& path);
bool FolderExistsQuiet(const std::string& path);

// Available physical memory in bytes (MemAvailable); 0 when unknown.
std::uint64_t AvailablePhysicalMemory();

// The help page file for a page name: program folder + "/help/" + page + ".htm".
std::string helpPagePath(std::string_view page);

// Names compared without regard to letter case (ASCII letters).
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// The entry of folder whose name equals name apart from letter case; the
// exact name wins when it exists, and is returned when nothing matches.
std::string entryIgnoringCase(const std::string& folder, std::string_view name);
// The existing file a path names when its letters' case is ignored, folder
// by folder; the path as given when there is none.
std::string existingPathIgnoringCase(const std::string& path);

// Joins a folder and a name with one '/'.
std::string joinPath(std::string_view folder, std::string_view name);

// The file-name part of a stored path: what follows the last '/', '\\' or
// ':'. Paths written on other platforms use '\\'.
std::string fileNamePart(std::string_view path);

} // namespace quiltara::app
