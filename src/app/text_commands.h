#pragma once

#include "base/settings_file.h"
#include "document/text_settings.h"
#include "pipeline/pipeline_host.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quiltara::canvas {
class TfrmText;
}

namespace quiltara::app {

class TfrmMain;

// Text objects in the main window: "Add Text" (tool button, tool panel,
// menus, pop-up), "&Edit Text ..", "Duplicate Text", copying and pasting
// text attributes and the font to all text objects, through the "Text Edit
// Box" dialog, which is made once and kept for the run. Holds the text
// settings new text objects start from (from the Font section of
// collage.cfg). Made beside the window before it is shown, destroyed before
// it.
class TextCommands final : public QObject {
    Q_OBJECT

public:
    TextCommands(TfrmMain& window, pipeline::PipelineHost& host,
                 const std::vector<std::string>& textTextures);
    ~TextCommands() override;

    document::TextSettings& TextSettings() { return m_settings; }
    canvas::TfrmText* dialog() const { return m_dialog.get(); }
    bool EditingText() const { return m_editing; }

    // The handlers, as the menus and buttons call them.
    void addTextClick(bool disablePhotoCommands, bool centred);
    void menuPhotoEditTextClick();
    void menuDuplicateTextClick();
    void menuCopyTextSettingsClick();
    void menuPasteTextSettingsClick();
    void menuCopyFontToAllTextClick();

    // Runs the dialog modally (tests replace it: they answer through the
    // dialog's controls and call btnOKClick themselves).
    std::function<int(canvas::TfrmText&)> runDialog;

    // OK of the dialog; false when it failed (reported).
    bool btnOKClick();

private:
    // The selected object when it is a live text object, else -1.
    int selectedText() const;
    void openDialog(bool centred);
    void afterChange();
    void writeFontKeys() const;

    TfrmMain& m_window;
    pipeline::PipelineHost& m_host;
    const std::vector<std::string>& m_textTextures;
    document::TextSettings m_settings;
    document::TextAttributeClipboard m_clipboard{};
    bool m_editing = false;
    std::unique_ptr<canvas::TfrmText> m_dialog;
};

// The settings new text objects start from, from the Font section's keys
// (fields without a key start at 0).
document::TextSettings textSettingsFromDefaults(const TextDefaults& defaults);

} // namespace quiltara::app
