#pragma once

#include "document/records.h"
#include "pipeline/pipeline_host.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace quiltara::app {

class TfrmMain;

// What the photo pipeline shows in the main window: status panel 7, the
// progress bar in panel 6, the hourglass, pending messages while it works,
// and error boxes and questions through the prompter.
class WindowPipelineHost final : public pipeline::PipelineHost {
public:
    explicit WindowPipelineHost(TfrmMain& window) : m_window(window) {}

    void showStatus(const std::string& text) override;
    void progressRange(int minimum, int maximum) override;
    void progressPosition(int position) override;
    void progressReset() override;
    void processEvents() override;
    void beginBusy() override;
    void endBusy() override;
    void showError(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    // The canvas's viewport buffers.
    document::ViewportBuffers* viewportBuffers() override;

private:
    TfrmMain& m_window;
};

// The photo pipeline in the main window: the window's render pass, zoom
// rebuild and scratch-bitmap release hooks, the Rotate command ("Rotation
// ..", the object pop-up's "Rotate .." and the "Rotate" tool button) and the
// pop-up's "Properties". Made beside the window before it is shown and
// destroyed before it.
class PipelineCommands final : public QObject {
    Q_OBJECT

public:
    explicit PipelineCommands(TfrmMain& window);
    ~PipelineCommands() override;

    pipeline::PipelineHost& host() { return m_host; }

    // The handlers, as the menus and tool buttons call them.
    void RotateClick();
    void PropertiesClick();

    // The dialogs, replaceable by tests: the angle chosen in "Rotate Photo"
    // (nothing after Cancel), and the Object Properties window.
    std::function<std::optional<int>(QWidget* parent, int angle)> chooseAngle;
    std::function<void(QWidget* parent, const document::SCREENOBJECT& object)> showProperties;

private:
    // The selected object when it is a photo, else -1.
    int selectedPhoto() const;

    TfrmMain& m_window;
    WindowPipelineHost m_host;
};

} // namespace quiltara::app
