#include "document/project_session.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/atomic_file.h"
#include "document/project_error.h"
#include "document/text_field.h"
#include "document/texts.h"

#include <sys/stat.h>

#include <cstdio>

namespace quiltara::document {
namespace {

// The project folder the temporary data folder is to become: DataFolder,
// when it is a folder directly below the workspace's data folder (a file
// never names anything else to rename).
bool isRenameTarget(const std::string& dataFolder)
{
    const auto slash = dataFolder.rfind('/');
    return slash != std::string::npos && !dataFolder.empty() &&
           projectFolderFor(dataFolder.substr(slash + 1)) == dataFolder;
}

bool renameTempFolderTo(const std::string& dataFolder)
{
    if (!isRenameTarget(dataFolder))
        return false;
    return std::rename(app::TempDataFolder().c_str(), dataFolder.c_str()) == 0;
}

// The save dialog's default extension.
std::string withCollageExtension(std::string path)
{
    const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (name.find('.') == std::string::npos)
        path += std::string(".") + texts::kDefaultExtension;
    return path;
}

// Where a live photo's copy waits before the first save (or after the
// project folder went): data/temp, which the save renames to the project
// folder.
std::string waitingCopy(const SCREENOBJECT& object)
{
    return app::joinPath(app::TempDataFolder(), app::fileNamePart(textOf(object.FileName)));
}

std::string folderPart(const std::string& path)
{
    return path.substr(0, path.size() - app::fileNamePart(path).size());
}

// The live photos whose copy is neither where an open looks for it nor
// waiting in data/temp to be moved there.
std::vector<MissingPhoto> missingCopies(const Collage& collage)
{
    std::vector<MissingPhoto> missing;
    for (int slot = 0; slot < collage.NumSlots; ++slot) {
        if (!collage.isLive(slot) || !collage.object(slot).IsPhoto)
            continue;
        const ScreenObject& o = collage.object(slot);
        const std::string copy = dataFolderCopy(collage, o);
        if (textOf(o.FileName).empty() || app::FileExistsQuiet(copy))
            continue;
        if (!app::FolderExistsQuiet(folderPart(copy)) && app::FileExistsQuiet(waitingCopy(o)))
            continue;
        missing.push_back({copy, textOf(o.FileName)});
    }
    return missing;
}

std::string listOf(const std::vector<MissingPhoto>& photos, std::string MissingPhoto::*path)
{
    std::string list;
    for (const MissingPhoto& photo : photos)
        list += "[" + photo.*path + "]\r\n";
    return list;
}

// Copies again, from the files they were added from, the photos whose
// copies are gone: into the project folder, or into data/temp while that
// does not exist. Returns the photos that could not be copied.
std::vector<MissingPhoto> copyAgain(const std::vector<MissingPhoto>& photos)
{
    std::vector<MissingPhoto> lost;
    for (const MissingPhoto& photo : photos) {
        const std::string folder = folderPart(photo.copy);
        const std::string target = app::FolderExistsQuiet(folder)
                                       ? photo.copy
                                       : app::joinPath(app::TempDataFolder(), app::fileNamePart(photo.copy));
        try {
            if (photo.fileName == photo.copy || !app::FileExistsQuiet(photo.fileName))
                throw SaveError(target, photo.fileName + " is gone too");
            copyFileOver(photo.fileName, target);
            app::LogAction("SaveCollage", "copied again: " + photo.fileName + " -> " + target);
        }
        catch (const SaveError& e) {
            app::LogError(e, "SaveCollage");
            lost.push_back(photo);
        }
    }
    return lost;
}

} // namespace

bool ProjectSession::askSaveAsForMissingCopies()
{
    const std::vector<MissingPhoto> missing = missingCopies(m_collage);
    if (missing.empty())
        return false;
    m_askedForSaveAs = m_prompter.askWarningYesNo(
        texts::kCopiesMissingStart + listOf(missing, &MissingPhoto::copy) + texts::kCopiesMissingEnd);
    return true;
}

bool ProjectSession::SaveCommand()
{
    if (textOf(m_collage.CollageName).empty()) {
        document::clearModified(m_collage);
        if (!NewCollage())
            return false;
    }
    if (isTemplatePath(m_collagePath) || !app::FileExistsQuiet(m_collagePath))
        return SaveAsCommand();
    // A project whose copies went (a data folder renamed or removed while it
    // was open) is not saved as it is: it could not reopen whole.
    if (askSaveAsForMissingCopies())
        return m_askedForSaveAs && SaveAsCommand();
    if (m_saveDialog.folder.empty())
        m_saveDialog.folder = app::CollagesFolder();
    if (!saveTo(m_collagePath))
        return false;
    m_openDialog = m_saveDialog;
    if (!app::FolderExistsQuiet(m_dataFolder))
        renameTempFolderTo(m_dataFolder); // a failure is not reported here
    saved();
    return true;
}

bool ProjectSession::SaveAsCommand()
{
    if (m_saveDialog.folder.empty())
        m_saveDialog.folder = app::CollagesFolder();
    m_saveDialog.fileName = m_collagePath;
    std::string path = m_prompter.chooseSaveFile(m_saveDialog);
    if (path.empty())
        return false;
    path = withCollageExtension(path);

    if (app::FileExistsQuiet(path)) {
        if (isTemplatePath(path)) {
            m_prompter.showError(texts::kTemplateOverwrite);
            return false;
        }
        if (!m_prompter.askWarningYesNo(texts::kOverwriteQuestion))
            return false;
    }
    const std::vector<MissingPhoto> lost = copyAgain(missingCopies(m_collage));
    if (!lost.empty() &&
        !m_prompter.askWarningYesNo(texts::kCopiesLostStart + listOf(lost, &MissingPhoto::fileName) +
                                    texts::kCopiesLostEnd))
        return false;
    if (!saveTo(path))
        return false;

    m_saveDialog.fileName = path;
    m_openDialog = {m_saveDialog.folder, path};
    m_collagePath = path;
    UpdateCaption(path);

    const std::string temp = app::TempDataFolder();
    if (!app::FolderExistsQuiet(m_dataFolder) && app::FolderExistsQuiet(temp)) {
        struct stat info {};
        if (::stat(temp.c_str(), &info) == 0)
            ::chmod(temp.c_str(), (info.st_mode & 07777) | S_IWUSR);
        if (!renameTempFolderTo(m_dataFolder))
            m_prompter.showError(texts::kProjectExists);
    }
    saved();
    return true;
}

} // namespace quiltara::document
