/*
 * Edits the drop shadow, halo or solid border of the selected photo through a settings dialog and
 * applies the result through the pipeline. The constructor sets the three chooser functions and
 * points each menu and tool-button action at one of the three handlers. Each handler logs, checks
 * the selection, asks its chooser with the photo's current form, and passes the apply step to
 * finish. finish runs the step at the command boundary, then updates the Photo menu and repaints.
 * The halo and border handlers read their dialog's custom colours from the settings file and write
 * them back inside the applied step.
 */
#include "app/shadow_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "base/action_log.h"
#include "base/settings_file.h"
#include "canvas/collage_view.h"
#include "dialogs/pipeline/halo_settings_dialog.h"
#include "dialogs/pipeline/shadow_settings_dialog.h"
#include "dialogs/pipeline/solid_border_dialog.h"
#include "pipeline/effect_commands.h"
#include "pipeline/render_pass.h"
#include "ui/command_boundary.h"

namespace quiltara::app {

namespace {

using namespace pipeline::effect_forms;

// The sections of collage.cfg that keep each dialog's custom colours.
constexpr const char* kHaloColoursSection = "Halo Dialog Box";
constexpr const char* kBorderColoursSection = "BorderWindow";

} // namespace

// chooseBorder adapts the dialog's result to its own signature: it copies colourDialogUsed into
// the out-parameter and returns only the form.
ShadowCommands::ShadowCommands(TfrmMain& window, pipeline::PipelineHost& host)
    : chooseShadow(&pipeline::ShadowSettingsDialog::choose),
      chooseHalo(&pipeline::HaloSettingsDialog::choose),
      chooseBorder(
          [](QWidget* parent, const BorderForm& form, int maxWidth, CustomColours& custom, bool& used) {
              const auto choice = pipeline::SolidBorderDialog::choose(parent, form, maxWidth, custom);
              used = choice.colourDialogUsed;
              return choice.form;
          }),
      m_window(window), m_host(host)
{
    MainCommands& c = window.commands();
    for (QAction* shadow : {c.menuDropShadow, c.photoMenuDropShadow, c.ToolButtonShadow})
        wireCommand(shadow, this, [this] { DropShadowClick(); });
    wireCommand(c.photoMenuHalo, this, [this] { HaloClick(); });
    for (QAction* border : {c.menuBorder, c.photoMenuSolidFrame})
        wireCommand(border, this, [this] { BorderClick(); });
}

int ShadowCommands::selectedPhoto() const
{
    const document::Collage& collage = m_window.collage();
    const int slot = collage.SelIndex;
    // A dead slot, such as no selection, and a text object both give -1, so none of the handlers
    // acts on text.
    if (!collage.isLive(slot) || collage.object(slot).IsText)
        return -1;
    return slot;
}

template <class Apply>
void ShadowCommands::finish(const char* operation, const char* failure, const Apply& apply)
{
    // The menu update and repaint below run once runCommand returns.
    runCommand(&m_window, operation, QString::fromUtf8(failure), apply);
    m_window.UpdatePhotoMenu();
    m_window.scrollBoxCollage()->paintBox()->update();
}

void ShadowCommands::DropShadowClick()
{
    LogAction("menuDropShadowClick");
    const int slot = selectedPhoto();
    if (slot < 0)
        return;
    document::Collage& collage = m_window.collage();
    const std::optional<ShadowForm> form = chooseShadow(&m_window, shadowFormOf(collage.object(slot)));
    // Cancel returns before finish, so nothing is applied or repainted.
    if (!form)
        return;
    finish("menuDropShadowClick", "Error applying drop shadow",
           [&] { pipeline::applyShadowSettings(collage, slot, *form, m_host); });
}

void ShadowCommands::HaloClick()
{
    LogAction("menuHaloClick");
    const int slot = selectedPhoto();
    if (slot < 0)
        return;
    document::Collage& collage = m_window.collage();
    const std::string settings = m_window.settingsPath();
    // The dialog edits this copy in place; the copy is written back only after OK, inside the
    // command, so Cancel drops any colour edits.
    CustomColours custom = ReadCustomColours(settings, kHaloColoursSection);
    const std::optional<HaloForm> form = chooseHalo(&m_window, haloFormOf(collage.object(slot)), custom);
    if (!form)
        return;
    finish("menuHaloClick", "Error applying halo", [&] {
        WriteCustomColours(settings, kHaloColoursSection, custom);
        pipeline::applyHaloSettings(collage, slot, *form, m_host);
    });
}

void ShadowCommands::BorderClick()
{
    LogAction("menuBorderClick");
    const int slot = selectedPhoto();
    document::Collage& collage = m_window.collage();
    // A masked photo's edge is the mask's: it takes no border.
    if (slot < 0 || collage.object(slot).Masked)
        return;
    document::ScreenObject& o = collage.object(slot);
    const std::string settings = m_window.settingsPath();
    CustomColours custom = ReadCustomColours(settings, kBorderColoursSection);
    bool colourDialogUsed = false;
    const std::optional<BorderForm> form =
        chooseBorder(&m_window, borderFormOf(o), maxBorderWidth(o), custom, colourDialogUsed);
    // Unlike shadow and halo, finish also runs on Cancel. Colours are saved only if the colour
    // dialog was opened, and Cancel renders the marked photos and requests a full repaint instead
    // of applying a form.
    finish("menuBorderClick", "Error applying photo border", [&] {
        if (colourDialogUsed)
            WriteCustomColours(settings, kBorderColoursSection, custom);
        if (form) {
            pipeline::applyBorderSettings(collage, slot, *form, m_host);
        } else {
            pipeline::RenderAllMarkedPhotos(collage, m_host);
            m_window.scrollBoxCollage()->requestFullRepaint();
        }
    });
}

} // namespace quiltara::app
