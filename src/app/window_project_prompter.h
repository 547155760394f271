#pragma once

#include "document/project_prompter.h"

namespace quiltara::app {

class TfrmMain;

// The main window's side of the project commands' questions and boxes: the
// questions and file dialogs go through the prompter, the two size dialogs
// are the document's own, the status text is the status bar's.
class WindowProjectPrompter final : public document::ProjectPrompter {
public:
    explicit WindowProjectPrompter(TfrmMain& window);

    document::Reply askYesNoCancel(const std::string& text) override;
    bool askWarningYesNo(const std::string& text) override;
    std::string chooseSaveFile(const document::FileDialogState& dialog) override;
    std::string chooseOpenFile(const document::FileDialogState& dialog) override;
    bool editNewCollage(document::NewCollageForm& form) override;
    bool editCanvasSize(document::CanvasSizeForm& form) override;

    void showError(const std::string& text) override;
    void showStatus(const std::string& text) override;

private:
    TfrmMain& m_window;
};

} // namespace quiltara::app
