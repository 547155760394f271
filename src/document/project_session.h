#pragma once

#include "document/collage.h"
#include "document/collage_caption.h"
#include "document/new_collage.h"
#include "document/project_prompter.h"
#include "document/reload_images.h"

#include <string>
#include <vector>

namespace quiltara::document {

// The open project: the collage, where it is stored, and the commands that
// create, save and open it. The main window owns one for the whole run and
// calls these commands from its menu and tool-bar handlers. What the
// commands ask or show in a box goes through the ProjectPrompter, what they
// change on screen to the collage's observer.
class ProjectSession {
public:
    ProjectSession(Collage& collage, ProjectPrompter& prompter, PhotoReloader& reloader);

    Collage& collage() { return m_collage; }

    // CollagePath: the .CLG file the collage was opened from or last saved
    // to; for a collage never saved, its name.
    const std::string& collagePath() const { return m_collagePath; }
    void setCollagePath(std::string path) { m_collagePath = std::move(path); }
    // DataFolder: the project's data folder below WorkspaceRoot/data.
    const std::string& dataFolder() const { return m_dataFolder; }
    void setDataFolder(std::string folder) { m_dataFolder = std::move(folder); }

    FileDialogState& openDialog() { return m_openDialog; }
    FileDialogState& saveDialog() { return m_saveDialog; }
    // The choices the next New Collage dialog starts from.
    NewCollageChoices& newCollageChoices() { return m_choices; }
    ReloadOptions& reloadOptions() { return m_reloadOptions; }

    // The cancel mark: the last save question was cancelled (or the save
    // it asked for did not happen).
    bool saveQuestionCancelled() const { return m_cancelled; }
    // Set while ReloadImages runs (the collage's reloading mark); the
    // window's timer starts no full redraw meanwhile.
    bool reloading() const { return m_collage.Rendering; }

    // Save ("&Save Collage" and the Save button): to CollagePath when that
    // is an existing file that is not a template, else Save As. When copies
    // of live photos have gone from the data folder it says which and offers
    // Save As instead. True when the collage was written.
    bool SaveCommand();
    // Save As ("Save Collage As .."). Copies of live photos that have gone
    // from the data folder are made again from the files the photos were
    // added from; for those whose files are gone too it asks before saving.
    // True when the collage was written.
    bool SaveAsCommand();
    // Asks whether to save a modified collage. True when it was not modified
    // or has been saved; false when the user declined (No) or cancelled,
    // and then saveQuestionCancelled() tells which.
    bool SaveIfModified();

    // Open ("&Open Collage  .." and the Open button).
    bool OpenCommand();
    // Checks and repairs, reads and shows a collage file (the command line,
    // the Welcome dialog and Open use it). Every photo that was not found is
    // listed in one box at the end, which also tells where the file was kept
    // before a repair. False when it was refused or the save question was
    // cancelled; the current collage is untouched then, and so is the file.
    bool OpenCollageFile(const std::string& path);
    // With an empty path ("&New", the New button, "Create New Collage"): the
    // New Collage dialog; false when it was cancelled. With a path: reads
    // the file into the document (OpenCollageFile's part after the check).
    bool NewCollage(const std::string& path = {});
    // What OK in the New Collage dialog does once its checks have passed:
    // replaces the document by an empty collage of the form's size and
    // name, and prepares the workspace folders.
    void createNewCollage(const NewCollageForm& form);

    // "Modify &Canvas Size ..". True when a new size was taken.
    bool CanvasSizeCommand();

    // DisplayCollage(isNew) and UpdateCaption(path).
    void DisplayCollage(bool isNew);
    void UpdateCaption(const std::string& path);

private:
    bool saveTo(const std::string& path);
    // When copies of live photos are gone, tells which and asks whether to
    // save with Save As (the answer in m_askedForSaveAs); false when none
    // are gone and nothing was asked.
    bool askSaveAsForMissingCopies();
    bool newCollageFromDialog();
    bool readIntoDocument(const std::string& path);
    void enableCollageCommands();
    void saved();

    Collage& m_collage;
    ProjectPrompter& m_prompter;
    PhotoReloader& m_reloader;
    std::string m_collagePath;
    std::string m_dataFolder;
    FileDialogState m_openDialog;
    FileDialogState m_saveDialog;
    NewCollageChoices m_choices;
    ReloadOptions m_reloadOptions;
    bool m_cancelled = false;
    bool m_creationFailed = false;
    bool m_askedForSaveAs = false;
    // The photos the open under way did not find, shown in one box at its end.
    std::vector<MissingPhoto> m_missingPhotos;
};

// True when an upper-cased path contains "TEMPLATE": a collage template,
// which the save commands never overwrite.
bool isTemplatePath(std::string_view path);

// The project folder a name stands for: WorkspaceRoot/data/ + name, or empty
// when the name is not one plain folder name (or is "temp").
std::string projectFolderFor(std::string_view name);

} // namespace quiltara::document
