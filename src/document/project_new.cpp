/*
 * Creates a new, empty collage from the New Collage dialog and changes the canvas size.
 * newCollageFromDialog first saves or cancels pending changes and lets the prompter edit a form.
 * It then has createNewCollage reset the document, name and folders, sets a white background,
 * clears view state and stamps, and enables the commands. An exception from any of these steps is
 * logged and shown, yet the method still returns true. CanvasSizeCommand applies a checked width
 * and height and tells the observer to redraw.
 */
#include "document/project_session.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/canvas_size.h"
#include "document/document_error.h"
#include "document/size_text.h"
#include "document/text_field.h"
#include "document/texts.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>

namespace quiltara::document {
namespace {

// Deletes every file directly in the temporary data folder, made writable
// first; folders stay. A link is removed itself, never what it leads to.
void emptyTempFolder()
{
    // Uses lstat, so each entry is classed by itself. Folders, including "." and "..", are
    // skipped. A regular file gets owner write added to its permission bits before unlink. Entries
    // that cannot be stat'ed are skipped, and failed chmod or unlink calls are ignored. A missing
    // folder makes this return at once.
    const std::string temp = app::TempDataFolder();
    DIR* dir = ::opendir(temp.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string path = app::joinPath(temp, entry->d_name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        if (S_ISREG(info.st_mode))
            ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
        ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// The view state of a new collage.
void resetViewState(Collage& collage)
{
    collage.LastMouseX = 0;
    collage.LastMouseY = 0;
    collage.SelectionHidden = 0;
    collage.PrevCursorPos = {0, 0};
    // Only Left and Right of each rectangle are zeroed; Top and Bottom keep their values.
    for (Rect32* rect : {&collage.SelRect, &collage.LastRubberRect, &collage.DragStartRect}) {
        rect->Left = 0;
        rect->Right = 0;
    }
    // The reserved rectangle at offset 944: its Left and Right.
    std::fill_n(collage.reserved944, 4, std::uint8_t{0});
    // Bytes 0–3 and 8–11 of the reserved area are cleared; bytes 4–7 are left as they are.
    std::fill_n(collage.reserved944 + 8, 4, std::uint8_t{0});
    collage.DragStartUnrotatedWidth = 0;
    collage.DragStartUnrotatedHeight = 0;
    collage.Dragging = 0;
}

} // namespace

bool ProjectSession::newCollageFromDialog()
{
    app::LogAction("NewCollage", "Collage ");
    SaveIfModified();
    // m_cancelled is set when the save question is cancelled; the New Collage dialog is then not
    // shown.
    if (m_cancelled)
        return false;

    NewCollageForm form = openNewCollageForm(m_collage, m_choices);
    if (!m_prompter.editNewCollage(form))
        return false;
    // Cleared before creation so that a failure during DisplayCollage shows afterwards; in that
    // case the view and background are not reset and false is returned.
    m_creationFailed = false;
    try {
        createNewCollage(form);
        m_prompter.showStatus(texts::kStatusNewCollage);
        DisplayCollage(true);
        if (m_creationFailed)
            return false;

        m_collage.observer().viewResetRequested();
        resetViewState(m_collage);
        m_collage.BgColor = kWhite;
        m_collage.BgEndColor = kWhite;
        m_collage.FillType = 0;
        // A white solid colour; the texture chosen last stays for the run.
        m_collage.Background.BackgroundKind = 0;
        m_collage.Background.PaletteColor = kWhite;
        m_collage.Background.PaletteEndColor = kWhite;
        m_collage.Background.PaletteFillType = 0;
        m_collage.observer().wallpaperRefillRequested(false);
        m_collage.observer().backgroundReset();

        document::markModified(m_collage);
        // The stamps went with the old collage.
        m_collage.NumStamps = 0;
        m_collage.observer().fullRepaintRequested();
        enableCollageCommands();
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kNewCollageError);
        m_prompter.showError(texts::kNewCollageError);
    }
    // Also returns true after a caught exception, once the dialog was left with OK.
    return true;
}

void ProjectSession::createNewCollage(const NewCollageForm& form)
{
    app::LogAction("NewCollage", "Collage " + form.name);
    // A name that gives no project folder, or is longer than kMaxCollageNameLength, throws before
    // the current collage is touched.
    if (projectFolderFor(form.name).empty() || form.name.size() > kMaxCollageNameLength)
        throw DocumentError(texts::kEnterName);
    m_choices = choicesOf(form);

    DeleteCollage(m_collage);
    m_collage.Zoom = 1.0f;
    InitCollage(m_collage);
    m_collage.Background.PaletteColor = kWhite;
    m_collage.Background.PaletteEndColor = kWhite;

    // Zoom was set to 1.0 above, so the zoomed size equals the canvas size.
    m_collage.CanvasWidth = m_collage.ZoomedWidth = form.pixelWidth;
    m_collage.CanvasHeight = m_collage.ZoomedHeight = form.pixelHeight;
    m_collage.Orientation = form.orientation;
    m_collage.CollageSizeIndex = form.printSize;

    m_collagePath = form.name;
    storeTextCut(m_collage.CollageName, form.name);

    // The temporary folder is emptied before the folders are made; each mkdir may fail because the
    // folder exists, which is ignored.
    emptyTempFolder();
    for (const std::string& folder : {app::WorkspaceRoot(), app::DataFolder(), app::TempDataFolder()})
        ::mkdir(folder.c_str(), 0755);          // an existing folder is not an error
    m_dataFolder = projectFolderFor(form.name); // made by the first save

    m_openDialog.fileName = form.name;
    UpdateCaption(form.name);
    m_collage.observer().newCollageCreated(keysOf(form));
}

bool ProjectSession::CanvasSizeCommand()
{
    app::LogAction("CanvasSize");
    document::markModified(m_collage); // also when the dialog is cancelled
    CanvasSizeForm form = openCanvasSizeForm(m_collage);
    if (!m_prompter.editCanvasSize(form) || canvasSizeProblem(form))
        return false;
    // canvasSizeProblem has already passed, so both texts are taken to hold whole numbers.
    ApplyCanvasSize(m_collage, *wholeNumber(form.widthText), *wholeNumber(form.heightText));
    UpdateCaption(m_collagePath);
    // Objects on screen are marked for refresh only when the collage has any.
    if (m_collage.NumObjects > 0)
        MarkToRefreshAllOnScreenObjects(m_collage,
                                        shownViewport(m_collage, m_collage.observer().viewState()));
    m_collage.observer().canvasResized();
    return true;
}

} // namespace quiltara::document
