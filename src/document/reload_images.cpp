/*
 * Rebuilds the images of a collage just read. ReloadImages updates the caption and view, then a
 * Reload walks every live slot in order. Each object gets fresh streams and is reloaded as text or
 * photo through the PhotoReloader, each charged against one MemoryBudget. Objects that do not fit,
 * or whose photo file is not found, are taken out; the missing photos are gathered for the caller.
 * The background and selection then go to the observer, and the table and marks are tidied
 * whatever happened.
 */
#include "document/reload_images.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/collage_caption.h"
#include "document/log_time.h"
#include "document/project_reader.h"
#include "document/record_limits.h"
#include "document/text_field.h"
#include "document/texts.h"
#include "imaging/pixel_format.h"

#include <exception>

namespace quiltara::document {
namespace {

using app::LogAction;

// Keeps count of the image memory the objects of a file ask for.
class MemoryBudget {
public:
    // A budget of 0 means the default.
    explicit MemoryBudget(std::uint64_t budget) : m_left(budget ? budget : defaultBudget()) {}

    // The object's screen, resized and display images, at the most.
    bool take(PixelSize size)
    {
        // Widened to 64 bits before multiplying; a 1000 x 800 object at 4 working bytes per pixel
        // costs 1000 * 800 * 4 * 3 = 9,600,000 bytes.
        const std::uint64_t cost = static_cast<std::uint64_t>(size.width) *
                                   static_cast<std::uint64_t>(size.height) *
                                   static_cast<std::uint64_t>(imaging::workingBytesPerPixel()) * 3;
        // A refused object takes nothing, so a later, smaller object can still fit.
        if (cost > m_left)
            return false;
        m_left -= cost;
        return true;
    }

private:
    static std::uint64_t defaultBudget()
    {
        const std::uint64_t available = app::AvailablePhysicalMemory();
        // Half the available physical memory, or 2 GiB (2 << 30) when none is reported.
        return available ? available / 2 : std::uint64_t{2} << 30;
    }

    std::uint64_t m_left;
};

void takeOut(ScreenObject& object)
{
    // The object stops being in use and is marked missing, so no image is built for it.
    object.InUse = 0;
    object.Missing = 1;
}

void freshStreams(ScreenObject& o)
{
    // The five image streams get new, empty BmpStreams; mask, blur and rotated streams are
    // dropped.
    for (ImageStream* stream : {&o.DiskPhotoStream, &o.ScreenPhotoStream, &o.DisplayPhotoStream,
                                &o.ResizedPhotoStream, &o.PreviewStream})
        *stream = std::make_unique<imaging::BmpStream>();
    o.MaskStream.reset();
    o.BlurStream.reset();
    o.RotatedPhotoStream.reset();
    // Set because the blur and mask streams were just dropped.
    o.BlurDirty = 1;
    o.MaskDirty = 1;
}

class Reload {
public:
    Reload(Collage& collage, ProjectPrompter& prompter, PhotoReloader& reloader, const ReloadOptions& options)
        : m_collage(collage), m_prompter(prompter), m_reloader(reloader), m_budget(options.memoryBudget)
    {}

    void objects()
    {
        for (int slot = 0; slot < m_collage.NumSlots; ++slot) {
            // Only live slots are reloaded.
            if (!m_collage.isLive(slot))
                continue;
            ScreenObject& o = m_collage.object(slot);
            freshStreams(o);
            if (o.IsText)
                textObject(slot, o);
            else
                photo(slot, o);
        }
    }

    std::vector<MissingPhoto>& missing() { return m_missing; }

    void selection()
    {
        // A selected object that could not be loaded is gone: the selection
        // moves to the front object, so the keys and menus work at once.
        if (!m_collage.isLive(m_collage.SelIndex))
            selectFrontObject(m_collage);
        // With the selection hidden, the object menus and photo commands are left as they are.
        if (m_collage.SelectionHidden)
            return;
        const bool live = m_collage.isLive(m_collage.SelIndex);
        const bool photo = live && m_collage.object(m_collage.SelIndex).IsPhoto;
        m_collage.observer().objectMenusEnabled(photo, live && m_collage.object(m_collage.SelIndex).IsText);
        m_collage.observer().photoCommandsEnabled(photo);
    }

private:
    bool fits(ScreenObject& o, PixelSize size)
    {
        if (m_budget.take(size))
            return true;
        m_prompter.showError(texts::kNoMemoryStart + ObjectCaption(o) + texts::kNoMemoryEnd);
        takeOut(o);
        return false;
    }

    void textObject(int slot, ScreenObject& o)
    {
        // A text object is charged only for its Width x Height.
        if (!fits(o, {o.Width, o.Height}))
            return;
        m_collage.observer().objectMenuEntryAdded(slot, ObjectCaption(o));
        m_reloader.reloadText(m_collage, slot);
    }

    void photo(int slot, ScreenObject& o)
    {
        const std::string fileName = textOf(o.FileName);
        LogAction("ReloadImages", fileName);
        // A photo without a file name is taken out but not listed as missing, since there is no
        // file to name.
        if (fileName.empty()) {
            LogAction("ReloadImages", "a photo without a file is left out, SelIndex " + std::to_string(slot));
            takeOut(o);
            return;
        }
        const std::string file = photoFileToReload(m_collage, o);
        if (file.empty()) {
            LogAction("ReloadImages", "missing: " + fileName);
            // The entry holds the data-folder copy where it was looked for and the file the photo
            // was added from.
            m_missing.push_back({dataFolderCopy(m_collage, o), fileName});
            takeOut(o);
            return;
        }
        // A rotated photo with a sound unrotated size is loaded at that size and rotated
        // afterwards.
        const PixelSize size = reloadSize(o);
        if (!fits(o, size))
            return;
        m_reloader.reloadPhoto(m_collage, slot, file, size.width, size.height);
        m_collage.observer().objectMenuEntryAdded(slot, ObjectCaption(o));
        // Rotation runs only after the photo is loaded and listed in the menu.
        if (o.RotationAngle != 0) {
            m_prompter.showStatus(texts::kStatusRotating);
            m_reloader.rotatePhoto(m_collage, slot);
        }
    }

    Collage& m_collage;
    ProjectPrompter& m_prompter;
    PhotoReloader& m_reloader;
    MemoryBudget m_budget;
    std::vector<MissingPhoto> m_missing;
};

} // namespace

void PhotoReloader::reloadText(Collage& collage, int slot)
{
    ScreenObject& o = collage.object(slot);
    // Reloading a text object only allocates its resized stream at the object's size and records
    // that size.
    o.ResizedPhotoStream->allocate(o.Width, o.Height, imaging::workingBytesPerPixel());
    o.ResizedWidth = o.Width;
    o.ResizedHeight = o.Height;
}

std::string dataFolderCopy(const Collage& collage, const SCREENOBJECT& object)
{
    // The copy sits in the folder named after the collage below DataFolder(), under the photo's
    // file name part; a photo added as pics/a.jpg to collage "trip" is looked for as trip/a.jpg
    // there.
    return app::joinPath(app::joinPath(app::DataFolder(), textOf(collage.CollageName)),
                         app::fileNamePart(textOf(object.FileName)));
}

std::string photoFileToReload(const Collage& collage, const SCREENOBJECT& object)
{
    const std::string fileName = textOf(object.FileName);
    if (fileName.empty())
        return {};
    const std::string copy = dataFolderCopy(collage, object);
    // The data-folder copy wins over the original file; empty when neither exists.
    if (app::FileExistsQuiet(copy))
        return copy;
    if (app::FileExistsQuiet(fileName))
        return fileName;
    return {};
}

PixelSize reloadSize(const SCREENOBJECT& o)
{
    // The unrotated size is used only when the object is rotated and that size is sound; otherwise
    // Width and Height.
    if (o.RotationAngle != 0 && hasSoundUnrotatedSize(o))
        return {o.UnrotatedWidth, o.UnrotatedHeight};
    return {o.Width, o.Height};
}

RestoredBackground restoredBackgroundOf(const Collage& collage)
{
    RestoredBackground background;
    background.textureFile = textOf(collage.BgTextureFile);
    background.texture = !background.textureFile.empty();
    background.centred = collage.BgCenter != 0;
    // Centred wins: a background marked both centred and stretched is shown centred.
    background.stretched = !background.centred && collage.BgStretch != 0;
    background.fillType = collage.FillType;
    background.colour = collage.BgColor;
    background.endColour = collage.BgEndColor;
    background.colourHint = texts::kBgColourHint + colourHex(collage.BgColor) + ")";
    background.endColourHint = texts::kEndColourHint + colourHex(collage.BgEndColor) + ")";
    return background;
}

std::vector<MissingPhoto> ReloadImages(Collage& collage, ProjectPrompter& prompter, PhotoReloader& reloader,
                                       const std::string& path, const ReloadOptions& options)
{
    LogAction("ReloadImages", logTimestamp());
    collage.observer().captionChanged(collageCaption(path, collage));
    collage.observer().viewResetRequested();
    Reload reload(collage, prompter, reloader, options);
    // An exception ends the remaining objects, background and selection, but the finishing steps
    // below still run.
    try {
        reload.objects();
        collage.observer().backgroundRead(restoredBackgroundOf(collage));
        reload.selection();
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kReloadError);
        prompter.showError(texts::kReloadError);
    }

    LogAction("ReloadImages", "Finish " + logTimestamp());
    normaliseObjectTable(collage);
    collage.SizingHandle = -1;
    collage.SelBoxesDirty = 1;
    // Reloading is not a change to the collage, so it is left unmodified.
    document::clearModified(collage);
    MarkToRefreshAllObjects(collage);
    collage.observer().collageReloaded();
    // Moved out, since the Reload is about to go away.
    return std::move(reload.missing());
}

} // namespace quiltara::document
