// The editor: one main window for the whole run.
#include "app/background_commands.h"
#include "app/canvas_commands.h"
#include "app/crop_frame_commands.h"
#include "app/effect_commands.h"
#include "app/main_window.h"
#include "app/output_commands.h"
#include "app/photo_commands.h"
#include "app/pipeline_commands.h"
#include "app/project_commands.h"
#include "app/selection_commands.h"
#include "app/shadow_commands.h"
#include "app/text_commands.h"
#include "base/folders.h"
#include "canvas/background.h"
#include "compose/text_object.h"
#include "pipeline/photo_reloader.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace {

// An exception that escapes a handler is shown in the standard box and the
// program goes on, as it always has.
class QuiltaraApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        }
        catch (const std::exception& e) {
            QMessageBox::critical(nullptr, applicationName(), QString::fromUtf8(e.what()));
        }
        catch (...) {
            QMessageBox::critical(nullptr, applicationName(), QStringLiteral("Unknown error"));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QuiltaraApplication application(argc, argv);
    using namespace quiltara::app;
    setProgramFolder(executableFolder());

    StartOptions options;
    options.arguments = QApplication::arguments().mid(1);
    TfrmMain window(options);
    PipelineCommands pipeline(window);
    CropFrameCommands cropAndFrames(window, pipeline.host());
    // Photos of opened collages get their pictures from their copies, text
    // objects are drawn again from their attributes.
    const std::vector<std::string>& textTextures = quiltara::canvas::textureLists().TextTextureList;
    quiltara::pipeline::DiskPhotoReloader photoReloader(pipeline.host());
    quiltara::compose::CollageReloader reloader(photoReloader, pipeline.host(), textTextures);
    ProjectCommands project(window, &reloader);
    CanvasCommands canvas(window, [&project] { return project.session().collagePath(); });
    PhotoCommands photos(window, pipeline.host());
    EffectCommands effects(window, pipeline.host());
    BackgroundCommands background(window);
    SelectionCommands selection(window, pipeline.host());
    OutputCommands output(window);
    TextCommands text(window, pipeline.host(), textTextures);
    ShadowCommands shadows(window, pipeline.host());
    window.show();
    return QApplication::exec();
}
