/*
 * Connects the window's text commands to handlers that share one text dialog and one TextSettings
 * value, m_settings. Adding starts from the settings already held, while editing and duplicating
 * first load them from the selected text object. openDialog then runs the dialog modally with the
 * window's timers stopped. The dialog's OK calls btnOKClick while the dialog is still running,
 * which applies m_settings to the collage, re-renders, and stores the font as the new default.
 * m_editing must be set before openDialog, since both the free-slot check and btnOKClick read it
 * to choose between editing a slot and adding one.
 */
#include "app/text_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "base/action_log.h"
#include "base/ini_file.h"
#include "canvas/collage_view.h"
#include "compose/text_object.h"
#include "dialogs/canvas/text_dialog.h"
#include "document/document_error.h"
#include "document/texts.h"
#include "pipeline/render_pass.h"
#include "ui/command_boundary.h"
#include "ui/command_steps.h"
#include "ui/dialog_support.h"

#include <QTimer>

namespace quiltara::app {

namespace {

// Failure texts handed to runCommand, which shows them when a command body fails in a way it did
// not report itself.
constexpr const char* kOkFailed = "btnTextClick() failed";
constexpr const char* kPasteFailed = "Error pasting text";
constexpr const char* kCopyFontFailed = "Error copying font attributes";

} // namespace

// Copies the stored Font defaults field by field into a fresh TextSettings, so fields TextDefaults
// does not carry keep their default-constructed values.
document::TextSettings textSettingsFromDefaults(const TextDefaults& d)
{
    document::TextSettings s;
    s.TextLine = d.textLine;
    s.TextFontName = d.name;
    // The stored size goes through clampedTextSize first, so a size read from the settings file is
    // not handed on unchecked.
    s.TextSize = document::clampedTextSize(d.size);
    s.TextBold = d.bold;
    s.TextItalic = d.italic;
    s.TextUnderline = d.underline;
    s.TextOutline = d.textOutline;
    s.TextBackground = d.textBackground;
    s.TextAntiAlias = d.antiAlias;
    s.TextHalo = d.halo;
    s.TextTransparent = d.transparent;
    s.TextRotationAngle = d.rotationAngle;
    s.TextAlignment = d.paragraphAlignment;
    s.TextDropShadow = d.dropShadow;
    s.TextColor = d.textColor;
    s.TextOutlineColor = d.outlineColor;
    s.TextHaloColor = d.haloColor;
    s.TextGradientStartColor = d.gradientStartColor;
    s.TextGradientEndColor = d.gradientEndColor;
    s.TextBgColor = d.bgColor;
    return s;
}

// m_settings is declared before m_dialog, so it is already filled from the window's font defaults
// when the dialog is constructed from it below.
TextCommands::TextCommands(TfrmMain& window, pipeline::PipelineHost& host,
                           const std::vector<std::string>& textTextures)
    : QObject(&window), m_window(window), m_host(host), m_textTextures(textTextures),
      m_settings(textSettingsFromDefaults(window.settings().font))
{
    // The one dialog for the whole run: every add, edit and duplicate reuses it with the same
    // m_settings and texture list.
    m_dialog =
        std::make_unique<canvas::TfrmText>(&m_window, m_settings, m_textTextures, m_window.settingsPath());
    // OK puts the text on the collage; the dialog closes once that worked.
    connect(m_dialog.get(), &canvas::TfrmText::okClicked, this, [this] {
        // btnOKClick returns false only on a failure or refusal, and the dialog then stays open so
        // the user can change the input and press OK again.
        if (btnOKClick())
            m_dialog->closeWithOk();
    });
    // Default modal runner; its result is not used, because OK is handled through okClicked while
    // exec is still running.
    runDialog = [](canvas::TfrmText& dialog) { return dialog.exec(); };

    MainCommands& c = m_window.commands();
    // The tool button, the tool panel's text action and the Edit menu item disable the photo
    // commands and centre the dialog. The collage menu item only centres it, and menuAddText does
    // neither.
    for (QAction* add : {c.ToolButtonText, c.sbTextAction, c.menuEditText})
        wireCommand(add, this, [this] { addTextClick(true, true); });
    wireCommand(c.collageMenuText, this, [this] { addTextClick(false, true); });
    wireCommand(c.menuAddText, this, [this] { addTextClick(false, false); });
    wireCommand(c.menuPhotoEditText, this, [this] { menuPhotoEditTextClick(); });
    for (QAction* duplicate : {c.menuDuplicateText, c.DuplicateText1})
        wireCommand(duplicate, this, [this] { menuDuplicateTextClick(); });
    for (QAction* copy : {c.menuCopyTextSettings, c.menuCopyTextAttributes})
        wireCommand(copy, this, [this] { menuCopyTextSettingsClick(); });
    for (QAction* paste : {c.menuPasteTextSettings, c.menuPasteTextAttributes})
        wireCommand(paste, this, [this] { menuPasteTextSettingsClick(); });
    wireCommand(c.menuCopyFontToAllText, this, [this] { menuCopyFontToAllTextClick(); });
}

TextCommands::~TextCommands() = default;

// Each handler that acts on an existing text object returns early on -1, which covers no
// selection, a dead slot and a selected photo.
int TextCommands::selectedText() const
{
    const document::Collage& collage = m_window.collage();
    const int slot = collage.SelIndex;
    return collage.isLive(slot) && collage.object(slot).IsText ? slot : -1;
}

void TextCommands::openDialog(bool centred)
{
    // Only adding needs a free slot; an edit rewrites the slot it already has, so a full collage
    // does not block it.
    if (!m_editing && !compose::hasFreeSlot(m_window.collage())) {
        prompter().message(&m_window, BoxKind::Error, QString::fromUtf8(document::kCollageFullMessage));
        return;
    }
    // No repaint and no window-growth handling while the dialog is open.
    m_window.DrawTimer()->stop();
    m_window.Timer1()->stop();
    // Without centring, the dialog opens wherever it was last placed.
    if (centred) {
        // Laid out first: before its first showing the dialog has no size of its own.
        m_dialog->adjustSize();
        document::centreOnScreen(m_dialog.get());
    }
    runDialog(*m_dialog);
    // The last text entered is kept for the next run, OK or not.
    m_window.settings().font.textLine = m_settings.TextLine;
    m_window.DrawTimer()->start();
    m_window.Timer1()->start();
}

// m_editing is cleared so btnOKClick adds a new object. When photo commands are disabled, the
// collage is marked modified after the dialog even if it was cancelled.
void TextCommands::addTextClick(bool disablePhotoCommands, bool centred)
{
    LogAction("AddTextClick");
    if (disablePhotoCommands)
        m_window.EnablePhotoCommands(false);
    m_editing = false;
    openDialog(centred);
    if (disablePhotoCommands)
        document::markModified(m_window.collage());
}

void TextCommands::menuPhotoEditTextClick()
{
    const int slot = selectedText();
    if (slot < 0)
        return;
    LogAction("menuPhotoEditTextClick");
    // Held true only while the dialog runs: it skips the free-slot check and makes OK rewrite the
    // selected slot. It is cleared afterwards so a later add is not treated as an edit.
    m_editing = true;
    document::ScreenObject& o = m_window.collage().object(slot);
    o.BlurStream.reset();
    // The dialog opens on the object's current settings instead of the last ones used.
    m_settings = document::textSettingsOf(o);
    openDialog(true);
    m_editing = false;
}

void TextCommands::menuDuplicateTextClick()
{
    const int slot = selectedText();
    if (slot < 0)
        return;
    LogAction("menuDuplicateTextClick");
    // Settings come from the selected object, but m_editing stays false, so OK adds a new object
    // with the same look; a full collage is refused in openDialog.
    m_settings = document::textSettingsOf(m_window.collage().object(slot));
    m_editing = false;
    openDialog(true);
}

bool TextCommands::btnOKClick()
{
    LogAction("btnTextClick");
    document::Collage& collage = m_window.collage();
    // The selection is looked up again at OK time. If an edit's object is no longer a live text
    // object, the method returns true and the dialog closes with nothing changed.
    const int editedSlot = m_editing ? selectedText() : -1;
    if (m_editing && editedSlot < 0)
        return true; // the object went away: nothing to edit
    // The memo text is the only value this method copies from the dialog into m_settings.
    m_settings.TextLine = m_dialog->textOfMemo();
    int slot = -1;
    bool refused = false;
    // The text window's OK is one step, named as the item that opened it.
    CommandScope command(m_editing ? texts::kStepEditText : texts::kStepAddText);
    // A DocumentError is caught inside the body, so runCommand still reports success. For example,
    // a refusal gives done true and refused true, and the method returns false so the dialog stays
    // open.
    const bool done = runCommand(&m_window, "btnTextClick", QString::fromUtf8(kOkFailed), [&] {
        try {
            // editedSlot -1 asks ApplyTextSettings to add an object; any other value rewrites that
            // slot. Either way it returns the slot used.
            slot = compose::ApplyTextSettings(collage, pipeline::renderViewport(collage, m_host), editedSlot,
                                              m_settings, m_textTextures);
        }
        catch (const document::DocumentError& e) {
            // A refusal (full collage, face name, block size) with its reason.
            LogError(e, "btnTextClick");
            prompter().message(&m_window, BoxKind::Error, QString::fromUtf8(e.what()));
            refused = true;
            return;
        }
        // Only a new object gets a menu entry; an edited one keeps the entry it has.
        if (editedSlot < 0)
            m_window.AddObjectMenuEntry(QString::fromStdString(document::ObjectCaption(collage.object(slot))),
                                        slot);
        afterChange();
        // Runs only after a successful apply, so refused settings never become the stored
        // defaults.
        writeFontKeys();
    });
    // Runs whether the command succeeded or not, rebuilding the object menu around the current
    // selection.
    m_window.RefreshObjectMenu(collage.SelIndex);
    return done && !refused;
}

// Shared last step of OK, paste and copy-font-to-all: clears the photo menu's drop-shadow check,
// renders the marked photos, updates the photo menu and repaints the whole collage.
void TextCommands::afterChange()
{
    m_window.commands().photoMenuDropShadow->setChecked(false);
    pipeline::RenderAllMarkedPhotos(m_window.collage(), m_host);
    m_window.UpdatePhotoMenu();
    m_window.scrollBoxCollage()->requestFullRepaint();
}

void TextCommands::writeFontKeys() const
{
    // The in-memory defaults are updated first, then the Font section of the settings file is
    // rewritten and saved. Both happen on every successful OK.
    TextDefaults& font = m_window.settings().font;
    const document::TextSettings& s = m_settings;
    font.size = s.TextSize;
    font.name = s.TextFontName;
    font.bold = s.TextBold;
    font.italic = s.TextItalic;
    font.underline = s.TextUnderline;
    font.textOutline = s.TextOutline;
    font.textBackground = s.TextBackground;
    font.antiAlias = s.TextAntiAlias;
    font.halo = s.TextHalo;
    font.transparent = s.TextTransparent;
    font.rotationAngle = s.TextRotationAngle;
    font.paragraphAlignment = s.TextAlignment;
    font.dropShadow = s.TextDropShadow;
    font.textColor = s.TextColor;
    font.outlineColor = s.TextOutlineColor;
    font.haloColor = s.TextHaloColor;
    font.bgColor = s.TextBgColor;
    font.textLine = s.TextLine;

    // The file is opened fresh for each write and saved at the end; colours are stored as their
    // integer values.
    IniFile ini(m_window.settingsPath());
    constexpr std::string_view f = "Font";
    ini.writeInteger(f, "Size", s.TextSize);
    ini.writeString(f, "Name", s.TextFontName);
    ini.writeBool(f, "Bold", s.TextBold);
    ini.writeBool(f, "Italic", s.TextItalic);
    ini.writeBool(f, "Underline", s.TextUnderline);
    ini.writeBool(f, "TextOutline", s.TextOutline);
    ini.writeBool(f, "TextBackground", s.TextBackground);
    ini.writeBool(f, "EnableTexture", s.TextEnableTexture);
    ini.writeBool(f, "Border", s.TextBorder);
    ini.writeBool(f, "AntiAlias", s.TextAntiAlias);
    ini.writeBool(f, "Halo", s.TextHalo);
    ini.writeBool(f, "Border", s.TextBorder);
    ini.writeBool(f, "Transparent", s.TextTransparent);
    ini.writeBool(f, "DropShadow", s.TextDropShadow);
    ini.writeInteger(f, "TextColor", static_cast<int>(s.TextColor));
    ini.writeInteger(f, "Border Width", s.TextBorderWidth);
    ini.writeInteger(f, "OutlineColor", static_cast<int>(s.TextOutlineColor));
    ini.writeInteger(f, "HaloColor", static_cast<int>(s.TextHaloColor));
    ini.writeInteger(f, "BgColor", static_cast<int>(s.TextBgColor));
    ini.writeInteger(f, "BgOutlineColor", static_cast<int>(s.TextBgOutlineColor));
    ini.writeInteger(f, "RotationAngle", s.TextRotationAngle);
    ini.writeInteger(f, "Alignment Paragraph", s.TextAlignment);
    ini.save();
}

void TextCommands::menuCopyTextSettingsClick()
{
    const int slot = selectedText();
    if (slot < 0)
        return;
    LogAction("menuCopyTextSettingsClick");
    // The attributes are kept in m_clipboard, and the window flag turns on both paste items.
    // Nothing in this class turns them off again.
    m_clipboard = document::copyTextAttributes(m_window.collage().object(slot));
    m_window.TextAttributesCopied = true;
    MainCommands& c = m_window.commands();
    setCommandEnabled(c.menuPasteTextSettings, true);
    setCommandEnabled(c.menuPasteTextAttributes, true);
}

void TextCommands::menuPasteTextSettingsClick()
{
    const int slot = selectedText();
    // Paste needs both a selected text object and attributes copied earlier.
    if (slot < 0 || !m_window.TextAttributesCopied)
        return;
    LogAction("menuPasteTextSettingsClick");
    // A failure is reported by runCommand with kPasteFailed; afterChange then does not run.
    runCommand(&m_window, "menuPasteTextSettingsClick", QString::fromUtf8(kPasteFailed), [&] {
        document::Collage& collage = m_window.collage();
        compose::PasteTextAttributes(collage, pipeline::renderViewport(collage, m_host), slot, m_clipboard,
                                     m_textTextures);
        afterChange();
    });
}

void TextCommands::menuCopyFontToAllTextClick()
{
    const int slot = selectedText();
    if (slot < 0)
        return;
    LogAction("menuCopyFontToAllTextClick");
    runCommand(&m_window, "menuCopyFontToAllTextClick", QString::fromUtf8(kCopyFontFailed), [&] {
        document::Collage& collage = m_window.collage();
        // The selected object is the source whose font attributes are copied to the other text
        // objects.
        compose::CopyFontAttributesToAll(collage, pipeline::renderViewport(collage, m_host), slot,
                                         m_textTextures);
        afterChange();
    });
}

} // namespace quiltara::app
