/*
 * Builds every part of the editor in the initializer list, each given references to parts made
 * before it, such as the window, the pipeline host, the reloader and the project session. The list
 * follows the declaration order, which is the order C++ actually uses.
 */
#include "app/editor.h"

#include "canvas/background.h"

#include <utility>

namespace quiltara::app {

Editor::Editor(StartOptions options)
    : m_window(m_collage, std::move(options)), m_pipeline(m_window),
      m_cropAndFrames(m_window, m_pipeline.host()), m_photoReloader(m_pipeline.host()),
      m_reloader(m_photoReloader, m_pipeline.host(), canvas::textureLists().TextTextureList),
      m_project(m_window, &m_reloader), m_canvas(m_window, &m_project.session(), &m_pipeline.host()),
      m_photos(m_window, m_pipeline.host()), m_drops(m_window, m_photos, m_project),
      m_effects(m_window, m_pipeline.host()), m_background(m_window, m_pipeline.host()),
      m_selection(m_window, m_pipeline.host()), m_output(m_window),
      m_text(m_window, m_pipeline.host(), canvas::textureLists().TextTextureList),
      m_shadows(m_window, m_pipeline.host()),
      m_history(m_window, m_pipeline.host(), m_reloader, m_selection, m_project.session())
{}

} // namespace quiltara::app
