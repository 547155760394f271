#pragma once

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
};

// A host that shows nothing.
PipelineHost& silentHost();

} // namespace quiltara::pipeline
