/*
 * Connects the three rotate actions and the pop-up's Properties item to handlers that act only
 * when the selected object is a photo. The dialogs are reached through the chooseAngle and
 * showProperties function members, which the constructor sets to the real dialogs, so the handlers
 * work the same whichever functions are stored.
 */
#include "app/pipeline_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "base/action_log.h"
#include "canvas/collage_view.h"
#include "dialogs/pipeline/object_properties_window.h"
#include "dialogs/pipeline/rotate_photo_dialog.h"
#include "pipeline/render_pass.h"
#include "pipeline/rotate_photo.h"
#include "pipeline/texts.h"
#include "ui/command_boundary.h"

namespace quiltara::app {

PipelineCommands::PipelineCommands(TfrmMain& window)
    : chooseAngle(&pipeline::RotatePhotoDialog::chooseAngle),
      showProperties(&pipeline::ObjectPropertiesWindow::showFor), m_window(window)
{
    MainCommands& c = window.commands();
    for (QAction* rotate : {c.menuRotation, c.photoMenuRotate, c.ToolButtonRotate})
        wireCommand(rotate, this, [this] { RotateClick(); });
    wireCommand(c.photoMenuProperties, this, [this] { PropertiesClick(); });
}

PipelineCommands::~PipelineCommands() = default;

pipeline::PipelineHost& PipelineCommands::host()
{
    return m_window.pipelineHost();
}

int PipelineCommands::selectedPhoto() const
{
    const document::Collage& collage = m_window.collage();
    const int slot = collage.SelIndex;
    // Returns -1 for an empty slot or a text object.
    if (!collage.isLive(slot) || collage.object(slot).IsText)
        return -1;
    return slot;
}

void PipelineCommands::RotateClick()
{
    LogAction("RotatePhotoClick");
    const int slot = selectedPhoto();
    if (slot < 0)
        return;
    document::Collage& collage = m_window.collage();
    // The dialog starts from the photo's current angle.
    const std::optional<int> angle = chooseAngle(&m_window, collage.object(slot).RotationAngle);
    if (angle) {
        {
            // The busy cursor ends before the menu update and repaint.
            BusyCursor busy; // also when the rotation fails
            pipeline::applyRotationAngle(collage, slot, *angle, host());
        }
        m_window.UpdatePhotoMenu();
        m_window.scrollBoxCollage()->paintBox()->update();
    }
    // Reached after Cancel too, so the rotated status shows even when nothing turned.
    host().showStatus(pipeline::texts::kPhotoRotatedStatus);
}

void PipelineCommands::PropertiesClick()
{
    const int slot = selectedPhoto();
    if (slot >= 0)
        showProperties(&m_window, m_window.collage().object(slot));
}

} // namespace quiltara::app
