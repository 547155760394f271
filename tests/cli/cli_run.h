/*
 * Runs a shell command through popen with its error output folded into its standard output, and
 * returns that text with the exit status; runCli prefixes the built quiltara-cli, and quoted wraps
 * a path in single quotes for the shell.
 */
#pragma once

// quiltara-cli run as a user runs it, through the shell.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace quiltara::testing_cli {

struct CliRun {
    int exitCode = -1;
    std::string out; // standard output and error together
};

inline CliRun runShell(const std::string& command)
{
    CliRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A child ended by a signal leaves exitCode at -1, as a failed popen does.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string cli()
{
    return std::string(QUILTARA_PROGRAM_DIR) + "/quiltara-cli";
}

inline CliRun runCli(const std::string& arguments)
{
    return runShell(cli() + " " + arguments);
}

inline std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

} // namespace quiltara::testing_cli
