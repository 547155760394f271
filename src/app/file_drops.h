#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

class QMimeData;

namespace quiltara::app {

class PhotoCommands;
class ProjectCommands;
class TfrmMain;

// What a drop of files from a file manager does.
struct DroppedFiles {
    QString collage;    // a .CLG file: opened (the first one)
    QStringList photos; // picture files, in the order dropped
};

// Sorts dropped local files into a collage to open and photos to add, by
// their names' extensions; anything else is left out.
DroppedFiles sortDroppedFiles(const QStringList& files);
// The local files a drag carries (none for anything else).
QStringList localFilesOf(const QMimeData* data);

// Files dropped on the main window: picture files dropped on the canvas are
// added where they were dropped, as Add Photo adds them (several in a small
// cascade); a .CLG dropped anywhere on the window is opened, after the
// question whether to save the open collage.
class FileDrops final : public QObject {
    Q_OBJECT

public:
    FileDrops(TfrmMain& window, PhotoCommands& photos, ProjectCommands& project);
    ~FileDrops() override;

    // The drop itself; at is a point of the drawing surface (canvas
    // pixels), or none when the files were dropped beside the canvas.
    void drop(const DroppedFiles& files, const QPoint* at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmMain& m_window;
    PhotoCommands& m_photos;
    ProjectCommands& m_project;
};

} // namespace quiltara::app
