/*
 * Keeps the action log as one process-wide FILE guarded by a mutex. Opening, closing and writing
 * all take the lock, so lines from several threads do not interleave. Each line is flushed as soon
 * as it is written.
 */
#include "base/action_log.h"

#include <cstdio>
#include <mutex>

namespace quiltara::app {
namespace {

std::mutex g_logMutex;
std::FILE* g_log = nullptr;

void writeLine(std::string_view name, std::string_view detail)
{
    const std::lock_guard lock(g_logMutex);
    // While the log is not open, the line is dropped; this is how a failed open turns logging off.
    if (!g_log)
        return;
    const std::string line = formatLogLine(name, detail);
    std::fwrite(line.data(), 1, line.size(), g_log);
    std::fflush(g_log);
}

} // namespace

std::string formatLogLine(std::string_view name, std::string_view detail)
{
    std::string line(name);
    // "Save" gets 26 blanks and then " | "; a name of 30 or more characters gets no padding.
    if (line.size() < 30)
        line.append(30 - line.size(), ' ');
    line += " | ";
    line += detail;
    line += '\n';
    return line;
}

bool OpenActionLog(const std::string& path)
{
    const std::lock_guard lock(g_logMutex);
    // Reopening closes the earlier file first; "w+" then creates or empties the new one.
    if (g_log)
        std::fclose(g_log);
    g_log = std::fopen(path.c_str(), "w+");
    return g_log != nullptr;
}

void CloseActionLog()
{
    const std::lock_guard lock(g_logMutex);
    if (g_log)
        std::fclose(g_log);
    g_log = nullptr;
}

bool ActionLogOpen()
{
    const std::lock_guard lock(g_logMutex);
    return g_log != nullptr;
}

void LogAction(std::string_view name, std::string_view text)
{
    writeLine(name, text);
}

void LogError(const std::exception& error, std::string_view context)
{
    writeLine(context, error.what());
}

void LogError(std::string_view message, std::string_view context)
{
    writeLine(context, message);
}

} // namespace quiltara::app
