/*
 * Keeps the process-wide state that CommandScope objects share: the installed observer, how many
 * scopes are open and the caption of the outermost one. Only the scope that raised the depth from
 * zero tells the observer that a command starts and ends. nameCommand can replace that caption
 * while the command runs, and stepCaption turns menu item text into such a caption.
 */
#include "ui/command_steps.h"

#include <utility>

namespace quiltara::app {
namespace {

CommandObserver* g_observer = nullptr;
int g_depth = 0;
std::string g_caption;

} // namespace

void setCommandObserver(CommandObserver* observer)
{
    g_observer = observer;
}

CommandObserver* commandObserver()
{
    return g_observer;
}

// m_outermost is read before the depth is raised, so only a scope opened at depth zero is the
// outermost one.
CommandScope::CommandScope(std::string caption, Joins joins) : m_outermost(g_depth == 0), m_joins(joins)
{
    ++g_depth;
    if (!m_outermost)
        return;
    g_caption = std::move(caption);
    if (g_observer)
        g_observer->commandStarting();
}

CommandScope::~CommandScope()
{
    --g_depth;
    // The caption reported is whatever nameCommand last set, which may differ from the one this
    // scope's constructor was given.
    if (m_outermost && g_observer)
        g_observer->commandEnded(g_caption, m_joins == Joins::Last);
}

bool CommandScope::active()
{
    return g_depth > 0;
}

void CommandScope::nameCommand(std::string caption)
{
    if (g_depth > 0)
        g_caption = std::move(caption);
}

std::string stepCaption(const std::string& itemText)
{
    std::string caption;
    for (std::size_t i = 0; i < itemText.size(); ++i) {
        if (itemText[i] == '&') {
            if (i + 1 < itemText.size() && itemText[i + 1] == '&')
                caption += itemText[++i]; // "&&" is a plain ampersand
            continue;
        }
        caption += itemText[i];
    }
    const auto trimmable = [](char c) { return c == ' ' || c == '.' || c == '\t'; };
    while (!caption.empty() && trimmable(caption.back()))
        caption.pop_back();
    std::size_t start = 0;
    while (start < caption.size() && caption[start] == ' ')
        ++start;
    return caption.substr(start);
}

} // namespace quiltara::app
