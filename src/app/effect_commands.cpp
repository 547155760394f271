/*
 * Wires the main window's mask, colour, grayscale, negative and transparency actions to the
 * pipeline. Every handler goes through onSelectedPhoto, which logs the action, picks the selected
 * photo and runs a body inside runCommand. A body returns true only when it changed the photo, and
 * only then are marked photos rendered and the canvas repainted. Dialogs are reached through
 * replaceable function members, and the window is this object's QObject parent.
 */
#include "app/effect_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "base/action_log.h"
#include "base/folders.h"
#include "dialogs/pipeline/custom_mask_dialog.h"
#include "dialogs/pipeline/transparency_dialog.h"
#include "imaging/pixel_format.h"
#include "pipeline/auto_size_mask.h"
#include "pipeline/colour_settings.h"
#include "pipeline/render_pass.h"
#include "ui/command_boundary.h"
#include "ui/prompter.h"

#include <QFileInfo>

namespace quiltara::app {

EffectCommands::EffectCommands(TfrmMain& window, pipeline::PipelineHost& host)
    : QObject(&window), editCustomMask(&pipeline::CustomMaskDialog::edit),
      chooseBrightnessContrast(&pipeline::BrightnessContrastDialog::choose),
      chooseColorize(&pipeline::ColorizeDialog::choose),
      chooseTransparency(&pipeline::TransparencyDialog::choose), m_window(window), m_host(host)
{
    MainCommands& c = window.commands();
    for (QAction* mask : {c.menuSelectMask, c.photoMenuMaskFromDisk, c.ToolButtonMask})
        wireCommand(mask, this, [this] { SelectMaskClick(); });
    for (QAction* custom : {c.menuCustomMask, c.photoMenuCustomMask})
        wireCommand(custom, this, [this] { CustomMaskClick(); });
    for (QAction* clear : {c.menuClearMask, c.photoMenuClearMask})
        wireCommand(clear, this, [this] { ClearMaskClick(); });
    for (QAction* brightness : {c.menuBrightnessContrast, c.photoMenuBrightness, c.ToolButtonBrightness})
        wireCommand(brightness, this, [this] { BrightnessContrastClick(); });
    for (QAction* colorize : {c.menuColorize, c.photoMenuColorize, c.ToolButtonColorize})
        wireCommand(colorize, this, [this] { ColorizeClick(); });
    for (QAction* grayscale : {c.menuGrayscale, c.photoMenuGrayscale, c.ToolButtonGrayscale})
        wireCommand(grayscale, this, [this] { GrayscaleClick(); });
    for (QAction* negative : {c.menuNegative, c.photoMenuNegative})
        wireCommand(negative, this, [this] { NegativeClick(); });
    // Transparency has only the photo-menu entry, with no main-menu item or tool button.
    wireCommand(c.photoMenuTransparency, this, [this] { TransparencyClick(); });
}

// transparentToo lets grayscale and transparency reach a transparent photo; every other effect
// gets -1 for it, as for a dead slot or a text object.
int EffectCommands::selectedPhoto(bool transparentToo) const
{
    const document::Collage& collage = m_window.collage();
    const int slot = collage.SelIndex;
    if (!collage.isLive(slot))
        return -1;
    const document::SCREENOBJECT& o = collage.object(slot);
    if (o.IsText || (o.Transparent && !transparentToo))
        return -1;
    return slot;
}

// Gives an empty bitmap when the object has no preview stream or the stream holds no picture; the
// colour dialogs get whatever comes back.
imaging::Bitmap EffectCommands::previewOf(int slot) const
{
    imaging::Bitmap preview;
    const document::ScreenObject& o = m_window.collage().object(slot);
    if (o.PreviewStream && o.PreviewStream->hasPicture())
        o.PreviewStream->loadInto(preview, 4);
    return preview;
}

void EffectCommands::renderAndRepaint()
{
    document::Collage& collage = m_window.collage();
    // Rendering is skipped on an empty collage, but the photo menu and the canvas are still
    // refreshed.
    if (collage.NumObjects > 0)
        pipeline::RenderAllMarkedPhotos(collage, m_host);
    m_window.UpdatePhotoMenu();
    m_window.requestCanvasRepaint();
}

template <typename Body>
void EffectCommands::onSelectedPhoto(const char* operation, bool transparentToo, Body&& body)
{
    LogAction(operation);
    const int slot = selectedPhoto(transparentToo);
    if (slot < 0)
        return;
    // The failure text is built from the operation name, so "NegativeClick" gives "NegativeClick()
    // failed".
    const QString failure = QString::fromUtf8(operation) + QStringLiteral("() failed");
    runCommand(&m_window, operation, failure, [&] {
        // A body returning false, as after a cancelled dialog, leaves the photos unrendered and
        // the canvas as it was.
        if (body(slot))
            renderAndRepaint();
    });
}

void EffectCommands::SelectMaskClick()
{
    onSelectedPhoto("SelectMaskClick", false, [this](int slot) {
        // The dialog opens in the MASKS folder the first time, on the
        // photo's mask file when it has one there.
        std::string start =
            m_window.MaskDialogFolder.empty() ? programPath("MASKS") : m_window.MaskDialogFolder;
        if (!m_window.MaskDialogFileName.empty())
            start = joinPath(start, m_window.MaskDialogFileName);
        const QString chosen =
            prompter().pictureFileName(&m_window, QString::fromUtf8(texts::kSelectMaskTitle),
                                       QString::fromStdString(start), QString::fromUtf8(texts::kMaskFilter));
        if (chosen.isEmpty())
            return false;
        // The folder is remembered as soon as a file is chosen, even if applying the mask then
        // fails.
        m_window.MaskDialogFolder = QFileInfo(chosen).absolutePath().toStdString();
        // A false result from applyMaskFile is shown as the kMaskPathTooLong error, and the body
        // reports no change.
        if (!pipeline::applyMaskFile(m_window.collage(), slot, chosen.toStdString())) {
            prompter().message(&m_window, BoxKind::Error, QString::fromUtf8(texts::kMaskPathTooLong));
            return false;
        }
        // A masked photo has no border; a halo goes round its shape.
        setCommandEnabled(m_window.commands().menuBorder, false);
        setCommandEnabled(m_window.commands().photoMenuHalo, true);
        return true;
    });
}

void EffectCommands::CustomMaskClick()
{
    onSelectedPhoto("CustomMaskClick", false, [this](int slot) {
        document::ScreenObject& o = m_window.collage().object(slot);
        // A turned photo's mask is drawn on the photo before the turn.
        const document::ImageStream& stream =
            o.Rotated && o.RotatedPhotoStream && o.RotatedPhotoStream->hasPicture() ? o.RotatedPhotoStream
                                                                                    : o.ResizedPhotoStream;
        // Without a picture in the chosen stream there is nothing to draw a mask on, so the dialog
        // is not opened.
        if (!stream || !stream->hasPicture())
            return false;
        imaging::Bitmap photo;
        stream->loadInto(photo, 4);
        // The stored custom mask points are copied into a fixed array of kCustomMaskPointSlots
        // entries. Together with the shape, the edge, the point count and a preview size worked
        // out from the photo's width and height, they give the dialog its starting state.
        std::array<imaging::PolygonPoint, imaging::kCustomMaskPointSlots> stored{};
        for (int i = 0; i < imaging::kCustomMaskPointSlots; ++i)
            stored[i] = {o.CustomMaskPoints[i].X, o.CustomMaskPoints[i].Y};
        const imaging::Size preview = imaging::customMaskPreviewSize({photo.width(), photo.height()});
        const auto start = imaging::customMaskDialogStart(preview, o.CustomMaskShape, o.CustomMaskEdge,
                                                          o.CustomMaskPointCount, stored);
        const std::optional<pipeline::CustomMaskChoice> choice =
            editCustomMask(&m_window, photo.view(), start);
        if (!choice)
            return false;
        pipeline::applyCustomMask(m_window.collage(), slot, *choice, m_host);
        return true;
    });
}

void EffectCommands::ClearMaskClick()
{
    onSelectedPhoto("ClearMaskClick", false, [this](int slot) {
        pipeline::clearMask(m_window.collage(), slot, m_host);
        // Clearing a mask reverses SelectMaskClick's menu state: the border command comes back and
        // the halo command goes.
        setCommandEnabled(m_window.commands().menuBorder, true);
        setCommandEnabled(m_window.commands().photoMenuHalo, false);
        return true;
    });
}

void EffectCommands::BrightnessContrastClick()
{
    onSelectedPhoto("BrightnessContrastClick", false, [this](int slot) {
        document::ScreenObject& o = m_window.collage().object(slot);
        const auto choice =
            chooseBrightnessContrast(&m_window, previewOf(slot), pipeline::colorSettingsOf(o));
        // The collage counts as changed after either button.
        document::markModified(m_window.collage());
        if (choice)
            pipeline::setBrightnessContrast(m_window.collage(), slot, choice->brightness, choice->contrast,
                                            m_host);
        // The return value makes onSelectedPhoto render only after a confirmed choice.
        return choice.has_value();
    });
}

void EffectCommands::ColorizeClick()
{
    onSelectedPhoto("ColorizeClick", false, [this](int slot) {
        document::ScreenObject& o = m_window.collage().object(slot);
        const auto choice = chooseColorize(&m_window, previewOf(slot), pipeline::colorSettingsOf(o));
        if (!choice)
            return false;
        // The colorize flag goes to the pipeline in one call together with the hue, saturation and
        // value.
        pipeline::setColorize(m_window.collage(), slot, choice->colorize, choice->hue, choice->saturation,
                              choice->value, m_host);
        return true;
    });
}

void EffectCommands::GrayscaleClick()
{
    // Grayscale is the one colour effect a transparent photo takes.
    onSelectedPhoto("GrayscaleClick", true, [this](int slot) {
        // The body reports a change on every click, so the photos are rendered each time.
        pipeline::toggleGrayscale(m_window.collage(), slot, m_host);
        return true;
    });
}

void EffectCommands::NegativeClick()
{
    onSelectedPhoto("NegativeClick", false, [this](int slot) {
        // As with grayscale, every click counts as a change and leads to a render.
        pipeline::toggleNegative(m_window.collage(), slot, m_host);
        return true;
    });
}

void EffectCommands::TransparencyClick()
{
    // A transparent photo takes a transparency too.
    onSelectedPhoto("TransparencyClick", true, [this](int slot) {
        const std::optional<int> chosen =
            chooseTransparency(&m_window, m_window.collage().object(slot).Transparency);
        if (!chosen)
            return false;
        // setTransparency is given no pipeline host; the render that follows comes from
        // renderAndRepaint once the body returns true.
        pipeline::setTransparency(m_window.collage(), slot, *chosen);
        return true;
    });
}

} // namespace quiltara::app
