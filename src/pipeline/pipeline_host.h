#pragma once

#include "document/viewport.h"

#include <string>

namespace quiltara::pipeline {

// What the photo pipeline shows while it works: status texts, the progress
// bar, pending window messages, error boxes and questions. The main window
// implements it; the defaults show nothing and answer No, which is what
// tests and headless tools want.
class PipelineHost {
public:
    virtual ~PipelineHost() = default;

    // The status bar's last panel ("Status: ...").
    virtual void showStatus(const std::string& text) {}
    // The progress bar in panel 6: its range, its position, back to empty.
    virtual void progressRange(int minimum, int maximum) {}
    virtual void progressPosition(int position) {}
    virtual void progressReset() {}
    // Lets pending window messages run (status bar repaints during long
    // passes).
    virtual void processEvents() {}
    // The hourglass cursor while a long pass runs, and back.
    virtual void beginBusy() {}
    virtual void endBusy() {}
    // An error box with an OK button.
    virtual void showError(const std::string& text) {}
    // A confirmation box with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text) { return false; }
    // The buffers of the window the objects are rendered for: the render
    // pass blends over its Wallpaper and copies text objects onto its
    // OffScreenBuf. Null: no window, the pass renders over nothing.
    virtual document::ViewportBuffers* viewportBuffers() { return nullptr; }
};

// A host that shows nothing.
PipelineHost& silentHost();

// A host that shows nothing and renders for the window whose buffers it is
// given: for tools without a screen.
class SilentWindowHost : public PipelineHost {
public:
    explicit SilentWindowHost(document::ViewportBuffers& window) : m_window(window) {}
    document::ViewportBuffers* viewportBuffers() override { return &m_window; }

private:
    document::ViewportBuffers& m_window;
};

} // namespace quiltara::pipeline
