#include "app/file_drops.h"

#include "app/main_window.h"
#include "app/photo_commands.h"
#include "app/project_commands.h"
#include "app/texts.h"
#include "base/action_log.h"
#include "canvas/collage_view.h"
#include "document/view_geometry.h"
#include "pipeline/photo_texts.h"
#include "ui/command_steps.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace quiltara::app {
namespace {

// Each further photo of one drop stands this far (collage pixels) below and
// right of the one before, so none hides another wholly.
constexpr int kCascadeStep = 24;

// The extensions the picture dialog offers ("All Images").
const QStringList& pictureExtensions()
{
    static const QStringList extensions = [] {
        QStringList found;
        const QString all = QString::fromUtf8(texts::kPictureFilter).section(QStringLiteral(";;"), 0, 0);
        const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
        for (auto it = pattern.globalMatch(all); it.hasNext();)
            found << it.next().captured(1).toLower();
        return found;
    }();
    return extensions;
}

bool isCollageFile(const QString& file)
{
    return QFileInfo(file).suffix().compare(QStringLiteral("clg"), Qt::CaseInsensitive) == 0;
}

} // namespace

DroppedFiles sortDroppedFiles(const QStringList& files)
{
    DroppedFiles sorted;
    for (const QString& file : files) {
        if (isCollageFile(file)) {
            if (sorted.collage.isEmpty())
                sorted.collage = file;
        } else if (pictureExtensions().contains(QFileInfo(file).suffix().toLower())) {
            sorted.photos << file;
        }
    }
    return sorted;
}

QStringList localFilesOf(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

FileDrops::FileDrops(TfrmMain& window, PhotoCommands& photos, ProjectCommands& project)
    : QObject(&window), m_window(window), m_photos(photos), m_project(project)
{
    // The window takes what is dropped beside the canvas; the canvas's own
    // drag handling (the drag cursor over objects) stays for anything but
    // files.
    m_window.setAcceptDrops(true);
    m_window.installEventFilter(this);
    m_window.scrollBoxCollage()->paintBox()->installEventFilter(this);
}

FileDrops::~FileDrops()
{
    m_window.scrollBoxCollage()->paintBox()->removeEventFilter(this);
    m_window.removeEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drag = static_cast<QDropEvent*>(event);
    const DroppedFiles files = sortDroppedFiles(localFilesOf(drag->mimeData()));
    const bool onCanvas = watched == m_window.scrollBoxCollage()->paintBox();
    // Photos need a place on the canvas; a collage may land anywhere.
    const bool wanted = !files.collage.isEmpty() || (onCanvas && !files.photos.isEmpty());
    if (!wanted) {
        if (!localFilesOf(drag->mimeData()).isEmpty()) {
            drag->ignore();
            return true; // files of no use here: no drag cursor
        }
        return false;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type == QEvent::Drop) {
        const QPoint at = m_window.scrollBoxCollage()->surfacePoint(drag->position());
        drop(files, onCanvas ? &at : nullptr);
    }
    return true;
}

void FileDrops::drop(const DroppedFiles& files, const QPoint* at)
{
    m_window.activateWindow();
    if (!files.collage.isEmpty()) {
        LogAction("FileDrop", files.collage.toStdString());
        // OpenCollageFile asks whether to save the open collage first.
        if (m_project.openCollageFile(files.collage.toStdString()))
            m_window.requestCanvasRepaint();
        return;
    }
    if (!at)
        return;
    // The photos of one drop are one step of the undo history.
    CommandScope command(texts::kStepDropPhotos);
    const document::Collage& collage = m_window.collage();
    const float zoom = collage.Zoom;
    int added = 0;
    for (int i = 0; i < files.photos.size(); ++i) {
        LogAction("FileDrop", files.photos[i].toStdString());
        pipeline::PhotoToAdd photo;
        photo.file = files.photos[i].toStdString();
        photo.dropAt = document::Point32{document::unzoomTrunc(at->x(), zoom) + i * kCascadeStep,
                                         document::unzoomTrunc(at->y(), zoom) + i * kCascadeStep};
        if (m_photos.AddNewPhotoToCollage(PhotoCommands::Source::DroppedFile, photo) >= 0)
            ++added;
    }
    if (added > 0)
        m_window.setStatusText(7, QString::fromUtf8(pipeline::texts::kPhotoAddedStatus));
}

} // namespace quiltara::app
