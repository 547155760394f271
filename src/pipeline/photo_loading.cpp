/*
 * Loads a photo file into an object. It picks the decoder from the file name, chooses the decoded
 * size by the large-photo rule, decodes into the working DiskPhotoBitmap and stores that in a
 * fresh DiskPhotoStream. It then stretches or resamples the photo, or its crop, into a target
 * bitmap that goes into ResizedPhotoStream and the preview. Failures are caught, logged, shown
 * through the host and returned as false. LoadFromDisk starts an object afresh, and
 * DiskPhotoReloader calls the same routine with a fixed size.
 */
#include "pipeline/photo_loading.h"

#include "base/action_log.h"
#include "base/failure_text.h"
#include "base/folders.h"
#include "document/log_time.h"
#include "imaging/large_photo.h"
#include "imaging/pixel_format.h"
#include "imaging/plain_stretch.h"
#include "imaging/resample.h"
#include "pipeline/photo_texts.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/resized_photo.h"
#include "pipeline/working_bitmaps.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace quiltara::pipeline {
namespace {

using app::LogAction;

// Shows the resampling status and logs a timestamp before and after the filtered resample, so its
// duration appears in the action log.
void resampleLogged(const imaging::PixelView& source, const imaging::PixelView& target, const char* step,
                    PipelineHost& host)
{
    host.showStatus(texts::kResamplingStatus);
    LogAction(step, document::logTimestamp());
    imaging::resampleInto(source, target);
    LogAction("StretchAndResample FINISH ", document::logTimestamp());
}

// The file to read: the given one, or its namesake in data/temp when its
// folder is gone (a clipboard photo of a collage whose folder was missing).
std::string fileToRead(const std::string& fileName)
{
    // For example, "C:/old/pic.jpg" with C:/old/ gone is read as pic.jpg from the temp data
    // folder. A bare name has an empty folder part and is read as given.
    const std::string name = app::fileNamePart(fileName);
    const std::string folder = fileName.substr(0, fileName.size() - name.size());
    if (!folder.empty() && !app::FolderExistsQuiet(folder))
        return app::joinPath(app::TempDataFolder(), name);
    return fileName;
}

} // namespace

imaging::PictureRoute photoRouteForPath(std::string_view path)
{
    return imaging::routeForFileName(app::fileNamePart(path));
}

std::string largePhotoQuestion(imaging::Size photo)
{
    return texts::kLargePhotoQuestionStart + std::to_string(photo.width) + "x" +
           std::to_string(photo.height) + texts::kLargePhotoQuestionEnd;
}

imaging::Size loadedPhotoSize(imaging::PictureRoute route, imaging::Size photo, bool ask,
                              document::Flag& reduceLarge, PipelineHost& host)
{
    // No reduced size means the photo is within the limit, so it keeps its size whatever its
    // format.
    const std::optional<imaging::Size> reduced = imaging::largePhotoReducedSize(photo);
    if (!reduced)
        return photo;
    switch (route) {
    case imaging::PictureRoute::Jpeg:
        return *reduced;
    case imaging::PictureRoute::Gif:
    case imaging::PictureRoute::Bmp:
        return photo;
    case imaging::PictureRoute::Generic:
        break;
    }
    // With ask, the answer is stored in reduceLarge. Without ask, the stored flag decides, so a
    // reload repeats the earlier choice.
    if (ask)
        reduceLarge = host.askYesNo(largePhotoQuestion(photo)) ? 1 : 0;
    return reduceLarge ? *reduced : photo;
}

std::string loadFailureText(std::string_view message)
{
    // The codes are checked in order and the first one found in the message wins. No match gives
    // the generic text.
    static constexpr std::pair<const char*, const char*> kTable[] = {
        {"JPEG error #67", texts::kIncompleteJpeg}, {"JPEG error #36", texts::kJpegWriteError},
        {"JPEG error #52", texts::kNotAJpeg},       {"JPEG error #53", texts::kOutOfMemory},
        {"JPEG error #60", texts::kIncompleteJpeg},
    };
    for (const auto& [code, text] : kTable)
        if (message.find(code) != std::string_view::npos)
            return text;
    return texts::kUnknownLoadError;
}

bool LoadDiskImageIntoStream(document::Collage& collage, int slot, const std::string& fileName, bool ask,
                             bool keepSize, imaging::Bitmap& target, PipelineHost& host)
{
    LogAction("LoadDiskImageIntoStream", "Loading " + fileName);
    host.showStatus(texts::kLoadingStatusStart + app::fileNamePart(fileName) + texts::kLoadingStatusEnd);
    try {
        document::ScreenObject& o = collage.object(slot);
        const std::string file = fileToRead(fileName);
        // CropRect is kept in pixels of the stored photo and reused here. It is clamped below to
        // the newly decoded size.
        const bool cropped = hasCrop(o.CropRect);
        const imaging::PictureRoute route = photoRouteForPath(file);
        const int bytesPerPixel = imaging::workingBytesPerPixel();

        // Decode at the size the large-photo rule gives, straight into the
        // working DiskPhotoBitmap, which then holds this object's photo.
        const std::vector<std::uint8_t> bytes = imaging::readPictureFile(file);
        const imaging::PictureInfo info = imaging::queryPicture(bytes, route);
        const imaging::Size size = loadedPhotoSize(route, info.size, ask, o.ReduceLarge, host);
        imaging::Bitmap& photo = workingBitmaps(collage).DiskPhotoBitmap;
        // ResizeCacheIndex is -1 while decoding, so if decoding throws, no object is recorded as
        // held in DiskPhotoBitmap.
        collage.ResizeCacheIndex = -1;
        imaging::decodePicture(
            bytes, route,
            imaging::decodeAs(bytesPerPixel, size == info.size ? std::nullopt : std::optional(size)), photo);
        collage.ResizeCacheIndex = slot;
        o.SourceWidth = photo.width();
        o.SourceHeight = photo.height();

        // A new stream: the old one may be held by an undo step.
        auto disk = std::make_shared<imaging::BmpStream>();
        disk->store(photo.view());
        o.DiskPhotoStream = std::move(disk);

        // keepSize keeps the caller's size, with each side raised to at least 1. Otherwise target
        // takes the decoded photo's size.
        if (keepSize)
            target.resize(std::max(target.width(), 1), std::max(target.height(), 1), bytesPerPixel);
        else
            target.resize(photo.width(), photo.height(), bytesPerPixel);

        const imaging::PixelView whole = photo.view();
        if (cropped) {
            // The crop is clamped first, so a crop taken from a larger earlier decode stays inside
            // this photo.
            o.CropRect = clampToPicture(o.CropRect, photo.width(), photo.height());
            const imaging::PixelView crop = subView(whole, o.CropRect);
            // Transparent photos are always stretched with plainStretch, whether cropped or not;
            // only opaque photos go through the resampler.
            if (o.Transparent)
                imaging::plainStretch(crop, target.view());
            else
                resampleLogged(crop, target.view(), "StretchAndResample Crop", host);
        } else if (o.Transparent) {
            imaging::plainStretch(whole, target.view());
        } else if (route == imaging::PictureRoute::Jpeg &&
                   (photo.width() >= 1200 || photo.height() >= 1200)) {
            // Large JPEGs skip the Lanczos filter at load.
            imaging::plainStretch(whole, target.view());
        } else {
            resampleLogged(whole, target.view(), "StretchAndResample", host);
        }

        // The resized stream is created on the first load and overwritten on later ones.
        if (!o.ResizedPhotoStream)
            o.ResizedPhotoStream = std::make_unique<imaging::BmpStream>();
        o.ResizedPhotoStream->store(target.view());
        o.ResizedWidth = target.width();
        o.ResizedHeight = target.height();
        makePreviewStream(o, target);

        // A rotated photo takes its ratio from the unrotated size when that is known, and a crop
        // overrides both. A crop from 0,0 to 800,600 gives 800/600 = 1.3333.
        if (o.Rotated && o.UnrotatedWidth > 0 && o.UnrotatedHeight > 0)
            o.AspectRatio = static_cast<float>(o.UnrotatedWidth) / static_cast<float>(o.UnrotatedHeight);
        else
            o.AspectRatio = static_cast<float>(target.width()) / static_cast<float>(target.height());
        if (cropped)
            o.AspectRatio = static_cast<float>(o.CropRect.Right - o.CropRect.Left) /
                            static_cast<float>(o.CropRect.Bottom - o.CropRect.Top);
        return true;
    }
    catch (const std::exception& e) {
        app::LogError(e, "LoadDiskImageIntoStream");
        // The decoder's message chooses the box text and is also added as the cause.
        host.showError(app::withCause(loadFailureText(e.what()), e.what()));
    }
    catch (...) {
        app::LogError("unknown exception", "LoadDiskImageIntoStream");
        host.showError(texts::kUnknownLoadError);
    }
    return false;
}

bool LoadFromDisk(document::Collage& collage, int slot, const std::string& fileName, PipelineHost& host)
{
    LogAction("LoadFromDisk", fileName);
    try {
        // The old streams are deleted and new empty ones set up before loading begins.
        document::DeleteCollagePhoto(collage, slot);
        document::InitCollagePhoto(collage, slot);
        imaging::Bitmap& resized = workingBitmaps(collage).ResizedBitmap;
        // ask=true puts the large-photo question, and keepSize=false sizes ResizedBitmap to the
        // decoded photo. The callee has already shown its own failure, so false returns with no
        // second box.
        if (!LoadDiskImageIntoStream(collage, slot, fileName, true, false, resized, host))
            return false;
        document::ScreenObject& o = collage.object(slot);
        o.Width = resized.width();
        o.Height = resized.height();
        return true;
    }
    catch (const std::exception& e) {
        app::LogError(e, "LoadFromDisk");
        host.showError(app::withCause(texts::kLoadFromDiskFailure, e.what()));
        return false;
    }
    catch (...) {
        app::LogError("unknown exception", "LoadFromDisk");
    }
    // Only an unknown exception reaches this point, because the std::exception handler returns
    // with its own box.
    host.showError(texts::kLoadFromDiskFailure);
    return false;
}

} // namespace quiltara::pipeline
