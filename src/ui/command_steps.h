#pragma once

#include <string>

namespace quiltara::app {

// The edges of the user's commands, for whatever keeps track of what a
// command changed (the undo history). Every menu item and tool button, the
// command boundary and the ends of drags open a scope; only the outermost
// one counts, so a command that runs others is still one command. What
// changed since the previous command ended belongs to the command that ends
// next.
class CommandObserver {
public:
    virtual ~CommandObserver() = default;
    // The outermost command is about to run.
    virtual void commandStarting() {}
    // The outermost command has ended (also when it failed); caption names
    // what it did ("Drop Shadow", "Move"). A command that finishes the one
    // before it (the render after a drag) continues it: its changes join
    // that command's when nothing came between.
    virtual void commandEnded(const std::string& caption, bool continuesLast) = 0;
};

// The observer told about commands; null (the default) tells nobody.
void setCommandObserver(CommandObserver* observer);
CommandObserver* commandObserver();

// One command for as long as it lives. The caption of the outermost scope
// names the command; an inner scope changes nothing.
class CommandScope {
public:
    enum class Joins { No, Last };
    explicit CommandScope(std::string caption, Joins joins = Joins::No);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

    // True while a command runs.
    static bool active();
    // Names the running outermost command, for commands whose scope was
    // opened before it was known what they would do (a key, a click).
    static void nameCommand(std::string caption);

private:
    bool m_outermost = false;
    Joins m_joins = Joins::No;
};

// The caption of a menu item as a step's name: the item's text without the
// accelerator marks, the trailing dots and the surrounding blanks
// ("&Drop Shadow .." -> "Drop Shadow").
std::string stepCaption(const std::string& itemText);

} // namespace quiltara::app
