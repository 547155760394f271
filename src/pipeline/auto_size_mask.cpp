/*
 * Decides whether an object's mask is used and, when needed, fits it into the collage's working
 * MaskBitmap and the object's MaskStream. AutoSizeMask screens the object with maskApplies and
 * reuses a clean stored mask. Otherwise it calls fit, which draws a custom outline or loads a mask
 * picture, found by locateMaskFile, through the shared maskPictures cache. Failures come back as a
 * MaskState: a missing file through the local MaskFileMissing, and any other std::exception
 * through the catch-all.
 */
#include "pipeline/auto_size_mask.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/text_field.h"
#include "document/view_geometry.h"
#include "imaging/mask_fit.h"
#include "imaging/pixel_format.h"
#include "pipeline/pipeline_support.h"
#include "pipeline/texts.h"
#include "pipeline/working_bitmaps.h"

#include <exception>

namespace quiltara::pipeline {

namespace {

// A mask file that is nowhere to be found: logged, the blend is left out.
struct MaskFileMissing {};

imaging::Size zoomed(imaging::Size size, float zoom)
{
    return {document::zoomTrunc(size.width, zoom), document::zoomTrunc(size.height, zoom)};
}

void fit(document::Collage& collage, int slot)
{
    document::ScreenObject& o = collage.object(slot);
    WorkingBitmaps& work = workingBitmaps(collage);
    const float zoom = collage.Zoom;
    const imaging::Size resized{work.ResizedBitmap.width(), work.ResizedBitmap.height()};

    imaging::Bitmap drawn;
    imaging::PixelView source;
    if (o.CustomMasked) {
        imaging::drawCustomMaskSource(customOutlineOf(o), {o.CustomMaskWidth, o.CustomMaskHeight}, resized,
                                      zoom, drawn);
        source = drawn.view();
    } else {
        const std::string stored = document::textOf(o.MaskFileName);
        const std::string path = locateMaskFile(stored);
        // An empty path means neither place holds the file; throwing skips loading and lets
        // AutoSizeMask return Failed without an error box.
        if (path.empty()) {
            app::LogAction("AutoSizeMask", std::string(texts::kMaskMissingLog) + stored);
            throw MaskFileMissing{};
        }
        app::LogAction("AutoSizeMask", std::string(texts::kMaskLoadingLog) + path);
        source = maskPictures().picture(path).view();
    }

    imaging::MaskFit fit;
    // Brings any angle into 0 ... 359, negative ones too: -90 gives (-90 + 360) % 360 = 270, and
    // 450 gives (90 + 360) % 360 = 90.
    const int angle = (o.RotationAngle % 360 + 360) % 360;
    if (o.IsText) {
        fit.fitted = {work.DisplayBitmap.width(), work.DisplayBitmap.height()};
        fit.output = fit.fitted;
    } else {
        fit.output = zoomed(resized, zoom);
        fit.angle = angle;
        // A turned photo's mask is fitted to its zoomed unturned size and then turned into the
        // zoomed resized size; an unturned one uses the zoomed resized size for both.
        fit.fitted = angle != 0 ? zoomed({o.UnrotatedWidth, o.UnrotatedHeight}, zoom) : fit.output;
    }
    // A custom mask's source has the zoomed size already: an unturned one is
    // used as it is.
    fit.resample = !o.CustomMasked || fit.angle != 0;
    imaging::fitMask(source, fit, imaging::workingBytesPerPixel(), work.MaskBitmap);
    storeBitmap(o.MaskStream, work.MaskBitmap);
}

} // namespace

imaging::MaskPictureCache& maskPictures()
{
    static imaging::MaskPictureCache cache;
    return cache;
}

std::string locateMaskFile(const std::string& maskFileName)
{
    if (maskFileName.empty())
        return {};
    // Only the file name part is looked up in MASKS, so a file there is preferred even when the
    // stored path also exists.
    const std::string inMasks = app::programPath("MASKS/" + app::fileNamePart(maskFileName));
    if (app::FileExistsQuiet(inMasks))
        return inMasks;
    if (app::FileExistsQuiet(maskFileName))
        return maskFileName;
    return {};
}

imaging::CustomMaskOutline customOutlineOf(const document::SCREENOBJECT& object)
{
    imaging::CustomMaskOutline outline;
    // Every slot is copied, used or not; count says how many points the outline has.
    for (int i = 0; i < imaging::kCustomMaskPointSlots; ++i)
        outline.points[i] = {object.CustomMaskPoints[i].X, object.CustomMaskPoints[i].Y};
    outline.count = object.CustomMaskPointCount;
    return outline;
}

bool maskApplies(const document::SCREENOBJECT& o)
{
    return o.Masked && (!o.CustomMasked || imaging::customMaskUsable(
                                               customOutlineOf(o), {o.CustomMaskWidth, o.CustomMaskHeight}));
}

MaskState AutoSizeMask(document::Collage& collage, int slot, PipelineHost& host)
{
    document::ScreenObject& o = collage.object(slot);
    WorkingBitmaps& work = workingBitmaps(collage);
    if (!maskApplies(o))
        return MaskState::NoMask;
    // A clean object with a stored stream is not fitted again; an empty MaskBitmap here, left by a
    // failed fit, keeps reporting Failed until MaskDirty is set.
    if (!o.MaskDirty && o.MaskStream)
        return work.MaskBitmap.empty() ? MaskState::Failed : MaskState::Ready;
    // Cleared before fitting, so a failed fit is not retried on every pass.
    o.MaskDirty = 0;
    try {
        fit(collage, slot);
        return MaskState::Ready;
    }
    catch (const MaskFileMissing&) {
        // The stream is left as it was; when there is none, the next call looks for the file
        // again.
        return MaskState::Failed;
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kMaskFitFailed);
        host.showError(texts::kMaskFitFailed);
        // An empty stream: later passes skip the blend without trying again
        // until the mask changes.
        work.MaskBitmap.release();
        o.MaskStream = std::make_unique<imaging::BmpStream>();
        return MaskState::Failed;
    }
}

} // namespace quiltara::pipeline
