#pragma once

#include "pipeline/pipeline_host.h"

#include <string>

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
    document::ShownWindow* shownWindow() override;

private:
    TfrmMain& m_window;
};

} // namespace quiltara::app
