#pragma once

#include <string>

namespace quiltara::document {

struct CanvasSizeForm;
struct NewCollageForm;

enum class Reply { Yes, No, Cancel };

// Where a file dialog starts: its folder and the file name it offers.
struct FileDialogState {
    std::string folder;
    std::string fileName;
};

// What the project commands ask the person and show in the middle of an
// operation: their questions, the file dialogs, the two size dialogs, the
// error boxes and the status text. The window implements it with the
// prompter; tests script it. What the commands change on screen goes to the
// collage's observer. The defaults answer no and show nothing, which is what
// headless tools want.
class ProjectPrompter {
public:
    virtual ~ProjectPrompter() = default;

    // A confirmation with Yes, No and Cancel (the save question).
    virtual Reply askYesNoCancel(const std::string& text) { return Reply::Cancel; }
    // A warning with Yes and No (the overwrite question); true for Yes.
    virtual bool askWarningYesNo(const std::string& text) { return false; }
    // The save dialog ("Save Photo Collage") and the open dialog ("Open
    // Collage"), filter "Collage File (*.CLG)|*.CLG"; the chosen path, or
    // empty when cancelled.
    virtual std::string chooseSaveFile(const FileDialogState& dialog) { return {}; }
    virtual std::string chooseOpenFile(const FileDialogState& dialog) { return {}; }
    // The New Collage dialog, modal, editing the form; true when it was left
    // with OK (its checks have passed then).
    virtual bool editNewCollage(NewCollageForm& form) { return false; }
    // The Canvas Size dialog; true when it was left with OK.
    virtual bool editCanvasSize(CanvasSizeForm& form) { return false; }

    // An error box.
    virtual void showError(const std::string& text) {}
    // The status bar's last panel.
    virtual void showStatus(const std::string& text) {}
};

} // namespace quiltara::document
