#include "document/project_session.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/atomic_file.h"
#include "document/log_time.h"
#include "document/project_check.h"
#include "document/project_error.h"
#include "document/project_reader.h"
#include "document/text_field.h"
#include "document/texts.h"

#include <exception>

namespace quiltara::document {
namespace {

void restoreKeptFile(const std::string& kept, const std::string& path)
{
    try {
        copyFileOver(kept, path);
    }
    catch (const SaveError& e) {
        app::LogError(e, "OpenCollageFile"); // the repaired file stays; the kept one too
    }
}

} // namespace

bool ProjectSession::OpenCommand()
{
    m_collage.observer().openCommandRunning(true);
    if (m_openDialog.folder.empty())
        m_openDialog.folder = app::CollagesFolder();
    const std::string path = m_prompter.chooseOpenFile(m_openDialog);
    bool opened = false;
    if (!path.empty()) {
        app::LogAction("OpenCollageFile", "START " + logTimestamp() + " " + path);
        m_prompter.showStatus(texts::kStatusOpening);
        opened = OpenCollageFile(path);
        app::LogAction("OpenCollageFile", "END " + logTimestamp() + " " + path);
    }
    m_collage.observer().openCommandRunning(false);
    // Only a collage that was opened is unmodified; one that stays keeps its
    // unsaved changes.
    if (opened)
        document::clearModified(m_collage);
    return opened;
}

bool ProjectSession::OpenCollageFile(const std::string& path)
{
    app::LogAction("OpenCollageFile", "START " + logTimestamp() + " " + path);
    removeStaleSaveFiles(path);
    const CheckResult check = validateCollageFile(path, true);
    if (!check.opens) {
        if (!check.refusal.empty())
            m_prompter.showError(check.refusal);
        m_prompter.showError(texts::kOpenRefused);
        return false;
    }
    m_collage.observer().collageFileAccepted();
    m_missingPhotos = check.missingPhotos;
    if (!NewCollage(path)) {
        m_missingPhotos.clear();
        // Not opened after all: the file goes back to what it was.
        if (!check.keptAs.empty())
            restoreKeptFile(check.keptAs, path);
        return false;
    }
    app::LogAction("OpenCollageFile", "END " + logTimestamp() + " " + path);

    // The data folder follows the file's name; a name that cannot be a
    // folder keeps the one CollageName gives.
    const std::string byFile = projectFolderFor(localBaseName(path));
    if (!byFile.empty())
        m_dataFolder = byFile;
    m_collagePath = path;
    UpdateCaption(path);
    if (m_collage.SelectionHidden) {
        m_collage.observer().objectMenusEnabled(false, false);
        m_collage.observer().photoCommandsEnabled(false);
    }
    if (!m_missingPhotos.empty())
        m_prompter.showError(missingPhotosMessage(m_missingPhotos, path, check.keptAs));
    m_missingPhotos.clear();
    return true;
}

bool ProjectSession::NewCollage(const std::string& path)
{
    if (path.empty())
        return newCollageFromDialog();
    app::LogAction("NewCollage", "Collage " + path);
    SaveIfModified();
    if (m_cancelled)
        return false;
    try {
        readIntoDocument(path);
        enableCollageCommands();
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kNewCollageError);
        m_prompter.showError(texts::kNewCollageError);
    }
    return true;
}

bool ProjectSession::readIntoDocument(const std::string& path)
{
    DeleteCollage(m_collage);
    std::vector<std::uint8_t> bytes;
    if (!readCollageBytes(path, bytes)) {
        InitCollage(m_collage); // an empty document, with its viewport buffers
        return false;
    }
    const std::vector<std::string> messages = readCollage(bytes, m_collage);
    m_dataFolder = app::joinPath(app::DataFolder(), textOf(m_collage.CollageName));
    for (const std::string& message : messages)
        m_prompter.showError(message);

    // The reloading mark: meanwhile the canvas shows its notice instead of
    // the half-built collage, ignores mouse presses, and the render pass
    // reports its progress.
    struct ReloadingMark {
        bool& mark;
        explicit ReloadingMark(bool& m) : mark(m) { mark = true; }
        ~ReloadingMark() { mark = false; }
    } reloading(m_collage.Rendering);
    for (MissingPhoto& photo : ReloadImages(m_collage, m_prompter, m_reloader, path, m_reloadOptions))
        m_missingPhotos.push_back(std::move(photo));

    m_collage.SelRect = m_collage.DragStartRect;
    m_collage.Dragging = 0;
    m_collage.observer().wallpaperRequested();
    DisplayCollage(false);
    // The renderer's and the palette's working state follow the stored
    // background, and the first composition paints it.
    followStoredBackground(m_collage);
    m_collage.observer().wallpaperRefillRequested(m_collage.Background.BackgroundKind == 1);
    return true;
}

} // namespace quiltara::document
