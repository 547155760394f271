/*
 * Renders the open collage at full size and writes it to a graphic file or the system clipboard.
 * The constructor wires the two menu commands and hands the graphic export a generator that
 * renders into a bitmap; the export then calls back through the GraphicExportWindow overrides here
 * for the file dialog, questions, status text, the wait cursor and error boxes. GenerateCollage
 * disables the window and raises the view's Generating flag for the length of the render, which
 * also keeps showStatus from running the event loop.
 */
#include "app/output_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "base/action_log.h"
#include "canvas/collage_view.h"
#include "compose/bitmap_image.h"
#include "document/log_time.h"
#include "output/generate_collage.h"
#include "output/graphic_types.h"
#include "output/texts.h"
#include "ui/command_boundary.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QProgressBar>

namespace quiltara::app {
namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

OutputCommands::OutputCommands(TfrmMain& window)
    : m_window(window), m_export(*this, [this](imaging::Bitmap& target) {
          // The export always wants a plain bitmap, so the matrix flag is cleared before each
          // render it asks for.
          UseMatrix = false;
          return GenerateCollage(target, false);
      })
{
    wireCommand(window.commands().menuSaveGraphic, this, [this] { menuSaveGraphicClick(); });
    wireCommand(window.commands().CopyCollageToClipboard, this, [this] { CopyCollageToClipboardClick(); });
}

OutputCommands::~OutputCommands() = default;

bool OutputCommands::GenerateCollage(imaging::Bitmap& target, bool useMatrix)
{
    LogAction("GenerateCollage", document::logTimestamp());
    document::Collage& collage = m_window.collage();
    output::GenerateOptions options;
    const document::ViewportState& view = m_window.scrollBoxCollage()->view();
    options.window = {view.ClientWidth, view.ClientHeight};
    options.progress = [this](int done, int total) { showProgress(done, total); };

    // The window is disabled and Generating raised before rendering; both are restored after the
    // try block whether the render finished or threw a std::exception.
    m_window.setEnabled(false);
    m_window.scrollBoxCollage()->requests().Generating = true;
    bool rendered = false;
    try {
        if (useMatrix)
            output::renderCollageTiles(collage, options, m_matrix);
        else
            output::renderCollagePicture(collage, options, target);
        rendered = true;
    }
    catch (const std::exception& e) {
        LogError(e, output::texts::kGenerateCollageFailed);
    }
    m_window.scrollBoxCollage()->requests().Generating = false;
    m_window.setEnabled(true);
    m_window.statusPanels()->ProgressBar1()->reset();
    // The error box comes only after the window is enabled again and the progress bar is reset.
    if (!rendered)
        prompter().message(&m_window, BoxKind::Error, output::texts::kGenerateCollageFailed);
    return rendered;
}

void OutputCommands::showProgress(int done, int total)
{
    // Painted at once, without running other events: the collage's photos
    // are lent to the render meanwhile.
    MainStatusBar* panels = m_window.statusPanels();
    panels->setPanelText(MainStatusBar::kStatusPanel, output::texts::kRendering);
    panels->panelWidget(MainStatusBar::kStatusPanel)->repaint();
    QProgressBar* bar = panels->ProgressBar1();
    bar->setRange(0, 100);
    // Percent done by integer division: 3 of 8 windows gives 37; a total of 0 shows 0 instead of
    // dividing by zero.
    bar->setValue(total > 0 ? done * 100 / total : 0);
    bar->repaint();
}

void OutputCommands::menuSaveGraphicClick()
{
    Settings& settings = m_window.settings();
    m_export.menuSaveGraphicClick(settings.folders.photoSave, settings.misc.jpegCompression);
}

void OutputCommands::CopyCollageToClipboardClick()
{
    LogAction("CopyCollageToClipboardClick", "");
    runCommand(&m_window, output::texts::kClipboardFailed, QString::fromUtf8(output::texts::kClipboardFailed),
               [this] {
                   imaging::Bitmap picture;
                   UseMatrix = false;
                   // GenerateCollage has already logged and shown a failure, so the clipboard is
                   // left as it was.
                   if (!GenerateCollage(picture, false))
                       return;
                   // The clipboard keeps its own copy; the bitmap goes now.
                   QApplication::clipboard()->setImage(compose::imageOf(picture).copy());
               });
}

std::optional<output::GraphicExportWindow::Choice>
OutputCommands::chooseGraphicFile(const std::string& folder, int type)
{
    TypedSaveRequest request;
    request.caption = QString::fromUtf8(output::texts::kSaveGraphicTitle);
    request.folder = qs(folder);
    for (const std::string& filter : output::graphicFilters())
        request.filters << qs(filter);
    request.type = type;
    // When the user switches file type in the dialog, the typed name is rewritten for the new
    // type.
    request.typeChanged = [](const QString& name, int newType) {
        return qs(output::fileNameForGraphicType(name.toStdString(), newType));
    };
    const auto chosen = prompter().typedSaveFileName(&m_window, request);
    if (!chosen)
        return std::nullopt;
    return Choice{chosen->path.toStdString(), chosen->type};
}

bool OutputCommands::confirm(const std::string& question)
{
    return prompter().question(&m_window, qs(question)) == Answer::Yes;
}

void OutputCommands::showStatus(const std::string& text)
{
    MainStatusBar* panels = m_window.statusPanels();
    panels->setPanelText(MainStatusBar::kStatusPanel, qs(text));
    panels->repaint();
    // Events are processed only when no collage render is under way.
    if (!m_window.scrollBoxCollage()->requests().Generating)
        QCoreApplication::processEvents();
}

void OutputCommands::setWorking(bool working)
{
    // Qt's override cursors stack, so every setWorking(true) needs a matching setWorking(false).
    if (working)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    // The canvas paint box ignores input while the export works.
    if (canvas::ScrollBoxCollage* view = m_window.scrollBoxCollage())
        view->paintBox()->setEnabled(!working);
}

void OutputCommands::showError(const std::string& text)
{
    prompter().message(&m_window, BoxKind::Error, qs(text));
}

} // namespace quiltara::app
