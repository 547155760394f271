#include "app/project_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "base/action_log.h"
#include "base/recent_collages.h"
#include "document/texts.h"
#include "ui/command_boundary.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

#include <utility>

namespace quiltara::app {
namespace {

// How long the Save button's hourglass stays after the save.
constexpr int kSaveHourglassMilliseconds = 250;

// The reloader of project commands made without one (tests of the project
// commands alone). A photo read from a file keeps its record, so saving the
// collage again loses nothing, but it gets no pictures: its image streams
// stay empty and the canvas shows nothing where it stands. Text objects do
// not come here and reopen as they were.
class PhotosKeptWithoutPictures final : public document::PhotoReloader {
public:
    bool reloadPhoto(document::Collage&, int slot, const std::string& file, int, int) override
    {
        LogAction("ReloadImages",
                  "no photo reloader, slot " + std::to_string(slot) + " kept without picture: " + file);
        return false;
    }
    void rotatePhoto(document::Collage&, int) override {}
};

} // namespace

ProjectCommands::ProjectCommands(TfrmMain& window, document::PhotoReloader* reloader)
    : m_window(window), m_prompter(window),
      m_ownReloader(reloader ? nullptr : std::make_unique<PhotosKeptWithoutPictures>()),
      m_session(window.collage(), m_prompter, reloader ? *reloader : *m_ownReloader)
{
    // The first New Collage dialog starts from the window's start choices.
    document::NewCollageChoices& choices = m_session.newCollageChoices();
    choices.printSize = window.NewCollageSizeIndex;
    choices.orientation = window.NewCollageOrientation;
    choices.resolution = window.NewCollageResolutionIndex;
    wire();
    m_recent = ReadRecentCollages(window.settingsPath());
    fillRecentMenu();
    // Filled again whenever it opens, so the entries follow the files.
    connect(window.commands().menuOpenRecent, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
}

ProjectCommands::~ProjectCommands()
{
    // The window may outlive the session for a moment; nothing of it must
    // be called then. The command connections end with this object.
    if (m_window.collageLifeCycle() == this)
        m_window.setCollageLifeCycle(nullptr);
}

void ProjectCommands::wire()
{
    MainCommands& c = m_window.commands();
    wireCommand(c.menuNewCollage, this, [this] { menuNewCollageClick(); });
    wireCommand(c.ToolButtonNew, this, [this] { ToolButtonNewClick(); });
    wireCommand(c.menuOpenCollage, this, [this] { menuOpenCollageClick(); });
    wireCommand(c.ToolButtonOpen, this, [this] { menuOpenCollageClick(); });
    wireCommand(c.menuSaveCollage, this, [this] { menuSaveCollageClick(); });
    wireCommand(c.ToolButtonSave, this, [this] { ToolButtonSaveClick(); });
    wireCommand(c.menuSaveCollageAs, this, [this] { menuSaveCollageAsClick(); });
    wireCommand(c.menuCanvasSize, this, [this] { menuCanvasSizeClick(); });
    m_window.setCollageLifeCycle(this);
}

template <typename Body>
bool ProjectCommands::run(const char* operation, const char* failureText, Body&& body)
{
    const bool completed =
        runCommand(&m_window, operation, QString::fromUtf8(failureText), std::forward<Body>(body));
    // The Welcome dialog's open and the New Collage dialog read the window's
    // copies.
    m_window.CollageOpenFolder = m_session.openDialog().folder;
    const document::NewCollageChoices& choices = m_session.newCollageChoices();
    m_window.NewCollageSizeIndex = choices.printSize;
    m_window.NewCollageOrientation = choices.orientation;
    m_window.NewCollageResolutionIndex = choices.resolution;
    rememberRecentCollage();
    return completed;
}

void ProjectCommands::rememberRecentCollage()
{
    // Only a collage that stands in a file (not a new one's name).
    const std::string& path = m_session.collagePath();
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isFile())
        return;
    if (!m_recent.empty() && m_recent.front() == path)
        return;
    m_recent = withRecentCollage(std::move(m_recent), path);
    WriteRecentCollages(m_window.settingsPath(), m_recent);
    fillRecentMenu();
}

void ProjectCommands::fillRecentMenu()
{
    QMenu* menu = m_window.commands().menuOpenRecent;
    menu->clear();
    for (std::size_t i = 0; i < m_recent.size(); ++i) {
        const QString file = QString::fromStdString(m_recent[i]);
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()));
        entry->setToolTip(file);
        entry->setStatusTip(file);
        // A file that went (or stands on a drive not mounted now) stays
        // listed but cannot be chosen.
        entry->setEnabled(QFileInfo(file).isFile());
        // OpenCollageFile asks to save the open collage first.
        connect(entry, &QAction::triggered, this, [this, file] {
            if (openCollageFile(file.toStdString()))
                m_window.requestCanvasRepaint();
        });
    }
    menu->setToolTipsVisible(true);
    menu->setEnabled(!m_recent.empty());
}

void ProjectCommands::menuNewCollageClick()
{
    newCollage();
}

void ProjectCommands::ToolButtonNewClick()
{
    if (newCollage())
        m_window.requestCanvasRepaint();
}

void ProjectCommands::menuOpenCollageClick()
{
    run("menuOpenCollageClick", texts::kErrorOpeningCollage, [this] { m_session.OpenCommand(); });
}

void ProjectCommands::menuSaveCollageClick()
{
    run("menuSaveCollageClick", texts::kErrorSavingCollage, [this] { m_session.SaveCommand(); });
}

void ProjectCommands::ToolButtonSaveClick()
{
    // The hourglass stays a moment after the save, so a quick save is still
    // seen; the window keeps painting and answering meanwhile. The
    // unsaved-changes mark is left as the save left it: a save that did not
    // happen keeps it.
    if (run("ToolButtonSaveClick", texts::kErrorSavingCollage, [this] { m_session.SaveCommand(); })) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(kSaveHourglassMilliseconds, [] { QGuiApplication::restoreOverrideCursor(); });
    }
}

void ProjectCommands::menuSaveCollageAsClick()
{
    run("menuSaveCollageAsClick", texts::kErrorSavingCollage, [this] { m_session.SaveAsCommand(); });
}

void ProjectCommands::menuCanvasSizeClick()
{
    run("menuCanvasSizeClick", texts::kErrorCanvasSize, [this] { m_session.CanvasSizeCommand(); });
}

bool ProjectCommands::saveIfModified()
{
    // A failure on the way keeps the window open with its changes.
    bool goOn = false;
    run("SaveIfModified", texts::kErrorSavingCollage, [&] {
        m_session.SaveIfModified();
        goOn = !m_session.saveQuestionCancelled();
    });
    return goOn;
}

bool ProjectCommands::newCollage()
{
    bool created = false;
    run("menuNewCollageClick", document::texts::kNewCollageError, [&] { created = m_session.NewCollage(); });
    return created;
}

bool ProjectCommands::openCollageFile(const std::string& path)
{
    if (path.empty())
        return false; // an empty path would mean the New Collage dialog
    // A name given on the command line is taken from the folder the program
    // was started in, and kept as a full path for later saves.
    const std::string fullPath = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    bool opened = false;
    run("OpenCollageFile", texts::kErrorOpeningCollage,
        [&] { opened = m_session.OpenCollageFile(fullPath); });
    return opened;
}

} // namespace quiltara::app
