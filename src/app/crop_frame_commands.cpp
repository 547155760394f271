/*
 * Wires the main window's crop and ornate-frame actions to the pipeline. Each click finds the
 * selected photo, asks a replaceable dialog function for a choice, applies it through the pipeline
 * host inside runCommand, then refreshes the photo menu and the canvas. While the crop preview is
 * prepared and the crop dialog is open, the window's two canvas timers are held stopped by
 * PausedTimers.
 */
#include "app/crop_frame_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "base/action_log.h"
#include "canvas/collage_view.h"
#include "dialogs/pipeline/crop_photo_dialog.h"
#include "dialogs/pipeline/ornate_frame_dialog.h"
#include "document/text_field.h"
#include "pipeline/texts.h"
#include "ui/command_boundary.h"
#include "ui/prompter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace quiltara::app {

namespace {

// The canvas timers stand still while the crop dialog is open.
class PausedTimers {
public:
    // Stops only timers that exist and are running, and remembers them, so the destructor restarts
    // exactly those and leaves timers that were already stopped alone.
    explicit PausedTimers(std::initializer_list<QTimer*> timers)
    {
        for (QTimer* t : timers)
            if (t && t->isActive()) {
                t->stop();
                m_stopped.push_back(t);
            }
    }
    ~PausedTimers()
    {
        for (QTimer* t : m_stopped)
            t->start();
    }
    PausedTimers(const PausedTimers&) = delete;
    PausedTimers& operator=(const PausedTimers&) = delete;

private:
    std::vector<QTimer*> m_stopped;
};

// Falls back to 1024 by 768 when Qt reports no primary screen, so the crop preview always gets a
// size.
imaging::Size primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {1024, 768};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

} // namespace

CropFrameCommands::CropFrameCommands(TfrmMain& window, pipeline::PipelineHost& host)
    : chooseCrop(&pipeline::CropPhotoDialog::chooseCrop),
      chooseFrame(&pipeline::OrnateFrameDialog::chooseFrame), screenSize(&primaryScreenSize),
      m_window(window), m_host(host)
{
    // The frame tile list is loaded once here, before any click can pass FrameList() to the frame
    // dialog.
    pipeline::LoadFrameList();
    MainCommands& c = window.commands();
    for (QAction* crop : {c.menuCrop, c.photoMenuCrop, c.ToolButtonCrop})
        wireCommand(crop, this, [this] { CropClick(); });
    for (QAction* frame : {c.menuPictureFrame, c.photoMenuOrnateFrame, c.ToolButtonFrame})
        wireCommand(frame, this, [this] { OrnateFrameClick(); });
}

int CropFrameCommands::selectedPhoto() const
{
    const document::Collage& collage = m_window.collage();
    const int slot = collage.SelIndex;
    if (!collage.isLive(slot) || collage.object(slot).IsText)
        return -1;
    return slot;
}

void CropFrameCommands::redraw()
{
    m_window.UpdatePhotoMenu();
    m_window.scrollBoxCollage()->paintBox()->update();
}

void CropFrameCommands::CropClick()
{
    LogAction("CropPhotoClick");
    const int slot = selectedPhoto();
    if (slot < 0)
        return;
    document::Collage& collage = m_window.collage();
    pipeline::CropPreview preview;
    std::optional<imaging::Rect> selection;
    {
        // The braces limit the pause to building the preview and running the dialog. An early
        // return after a failed preview still restarts the timers through the destructor, and the
        // timers run again before the crop is applied.
        PausedTimers paused{m_window.DrawTimer(), m_window.Timer1()};
        if (!runCommand(&m_window, "cropFormShow", QString::fromUtf8(pipeline::texts::kCropShowFailed),
                        [&] { preview = pipeline::prepareCropPreview(collage, slot, screenSize()); }))
            return;
        selection = chooseCrop(&m_window, preview);
    }
    if (!selection)
        return;
    // The selection is passed with the scale of the preview it was drawn on. The menu and canvas
    // are redrawn whether or not runCommand reports success.
    runCommand(&m_window, "CropPhoto", QString::fromUtf8(pipeline::texts::kCropFailed),
               [&] { pipeline::applyCrop(collage, slot, *selection, preview.scale, m_host); });
    redraw();
}

void CropFrameCommands::OrnateFrameClick()
{
    LogAction("OrnateFrameClick");
    const int slot = selectedPhoto();
    if (slot < 0)
        return;
    document::Collage& collage = m_window.collage();
    const document::SCREENOBJECT& o = collage.object(slot);
    // The dialog starts from the photo's present frame file, frame size and matte setting; the
    // matte is stored as a number and turned into a bool here.
    const pipeline::OrnateFrameChoice current{true, document::textOf(o.OrnateFrameFile), o.OrnateFrameSize,
                                              o.IncludeMatte != 0};
    const std::optional<pipeline::OrnateFrameChoice> choice =
        chooseFrame(&m_window, pipeline::FrameList(), current);
    if (!choice)
        return;
    runCommand(&m_window, "OrnateFrame", QString::fromUtf8(pipeline::texts::kFrameFailed),
               [&] { pipeline::applyOrnateFrame(collage, slot, *choice, m_host); });
    redraw();
}

} // namespace quiltara::app
