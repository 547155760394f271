#include "app/editor.h"

#include <utility>

namespace quiltara::app {

Editor::Editor(StartOptions options)
    : m_window(m_collage, std::move(options)), m_pipeline(m_window), m_reloader(m_pipeline.host()),
      m_project(m_window, &m_reloader),
      m_canvas(m_window, [this] { return m_project.session().collagePath(); }),
      m_photos(m_window, m_pipeline.host()), m_background(m_window), m_selection(m_window, m_pipeline.host())
{}

} // namespace quiltara::app
