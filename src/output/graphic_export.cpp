/*
 * Runs Save As Graphic: asks the window for a file and type, confirms an overwrite, renders
 * through the supplied callback and writes the picture in the format the name or type picks.
 * Working keeps the window busy during render and write; failures are logged and shown as an error
 * box.
 */
#include "output/graphic_export.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "output/graphic_types.h"
#include "output/texts.h"

#include <filesystem>

namespace quiltara::output {
namespace {

// Undoes setWorking on every way out.
class Working {
public:
    // The destructor clears the busy state during unwinding, so a throwing render or write
    // re-enables the window before the catch shows its box.
    explicit Working(GraphicExportWindow& window) : m_window(window) { m_window.setWorking(true); }
    ~Working() { m_window.setWorking(false); }
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;

private:
    GraphicExportWindow& m_window;
};

} // namespace

GraphicExport::GraphicExport(GraphicExportWindow& window, RenderPicture render)
    : m_window(window), m_render(std::move(render))
{}

bool GraphicExport::menuSaveGraphicClick(std::string& photoSaveDirectory, int jpegQuality)
{
    const auto choice = m_window.chooseGraphicFile(photoSaveDirectory,
                                                   preselectedGraphicType(m_lastGraphicFile, m_lastUsedType));
    if (!choice)
        return false;
    // Recorded before the overwrite question, so a declined overwrite still preselects this type
    // next time.
    m_lastUsedType = choice->type;
    const std::string path = imaging::withGraphicExtension(choice->path, graphicTypeOf(choice->type).format);
    if (app::FileExistsQuiet(path) && !m_window.confirm(overwriteQuestion(path)))
        return false;
    const bool saved = exportTo(path, choice->type, jpegQuality);
    // Set whether or not the save succeeded; only a cancel or declined overwrite keeps the old
    // folder.
    photoSaveDirectory = std::filesystem::path(path).parent_path().string();
    return saved;
}

bool GraphicExport::exportTo(const std::string& path, int type, int jpegQuality)
{
    try {
        const Working working(m_window);
        m_window.showStatus(texts::kSavingGraphic);
        imaging::Bitmap picture;
        if (!m_render(picture))
            return false;
        imaging::saveGraphicFile(path, picture.view(), graphicFormatToWrite(path, type), jpegQuality);
        m_window.showStatus(texts::kGraphicSaved);
        // Only a written file becomes the one the next dialog's preselection looks at.
        m_lastGraphicFile = path;
        return true;
    }
    catch (const std::exception& e) {
        app::LogError(e, "menuSaveGraphicClick");
        m_window.showError(graphicSaveFailureText(e.what()));
    }
    return false;
}

} // namespace quiltara::output
