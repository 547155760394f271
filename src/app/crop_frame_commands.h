#pragma once

#include "imaging/geometry.h"
#include "pipeline/crop_photo.h"
#include "pipeline/ornate_frames.h"
#include "pipeline/pipeline_host.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace quiltara::app {

class TfrmMain;

// Cropping and ornate frames in the main window: "Crop Photo ..", "&Crop
// .." and the "Crop" tool button; "Ornate Picture Frame ..", "Picture Frame
// .." and the "Frame" tool button. Made beside the window before it is
// shown, which is when the frame tiles are listed.
class CropFrameCommands final : public QObject {
    Q_OBJECT

public:
    CropFrameCommands(TfrmMain& window, pipeline::PipelineHost& host);

    void CropClick();
    void OrnateFrameClick();

    // The dialogs and the screen's size, replaceable by tests.
    std::function<std::optional<imaging::Rect>(QWidget* parent, const pipeline::CropPreview& preview)>
        chooseCrop;
    std::function<std::optional<pipeline::OrnateFrameChoice>(
        QWidget* parent, const std::vector<std::string>& frames, const pipeline::OrnateFrameChoice& current)>
        chooseFrame;
    std::function<imaging::Size()> screenSize;

private:
    // The selected object when it is a photo, else -1.
    int selectedPhoto() const;
    void redraw();

    TfrmMain& m_window;
    pipeline::PipelineHost& m_host;
};

} // namespace quiltara::app
