#include "pipeline/add_photo.h"

#include "base/action_log.h"
#include "base/failure_text.h"
#include "base/folders.h"
#include "document/atomic_file.h"
#include "document/document_error.h"
#include "document/project_error.h"
#include "document/text_field.h"
#include "imaging/bmp_stream.h"
#include "pipeline/best_fit.h"
#include "pipeline/data_folder_copy.h"
#include "pipeline/photo_loading.h"
#include "pipeline/photo_texts.h"
#include "pipeline/render_pass.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace quiltara::pipeline {
namespace {

using app::LogAction;

// The file FileName names and the file that is loaded.
struct PhotoFiles {
    std::string fileName;
    std::string load;
};

// A disk photo is copied into the photo folder; FileName keeps the chosen
// path unless the copy had to take another name, in which case it names the
// copy (ReloadImages finds the copy by FileName's file-name part).
PhotoFiles diskPhotoFiles(const document::Collage& collage, const std::string& file, PhotoCopy& copy)
{
    copy = planPhotoCopy(file, photoCopyFolder(collage));
    return {copy.renamed ? copy.path : file, copy.path};
}

// A clipboard picture is saved into the photo folder; FileName names it in
// the project's own data folder even while that does not exist yet (the
// first save renames data/temp to it), so the loader finds it in data/temp
// until then.
PhotoFiles clipboardFiles(const document::Collage& collage, std::string& saveTo)
{
    const std::string folder = photoCopyFolder(collage);
    const std::string name = freshClipboardFileName(folder);
    saveTo = app::joinPath(folder, name);
    const std::string project = document::textOf(collage.CollageName);
    const std::string named =
        project.empty() ? saveTo : app::joinPath(app::joinPath(app::DataFolder(), project), name);
    return {named, named};
}

// Written whole or not at all.
void savePicture(const imaging::Bitmap& picture, const std::string& path)
{
    try {
        document::replaceFileContents(path, imaging::encodeBmp(picture.view()));
    }
    catch (const document::SaveError& e) {
        throw document::DocumentError("Cannot write the clipboard photo to " + path + ": " + e.cause());
    }
}

// What a replaced photo had, to put back when its replacement fails.
class ReplacedPhoto {
public:
    ReplacedPhoto(document::Collage& collage, int slot) : m_collage(collage), m_slot(slot)
    {
        document::ScreenObject& o = collage.object(slot);
        m_record = o.record();
        std::array<document::ImageStream*, 9> streams = o.streams();
        for (std::size_t i = 0; i < streams.size(); ++i)
            m_streams[i] = std::move(*streams[i]);
    }

    void restore()
    {
        document::ScreenObject& o = m_collage.object(m_slot);
        o.record() = m_record;
        std::array<document::ImageStream*, 9> streams = o.streams();
        for (std::size_t i = 0; i < streams.size(); ++i)
            *streams[i] = std::move(m_streams[i]);
        document::markForRefresh(o);
        m_collage.ResizeCacheIndex = -1;
    }

private:
    document::Collage& m_collage;
    int m_slot;
    document::SCREENOBJECT m_record;
    std::array<document::ImageStream, 9> m_streams;
};

// Undoes a half-made add: the new object goes, a replaced photo comes back,
// and the file this add put into the photo folder is removed.
class AddGuard {
public:
    AddGuard(document::Collage& collage, int slot, std::optional<ReplacedPhoto>& replaced)
        : m_collage(collage), m_slot(slot), m_replaced(replaced)
    {}
    ~AddGuard()
    {
        if (m_done)
            return;
        if (m_replaced)
            m_replaced->restore();
        else
            document::deletePhoto(m_collage, m_slot);
        if (!m_madeFile.empty()) {
            std::error_code ignored;
            std::filesystem::remove(m_madeFile, ignored);
            LogAction("AddNewPhotoToCollage", "removed " + m_madeFile);
        }
    }
    // A file made for this add alone (not a copy other objects share).
    void made(std::string file) { m_madeFile = std::move(file); }
    void done() { m_done = true; }

private:
    document::Collage& m_collage;
    int m_slot;
    std::optional<ReplacedPhoto>& m_replaced;
    std::string m_madeFile;
    bool m_done = false;
};

void size(document::Collage& collage, int slot, const PhotoToAdd& photo, int oldWidth, int oldHeight,
          PipelineHost& host)
{
    if (photo.replace)
        BestFitReplacePhoto(collage, slot, oldWidth, oldHeight, host);
    else if (photo.useGivenFile)
        SetPhotoDimensions(collage, slot, photo.cropRect, photo.placeRect, host);
    else
        BestFit(collage, slot, host);
}

} // namespace

int AddPhotoToCollage(document::Collage& collage, const PhotoToAdd& photo, PipelineHost& host)
{
    LogAction("AddNewPhotoToCollage");
    const bool fromClipboard = photo.clipboard != nullptr;
    if (photo.replace &&
        (fromClipboard || !collage.isLive(collage.SelIndex) || !collage.object(collage.SelIndex).IsPhoto))
        return -1;
    int oldWidth = 1;
    int oldHeight = 1;
    if (photo.replace) {
        const document::ScreenObject& selected = collage.object(collage.SelIndex);
        oldWidth = std::max(selected.Width, 1);
        oldHeight = std::max(selected.Height, 1);
    }

    // Only a plain file is copied and read (a folder or a device would not
    // be a photo, and reading a pipe would never end).
    std::error_code error;
    if (!fromClipboard && !std::filesystem::is_regular_file(photo.file, error)) {
        const std::string cause =
            photo.file +
            (std::filesystem::exists(photo.file, error) ? " is not a file" : ": No such file or directory");
        app::LogError(cause, "AddNewPhotoToCollage");
        host.showError(app::withCause(texts::kUnknownLoadError, cause));
        return -1;
    }

    PhotoCopy copy;
    std::string clipboardFile;
    const PhotoFiles files =
        fromClipboard ? clipboardFiles(collage, clipboardFile) : diskPhotoFiles(collage, photo.file, copy);
    LogAction("AddNewPhotoToCollage", fromClipboard ? clipboardFile : photo.file);

    // FileName holds 149 characters and a terminating zero; a longer path
    // would be cut and name another file.
    document::SCREENOBJECT probe{};
    if (!document::storeTerminatedText(probe.FileName, files.fileName)) {
        LogAction("AddNewPhotoToCollage", "path too long for FileName: " + files.fileName);
        host.showError(texts::kPathTooLongStart + files.fileName + texts::kPathTooLongEnd);
        return -1;
    }

    std::optional<ReplacedPhoto> replaced;
    int slot = collage.SelIndex;
    if (photo.replace)
        replaced.emplace(collage, slot);
    else {
        try {
            slot = document::AddNewSelection(collage, 0, 0, 20, 20);
        }
        catch (const document::DocumentError& e) { // all 200 slots in use
            host.showError(e.what());
            return -1;
        }
    }
    AddGuard guard(collage, slot, replaced);

    document::ScreenObject& o = collage.object(slot);
    o.InUse = 1;
    o.Transparent = photo.transparent ? 1 : 0;
    o.IsPhoto = 1;
    o.FromClipboard = fromClipboard ? 1 : 0;
    document::storeTerminatedText(o.FileName, files.fileName);
    if (fromClipboard) {
        savePicture(*photo.clipboard, clipboardFile);
        guard.made(clipboardFile);
    } else {
        makePhotoCopy(photo.file, copy);
        if (!copy.exists)
            guard.made(copy.path);
        o.CropRect = document::kNoRect;
    }
    if (!LoadFromDisk(collage, slot, files.load, host))
        return -1; // reported; the guard undoes the add

    if (!photo.replace && !photo.useGivenFile) {
        o.Left = photo.dropAt ? photo.dropAt->X : 6 + photo.viewCorner.X;
        o.Top = photo.dropAt ? photo.dropAt->Y : 6 + photo.viewCorner.Y;
    }
    o.TransparentColor = document::kTransparentColorNotTaken;
    size(collage, slot, photo, oldWidth, oldHeight, host);

    document::UpdateSelRect(collage, slot);
    collage.LastRubberRect = collage.SelRect;
    collage.DragStartRect = collage.SelRect;
    collage.Dragging = 0;
    document::selectSlot(collage, slot);
    document::markModified(collage);
    guard.done();

    if (!photo.useGivenFile) {
        document::MarkToRefreshAllOnScreenObjects(collage, renderViewport(collage, host));
        RenderAllMarkedPhotos(collage, host);
        collage.observer().fullRepaintRequested();
    }
    return slot;
}

} // namespace quiltara::pipeline
