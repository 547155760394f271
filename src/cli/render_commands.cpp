// quiltara-cli render and thumbnail: a project opened as the editor opens it
// and rendered without a window, at its full size or as a preview for file
// managers.
#include "base/action_log.h"
#include "base/folders.h"
#include "base/texture_folder.h"
#include "cli/cli_command.h"
#include "cli/cli_pictures.h"
#include "compose/text_object.h"
#include "document/project_check.h"
#include "document/project_session.h"
#include "document/texts.h"
#include "imaging/picture_encoder.h"
#include "imaging/resample.h"
#include "output/generate_collage.h"
#include "pipeline/photo_reloader.h"

#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace quiltara::cli {
namespace {

// The editor's boxes, told on the standard error, one line each; the ones
// that mean the project could not be opened are remembered.
class ConsoleWindow final : public document::ProjectPrompter, public pipeline::PipelineHost {
public:
    explicit ConsoleWindow(const char* command) : m_command(command) {}

    void showError(const std::string& text) override
    {
        if (text == document::texts::kNewCollageError || text == document::texts::kOpenRefused) {
            failure = text;
            return;
        }
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::fprintf(stderr, "quiltara-cli %s: %s\n", m_command, line.c_str());
    }

    std::string failure;

private:
    const char* m_command;
};

// Text and frames are drawn through Qt Gui, which wants an application
// object; no display is needed. Qt's own notes stay off the console, where
// each failure is one line.
void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "quiltara-cli: %s\n", message.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "quiltara-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// The project as the editor opens it: checked (and with repair mended in
// place, as the editor does), read, its photos reloaded from its data
// folder; photos that are gone are reported and left out.
void openProject(const std::string& path, bool repair, document::Collage& collage, ConsoleWindow& window)
{
    app::setProgramFolder(app::executableFolder());
    const document::CheckResult check = document::validateCollageFile(path, repair);
    if (!check.opens)
        throw CliError{1, check.refusal.empty() ? std::string(document::texts::kOpenRefused) : check.refusal};
    // What the check found: among it the photos that are gone, which are
    // left out.
    for (const std::string& problem : check.problems)
        window.showError(problem);
    // Photos come from their copies; text objects are drawn again from their
    // attributes, their texture fills from the program's text textures.
    const std::vector<std::string> textTextures = app::listTextureFolder(app::programPath("Textures/text"));
    pipeline::DiskPhotoReloader photos(window);
    compose::CollageReloader reloader(photos, window, textTextures);
    document::ProjectSession session(collage, window, reloader);
    session.NewCollage(path);
    if (!window.failure.empty() || collage.CanvasWidth <= 0 || collage.CanvasHeight <= 0)
        throw CliError{1, "cannot open " + path + (window.failure.empty() ? "" : ": " + window.failure)};
}

imaging::Size viewportOption(const PictureArguments& parsed)
{
    const auto text = parsed.value("--viewport");
    if (!text)
        return {1600, 1200};
    const auto x = text->find_first_of("xX");
    imaging::Size size;
    const auto number = [](std::string_view digits, int& value) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && value >= 1 && value <= 100000;
    };
    if (x == std::string::npos || !number(std::string_view(*text).substr(0, x), size.width) ||
        !number(std::string_view(*text).substr(x + 1), size.height))
        throw CliError{2, "--viewport must be WIDTHxHEIGHT in pixels, not '" + *text + "'"};
    return size;
}

int render(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed = parsePictureArguments(arguments, {"--quality", "--viewport"}, {});
    const int quality = parsed.has("--quality") ? integerOption(parsed, "--quality", 0, 100) : 90;
    output::GenerateOptions options;
    options.window = viewportOption(parsed);
    outputFormat(parsed.output);
    ensureGuiApplication();

    ConsoleWindow window("render");
    document::Collage collage;
    openProject(parsed.input, true, collage, window);
    imaging::Bitmap picture;
    app::LogAction("GenerateCollage", parsed.input);
    output::renderCollagePicture(collage, options, picture);
    savePicture(parsed.output, picture, quality);
    std::printf("%s: %d x %d\n", parsed.output.c_str(), picture.width(), picture.height());
    return 0;
}

// The size that fits side x side, keeping the collage's proportions and
// never larger than the collage.
imaging::Size fitting(imaging::Size collage, int side)
{
    const int longest = std::max(collage.width, collage.height);
    if (longest <= side)
        return collage;
    const auto scaled = [&](int length) {
        return std::max(1, static_cast<int>((static_cast<long long>(length) * side + longest / 2) / longest));
    };
    return {scaled(collage.width), scaled(collage.height)};
}

int thumbnail(const std::vector<std::string>& arguments)
{
    const PictureArguments parsed = parsePictureArguments(arguments, {"--size"}, {});
    const int side = integerOption(parsed, "--size", 1, 4096);
    outputFormat(parsed.output);
    ensureGuiApplication();

    // A file manager asks for previews of every file it shows: the file is
    // only read, never mended.
    ConsoleWindow window("thumbnail");
    document::Collage collage;
    openProject(parsed.input, false, collage, window);
    const imaging::Size canvas{collage.CanvasWidth, collage.CanvasHeight};
    const imaging::Size size = fitting(canvas, side);
    // Rendered at twice the preview's size, then brought down by the
    // editor's resampler, so the preview is smooth.
    output::GenerateOptions options;
    options.zoom = std::min(1.0f, 2.0f * static_cast<float>(std::max(size.width, size.height)) /
                                      static_cast<float>(std::max(canvas.width, canvas.height)));
    imaging::Bitmap rendered;
    output::renderCollagePicture(collage, options, rendered);
    imaging::Bitmap preview(size.width, size.height, 3);
    imaging::resampleInto(rendered.view(), preview.view());
    savePicture(parsed.output, preview, 90);
    std::printf("%s: %d x %d\n", parsed.output.c_str(), preview.width(), preview.height());
    return 0;
}

const CliRegistration renderRegistration({
    .name = "render",
    .usage = "render FILE.CLG OUT [--quality Q] [--viewport WxH]",
    .summary = "opens a collage as the editor does and writes it at its full size as the type OUT's last "
               "extension names; windows of WxH (default 1600x1200), JPEG quality 0-100, default 90",
    .run = render,
});

const CliRegistration thumbnailRegistration({
    .name = "thumbnail",
    .usage = "thumbnail FILE.CLG OUT.png --size N",
    .summary = "a preview of a collage that fits N x N, for file managers; the file is only read",
    .run = thumbnail,
});

} // namespace
} // namespace quiltara::cli
