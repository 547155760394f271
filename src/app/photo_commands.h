#pragma once

#include "document/records.h"
#include "imaging/bitmap.h"
#include "pipeline/add_photo.h"
#include "pipeline/pipeline_host.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QImage;

namespace quiltara::app {

class TfrmMain;

// The clipboard's picture as a bitmap in the working pixel format (a
// picture with alpha is laid over white), or nothing when the clipboard
// holds no picture.
std::optional<imaging::Bitmap> clipboardBitmap();
// The same conversion for any picture.
imaging::Bitmap bitmapFromImage(const QImage& image);

// The commands that add photos: from disk, from the clipboard, as
// transparent photos, and "&Replace Photo ..", on every menu, pop-up and
// tool button that offers them. Made in main() beside the window, after it
// and destroyed before it.
class PhotoCommands final : public QObject {
    Q_OBJECT

public:
    PhotoCommands(TfrmMain& window, pipeline::PipelineHost& host);

    // Where the photo comes from: the picture dialog, the clipboard, the
    // file the request names (the automatic layouts; not rendered), or a
    // file dropped on the canvas (added as from the dialog, at dropAt).
    enum class Source { PictureDialog, Clipboard, GivenFile, DroppedFile };

    // The one entry point, as the commands and the automatic layout call it:
    // photo says how the photo is added (transparent, replacing the
    // selected one, cut and placed); its file and clipboard are filled here
    // from the source. Returns the slot of the added or replaced photo, or
    // -1 when nothing was added (cancelled, nothing to paste, or a failure
    // that was shown).
    int AddNewPhotoToCollage(Source source, pipeline::PhotoToAdd photo);

    // The handlers.
    void addPhotoFromDisk(bool transparent);
    void pastePhoto(bool transparent);
    void sbPhotoClick();
    void menuReplacePhotoClick();

    // The folder the picture dialog opens in: the folder of the last photo
    // chosen, kept in the settings (PhotoOpenDirectory) from run to run.
    QString pictureFolder() const;

private:
    void wire();

    TfrmMain& m_window;
    pipeline::PipelineHost& m_host;
};

} // namespace quiltara::app
