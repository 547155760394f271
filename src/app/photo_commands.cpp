/*
 * Turns the add-photo, paste-photo and replace-photo commands into calls of
 * pipeline::AddPhotoToCollage, and converts clipboard pictures to the working pixel format. The
 * constructor connects the listed menu, pop-up and tool-button actions to four handlers. Each
 * handler fills a pipeline::PhotoToAdd and passes it, with a Source, to AddNewPhotoToCollage. That
 * method takes the file from the picture dialog or the bitmap from the clipboard, and takes the
 * replaced photo's Objects-menu entry off and puts it back. It runs the pipeline at the window's
 * error boundary, then updates menus, tool buttons and the canvas. The dialog's start folder lives
 * in the window settings and follows each chosen file.
 */
#include "app/photo_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "base/action_log.h"
#include "base/folders.h"
#include "canvas/collage_view.h"
#include "imaging/pixel_format.h"
#include "pipeline/add_photo.h"
#include "pipeline/photo_texts.h"
#include "ui/command_boundary.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <cstring>

namespace quiltara::app {

imaging::Bitmap bitmapFromImage(const QImage& image)
{
    // Lay the picture over white, as pictures with alpha are loaded.
    QImage opaque(image.size(), QImage::Format_RGB32);
    // White shows wherever the drawn picture has alpha below full, because drawImage blends the
    // picture over this fill.
    opaque.fill(Qt::white);
    {
        // The painter ends at the closing brace, so all its drawing is finished before the pixels
        // are read below.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    const int bytesPerPixel = imaging::workingBytesPerPixel();
    imaging::Bitmap bitmap(opaque.width(), opaque.height(), bytesPerPixel);
    // Format_RGB32 rows are B, G, R, 0xFF in memory.
    const imaging::PixelView source{opaque.bits(), opaque.width(), opaque.height(), 4, opaque.bytesPerLine()};
    imaging::copyPixels(source, bitmap.view());
    // When the working format has 4 bytes per pixel, the fourth byte of every pixel is set to 0.
    // For example, bytes B, G, R, 0xFF become B, G, R, 0. With any other size the copy is left as
    // it is.
    if (bytesPerPixel == 4)
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                bitmap.view().pixel(x, y)[3] = 0;
    return bitmap;
}

// Returns nothing when there is no mime data, no image, a null or empty image, or when bitmapBytes
// gives zero bytes for the picture's size.
std::optional<imaging::Bitmap> clipboardBitmap()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return std::nullopt;
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull() || image.width() <= 0 || image.height() <= 0 ||
        imaging::bitmapBytes(image.width(), image.height(), 4) == 0)
        return std::nullopt;
    return bitmapFromImage(image);
}

namespace {

// An empty file means a clipboard paste and gives the plain message. Otherwise the message is the
// start text, then the file's name part from fileNamePart, then the end text.
QString notAddedStatus(const std::string& file)
{
    if (file.empty())
        return QString::fromUtf8(pipeline::texts::kPhotoNotAddedStatus);
    return QString::fromUtf8(pipeline::texts::kPhotoNotAddedStatusStart) +
           QString::fromStdString(fileNamePart(file)) +
           QString::fromUtf8(pipeline::texts::kPhotoNotAddedStatusEnd);
}

} // namespace

// wire() runs in the constructor, so the actions reach the handlers as soon as this object exists.
// The window is its QObject parent.
PhotoCommands::PhotoCommands(TfrmMain& window, pipeline::PipelineHost& host)
    : QObject(&window), m_window(window), m_host(host)
{
    wire();
}

// An empty setting falls back to PicturesFolder().
QString PhotoCommands::pictureFolder() const
{
    const std::string& folder = m_window.settings().folders.photoOpen;
    return QString::fromStdString(folder.empty() ? PicturesFolder() : folder);
}

// The four disk actions and the four clipboard actions of each kind share one handler.
// sbPhotoAction goes through sbPhotoClick, which also sets the status text.
void PhotoCommands::wire()
{
    MainCommands& c = m_window.commands();
    for (QAction* fromDisk :
         {c.menuAddPhotoFromDisk, c.collageMenuPhotoFromDisk, c.popupPhotoFromDisk, c.ToolButtonPhoto})
        wireCommand(fromDisk, this, [this] { addPhotoFromDisk(false); });
    wireCommand(c.sbPhotoAction, this, [this] { sbPhotoClick(); });
    for (QAction* transparent : {c.menuAddTransparentPhotoFromDisk, c.collageMenuTransparentPhotoFromDisk,
                                 c.popupTransparentPhotoFromDisk})
        wireCommand(transparent, this, [this] { addPhotoFromDisk(true); });
    for (QAction* paste : {c.menuPastePhoto, c.menuAddPhotoFromClipboard, c.collageMenuPhotoFromClipboard,
                           c.popupPhotoFromClipboard})
        wireCommand(paste, this, [this] { pastePhoto(false); });
    for (QAction* paste : {c.menuPasteTransparentPhoto, c.menuAddTransparentPhotoFromClipboard,
                           c.collageMenuTransparentPhotoFromClipboard, c.popupTransparentPhotoFromClipboard})
        wireCommand(paste, this, [this] { pastePhoto(true); });
    for (QAction* replace : {c.menuReplacePhoto, c.photoMenuReplacePhoto})
        wireCommand(replace, this, [this] { menuReplacePhotoClick(); });
}

void PhotoCommands::addPhotoFromDisk(bool transparent)
{
    pipeline::PhotoToAdd photo;
    photo.transparent = transparent;
    AddNewPhotoToCollage(Source::PictureDialog, photo);
}

// The clipboard is checked here so the user gets the information box. AddNewPhotoToCollage reads
// it again and just returns if it has emptied meanwhile.
void PhotoCommands::pastePhoto(bool transparent)
{
    if (!clipboardBitmap()) {
        prompter().message(&m_window, BoxKind::Information, QString::fromUtf8(texts::kClipboardEmpty));
        return;
    }
    pipeline::PhotoToAdd photo;
    photo.transparent = transparent;
    AddNewPhotoToCollage(Source::Clipboard, photo);
}

// The empty PhotoToAdd means an opaque photo that replaces nothing. Status field 7 is set only
// when a slot comes back.
void PhotoCommands::sbPhotoClick()
{
    if (AddNewPhotoToCollage(Source::PictureDialog, {}) >= 0)
        m_window.setStatusText(7, QString::fromUtf8(pipeline::texts::kPhotoAddedStatus));
}

void PhotoCommands::menuReplacePhotoClick()
{
    pipeline::PhotoToAdd photo;
    photo.replace = true;
    AddNewPhotoToCollage(Source::PictureDialog, photo);
}

int PhotoCommands::AddNewPhotoToCollage(Source source, pipeline::PhotoToAdd photo)
{
    document::Collage& collage = m_window.collage();
    const bool replace = photo.replace;
    // For GivenFile and DroppedFile, neither branch below fills file or clipboard, so the caller's
    // photo.file is used as passed.
    photo.useGivenFile = source == Source::GivenFile;
    const document::Viewport shown = pipeline::renderViewport(collage, m_host);
    photo.viewCorner = {shown.left, shown.top};
    // Stays -1 when the body returns early or throws.
    int added = -1;
    const QString failure = QString::fromUtf8(pipeline::texts::kAddPhotoFailure);
    runCommandShowingCause(&m_window, "AddNewPhotoToCollage", failure, [&] {
        std::optional<imaging::Bitmap> pasted;
        if (source == Source::Clipboard) {
            pasted = clipboardBitmap();
            if (!pasted)
                return; // nothing to paste: nothing happens
            // The pointer is into pasted, which lives only inside this lambda. The pipeline call
            // below is in the same scope, so the pointer is still valid there.
            photo.clipboard = &*pasted;
        } else if (source == Source::PictureDialog) {
            const QString chosen =
                prompter().pictureFileName(&m_window, QString::fromUtf8(texts::kAddPhotoTitle),
                                           pictureFolder(), QString::fromUtf8(texts::kPictureFilter));
            if (chosen.isEmpty())
                return; // cancelled: nothing changes
            photo.file = chosen.toStdString();
            // Written to collage.cfg at exit, so the next run starts here.
            m_window.settings().folders.photoOpen = QFileInfo(chosen).absolutePath().toStdString();
        }

        // The replaced photo's Objects-menu entry goes; whatever the slot
        // holds afterwards (the new photo, or the old one when the
        // replacement failed) gets its entry back.
        const int replacedSlot = replace ? collage.SelIndex : -1;
        if (replace)
            m_window.RemoveObjectMenuEntry(replacedSlot);
        // Puts the entry back only if the slot still holds an object, whether the new photo or the
        // old one.
        const auto entryBack = [&] {
            if (replace && collage.isLive(replacedSlot))
                m_window.AddObjectMenuEntry(
                    QString::fromStdString(document::ObjectCaption(collage.object(replacedSlot))),
                    replacedSlot);
        };
        // On an exception, the entry and the status are restored first, and the exception is then
        // rethrown to runCommandShowingCause.
        try {
            added = pipeline::AddPhotoToCollage(collage, photo, m_host);
        }
        catch (...) {
            entryBack();
            // The loading status would stand on after the error box.
            m_window.setStatusText(7, notAddedStatus(photo.file));
            throw;
        }
        entryBack();
        if (added < 0) {
            m_window.setStatusText(7, notAddedStatus(photo.file)); // the failure was shown
            return;
        }
        // When replacing, entryBack has already given the slot its entry back, so only a new photo
        // gets one here.
        if (!replace)
            m_window.AddObjectMenuEntry(
                QString::fromStdString(document::ObjectCaption(collage.object(added))), added);
        m_window.UpdatePhotoMenu();
        // This must follow UpdatePhotoMenu, whose EnablePhotoCommands enables these buttons for
        // any photo; disabling them earlier would be undone.
        if (collage.object(added).Transparent) {
            // A transparent photo takes no colour effects, mask or frame.
            MainCommands& c = m_window.commands();
            for (QAction* button :
                 {c.ToolButtonColorize, c.ToolButtonBrightness, c.ToolButtonMask, c.ToolButtonFrame})
                setCommandEnabled(button, false);
        }
        m_window.RefreshObjectMenu(added);
        // Photos from a given file get no repaint here.
        if (!photo.useGivenFile)
            m_window.scrollBoxCollage()->requestFullRepaint();
        m_window.activateWindow();
        m_window.setFocus();
    });
    return added;
}

} // namespace quiltara::app
