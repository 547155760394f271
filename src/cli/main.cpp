// quiltara-cli: the editor's companion for headless work, built on the same
// libraries as the editor.
#include "cli/cli_command.h"
#include "imaging/picture_error.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace quiltara::cli {

namespace {
// A function-local static is built on first use; registrations in other files run during static
// initialisation in an order unspecified across files, and a plain global vector might not yet
// exist when they push to it.
std::vector<CliCommand>& registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}
} // namespace

// Each namespace-scope CliRegistration adds its command before main runs; with two commands of the
// same name, main's lookup finds the one registered first.
CliRegistration::CliRegistration(const CliCommand& command)
{
    registry().push_back(command);
}

const std::vector<CliCommand>& cliCommands()
{
    return registry();
}

} // namespace quiltara::cli

namespace {

void printUsage(std::FILE* out)
{
    std::fprintf(out, "usage: quiltara-cli COMMAND [ARGUMENTS]\n\ncommands:\n");
    // A copy, so sorting by name for the listing leaves the registry's own order alone.
    std::vector<quiltara::cli::CliCommand> commands = quiltara::cli::cliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return std::string(a.name) < b.name; });
    for (const auto& command : commands)
        std::fprintf(out, "  %-48s %s\n", command.usage, command.summary);
    std::fprintf(out, "\n'quiltara-cli COMMAND --help' shows one command's usage.\n");
}

} // namespace

int main(int argc, char** argv)
{
    using namespace quiltara::cli;
    // No command at all is a usage error: the listing goes to stderr with exit code 2, while an
    // explicit help request below sends it to stdout with 0.
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return 0;
    }
    const auto& commands = cliCommands();
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&](const CliCommand& c) { return name == c.name; });
    if (command == commands.end()) {
        std::fprintf(stderr, "quiltara-cli: unknown command '%s' (try --help)\n", name.c_str());
        return 2;
    }
    // The command receives only what follows its name.
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    // A --help anywhere among the command's arguments shows its usage instead of running it, even
    // after other options.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        std::printf("usage: quiltara-cli %s\n%s\n", command->usage, command->summary);
        return 0;
    }
    // Exit codes: a CliError carries its own, and code 2 marks a usage problem that also prints
    // the command's usage; picture errors and any other standard exception give 1.
    try {
        return command->run(arguments);
    }
    catch (const CliError& error) {
        std::fprintf(stderr, "quiltara-cli %s: %s\n", command->name, error.message.c_str());
        if (error.exitCode == 2)
            std::fprintf(stderr, "usage: quiltara-cli %s\n", command->usage);
        return error.exitCode;
    }
    catch (const quiltara::imaging::PictureError& error) {
        // Prefers the picture error's cause text when it has one, and falls back to its what()
        // message.
        const std::string& text = error.cause().empty() ? std::string(error.what()) : error.cause();
        std::fprintf(stderr, "quiltara-cli %s: %s\n", command->name, text.c_str());
        return 1;
    }
    catch (const std::exception& error) {
        std::fprintf(stderr, "quiltara-cli %s: %s\n", command->name, error.what());
        return 1;
    }
}
