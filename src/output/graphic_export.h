#pragma once

#include "imaging/bitmap.h"

#include <functional>
#include <optional>
#include <string>

namespace quiltara::output {

// What Save As Graphic needs from the window.
class GraphicExportWindow {
public:
    virtual ~GraphicExportWindow() = default;

    struct Choice {
        std::string path;
        int type = 1; // the file type chosen in the dialog (graphic_types.h)
    };
    // The save dialog, opened in folder with the type preselected; its type
    // change handler renames the file as fileNameForGraphicType does.
    // Nothing when cancelled.
    virtual std::optional<Choice> chooseGraphicFile(const std::string& folder, int type) = 0;
    // A confirmation with Yes and No; true for Yes.
    virtual bool confirm(const std::string& question) = 0;
    // A text in the status panel, shown at once.
    virtual void showStatus(const std::string& text) = 0;
    // While working: the hourglass, the drawing surface disabled.
    virtual void setWorking(bool working) = 0;
    // An error box with an OK button.
    virtual void showError(const std::string& text) = 0;
};

// Renders the collage at its full size into the bitmap; false when it
// failed (the render has reported why).
using RenderPicture = std::function<bool(imaging::Bitmap& target)>;

// The "&Save As Graphic .." command and the state it keeps for the run.
class GraphicExport {
public:
    GraphicExport(GraphicExportWindow& window, RenderPicture render);

    // Asks for a file, renders the collage and writes it by the file name's
    // last extension (a name without a known one gets the chosen type's),
    // JPEG at jpegQuality. photoSaveDirectory is the dialog's folder and
    // becomes the folder of the chosen file once the export was tried.
    // Saving a picture is not saving the project: the collage's modified
    // flag stays as it is. A failed render or write leaves any file that
    // was there untouched and does not report the save. True when the
    // picture was written.
    bool menuSaveGraphicClick(std::string& photoSaveDirectory, int jpegQuality);

    // The full path of the last graphic saved in this run; empty at first.
    const std::string& LastGraphicFile() const { return m_lastGraphicFile; }

private:
    bool exportTo(const std::string& path, int type, int jpegQuality);

    GraphicExportWindow& m_window;
    RenderPicture m_render;
    std::string m_lastGraphicFile;
    int m_lastUsedType = 1;
};

} // namespace quiltara::output
