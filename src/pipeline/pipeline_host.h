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
    // The window the objects are rendered for: the render pass takes the
    // objects in its view, blends over its Wallpaper and copies text objects
    // onto its OffScreenBuf. Null: no window, the pass renders over nothing
    // for an empty view at the canvas's origin.
    virtual document::ShownWindow* shownWindow() { return nullptr; }
};

// A host that shows nothing.
PipelineHost& silentHost();

// The window the host renders for, at the collage's zoom; an empty one at
// the canvas's origin when it has none.
document::Viewport renderViewport(const document::Collage& collage, PipelineHost& host);

// A host that shows nothing and renders for the window it is given: for
// tools without a screen.
class SilentWindowHost : public PipelineHost {
public:
    explicit SilentWindowHost(document::ShownWindow& window) : m_window(window) {}
    document::ShownWindow* shownWindow() override { return &m_window; }

private:
    document::ShownWindow& m_window;
};

} // namespace quiltara::pipeline
