#pragma once
// The editor: the open collage, the main window over it and the command
// objects that wire the window's menus to the subsystems, for the whole run.
#include "app/background_commands.h"
#include "app/canvas_commands.h"
#include "app/crop_frame_commands.h"
#include "app/effect_commands.h"
#include "app/file_drops.h"
#include "app/history_commands.h"
#include "app/main_window.h"
#include "app/output_commands.h"
#include "app/photo_commands.h"
#include "app/pipeline_commands.h"
#include "app/project_commands.h"
#include "app/selection_commands.h"
#include "app/shadow_commands.h"
#include "app/text_commands.h"
#include "compose/text_object.h"
#include "document/collage.h"
#include "pipeline/photo_reloader.h"

namespace quiltara::app {

// Built in one place in a fixed order, each part after the parts it uses,
// and torn down in reverse: the members are declared in that order.
class Editor {
public:
    explicit Editor(StartOptions options = {});
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    document::Collage& collage() { return m_collage; }
    TfrmMain& window() { return m_window; }
    ProjectCommands& project() { return m_project; }
    HistoryCommands& history() { return m_history; }
    void show() { m_window.show(); }

private:
    document::Collage m_collage;
    TfrmMain m_window;
    PipelineCommands m_pipeline;
    CropFrameCommands m_cropAndFrames;
    // Photos of opened collages get their pictures from their copies, text
    // objects are drawn again from their attributes.
    pipeline::DiskPhotoReloader m_photoReloader;
    compose::CollageReloader m_reloader;
    ProjectCommands m_project;
    CanvasCommands m_canvas;
    PhotoCommands m_photos;
    // Photos and collages dropped from a file manager.
    FileDrops m_drops;
    EffectCommands m_effects;
    BackgroundCommands m_background;
    SelectionCommands m_selection;
    OutputCommands m_output;
    TextCommands m_text;
    ShadowCommands m_shadows;
    // Last: every command above ends at its boundary, which it watches.
    HistoryCommands m_history;
};

} // namespace quiltara::app
