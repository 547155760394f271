/*
 * Builds, sizes and redraws text objects in a collage from their text settings, and redraws them
 * again when a collage is reloaded. ApplyTextSettings, PasteTextAttributes and
 * CopyFontAttributesToAll each measure the new block before touching the object, then go through
 * resizeAndDraw, which stores the sizes, updates the selection rectangle, draws the picture with
 * RedrawTextObject and marks every object in the viewport. RedrawTextObject draws at the object's
 * stored Width x Height, so the sizes must be set before it runs. CollageReloader hands photo work
 * to another reloader and keeps only text drawing for itself.
 */
#include "compose/text_object.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "compose/text_drawing.h"
#include "document/texts.h"
#include "pipeline/text_block.h"

#include <exception>
#include <memory>

namespace quiltara::compose {

std::string textTextureFile(int index, const std::vector<std::string>& textTextures)
{
    // A negative index or one at or past the end means no texture. For example, index 3 in a list
    // of three entries gives the empty string.
    if (index < 0 || static_cast<std::size_t>(index) >= textTextures.size())
        return {};
    // The lists hold upper-case paths; the file is found without regard to
    // case.
    return app::existingPathIgnoringCase(textTextures[static_cast<std::size_t>(index)]);
}

void RedrawTextObject(document::Collage& collage, int slot, const std::vector<std::string>& textTextures)
{
    document::ScreenObject& o = collage.object(slot);
    const document::TextSettings settings = document::textSettingsOf(o);
    // The block size and the drawn part are both Width x Height, so the whole block is drawn, not
    // a corner of it.
    const TextPicture picture = makeTextPicture(slot, settings, o.Width, o.Height, o.Width, o.Height,
                                                textTextureFile(settings.TextTextureIndex, textTextures));
    pipeline::storeTextPicture(o, picture.glyphs, picture.blur);
    // The stored picture is composed with background, shadow or halo only when the render pass
    // reaches an object marked here.
    document::markForRefresh(o);
}

TextBlockSizes measureTextBlock(const document::TextSettings& settings)
{
    // The turned size becomes the object's Width and Height. The angle 0 size gives the unrotated
    // frame. Either call throws for a side over 50000 pixels, before anything is stored.
    const TextBlockSize turned = CalculateTextSize(settings, settings.TextRotationAngle);
    const TextBlockSize flat = CalculateTextSize(settings, 0);
    return {turned.width, turned.height, flat.width, flat.height};
}

bool hasFreeSlot(const document::Collage& collage)
{
    // Below kMaxObjects a new slot can still be appended. At the limit, only a slot that is no
    // longer live can be reused.
    if (collage.NumSlots < document::kMaxObjects)
        return true;
    for (int slot = 0; slot < collage.NumSlots; ++slot)
        if (!collage.isLive(slot))
            return true;
    return false;
}

namespace {

// The object takes a block size and its picture, and is marked with every
// object in the viewport (the objects around it change with it).
void resizeAndDraw(document::Collage& collage, const document::Viewport& viewport, int slot,
                   const TextBlockSizes& sizes, const std::vector<std::string>& textTextures)
{
    document::ScreenObject& o = collage.object(slot);
    // The source size is set equal to the displayed size, so the object starts at 100 %.
    o.UnrotatedWidth = sizes.unrotatedWidth;
    o.UnrotatedHeight = sizes.unrotatedHeight;
    o.Width = o.SourceWidth = sizes.width;
    o.Height = o.SourceHeight = sizes.height;
    // The selection rectangle is updated only after the new sizes are in place, because it is
    // taken from them.
    document::UpdateSelRect(collage, slot);
    // The redraw uses the Width and Height just set. Drawing before the sizes change would give a
    // picture of the old block size.
    RedrawTextObject(collage, slot, textTextures);
    document::MarkToRefreshAllOnScreenObjects(collage, viewport);
}

} // namespace

int ApplyTextSettings(document::Collage& collage, const document::Viewport& viewport, int slot,
                      const document::TextSettings& settings, const std::vector<std::string>& textTextures)
{
    const TextBlockSizes sizes = measureTextBlock(settings);
    // Checked on a copy first, so that a refusal changes nothing.
    document::SCREENOBJECT check{};
    document::storeTextSettings(check, settings);
    if (slot < 0) {
        // The 100 x 100 rectangle only reserves the slot. resizeAndDraw replaces it with the
        // measured sizes.
        slot = document::AddNewSelection(collage, 0, 0, 100, 100);
        document::ScreenObject& o = collage.object(slot);
        o.IsText = 1;
        o.IsPhoto = 0;
        // The new object is placed 6 pixels in from the viewport's top-left corner, in document
        // coordinates.
        o.Left = 6 + viewport.left;
        o.Top = 6 + viewport.top;
    }
    document::ScreenObject& o = collage.object(slot);
    o.InUse = 1;
    document::storeTextSettings(o, settings);
    // Any of the three streams that is still empty gets a new BmpStream; streams that already
    // exist are kept as they are.
    for (document::ImageStream* stream : {&o.DiskPhotoStream, &o.DisplayPhotoStream, &o.ResizedPhotoStream})
        if (!*stream)
            *stream = std::make_unique<imaging::BmpStream>();
    resizeAndDraw(collage, viewport, slot, sizes, textTextures);
    document::selectSlot(collage, slot);
    // Clearing SelectionHidden makes the new selection visible even if the selection was hidden
    // before.
    collage.SelectionHidden = 0;
    document::markModified(collage);
    return slot;
}

void PasteTextAttributes(document::Collage& collage, const document::Viewport& viewport, int slot,
                         const document::TextAttributeClipboard& attributes,
                         const std::vector<std::string>& textTextures)
{
    document::ScreenObject& o = collage.object(slot);
    // The attributes are pasted onto a copy and measured there. The record is replaced only after
    // measuring succeeds, so a block that is too large leaves the object unchanged.
    document::SCREENOBJECT pasted = o.record();
    document::pasteTextAttributes(pasted, attributes);
    const TextBlockSizes sizes = measureTextBlock(document::textSettingsOf(pasted));
    o.record() = pasted;
    resizeAndDraw(collage, viewport, slot, sizes, textTextures);
}

int CopyFontAttributesToAll(document::Collage& collage, const document::Viewport& viewport, int slot,
                            const std::vector<std::string>& textTextures)
{
    int changed = 0;
    for (int other = 0; other < collage.NumSlots; ++other) {
        // The source object, dead slots and photos are skipped.
        if (other == slot || !collage.isLive(other) || !collage.object(other).IsText)
            continue;
        document::ScreenObject& o = collage.object(other);
        document::SCREENOBJECT copied = o.record();
        // The source object's font attributes are written into a copy of the other object's
        // record.
        document::copyFontAttributes(collage.object(slot), copied);
        const TextBlockSizes sizes = measureTextBlock(document::textSettingsOf(copied));
        o.record() = copied;
        resizeAndDraw(collage, viewport, other, sizes, textTextures);
        // Only objects that were redrawn are counted. The result is 0 when slot holds the only
        // text object.
        ++changed;
    }
    return changed;
}

bool CollageReloader::reloadPhoto(document::Collage& collage, int slot, const std::string& file, int width,
                                  int height)
{
    // Photo reloading and rotating are forwarded unchanged to the wrapped reloader.
    return m_photos.reloadPhoto(collage, slot, file, width, height);
}

void CollageReloader::rotatePhoto(document::Collage& collage, int slot)
{
    m_photos.rotatePhoto(collage, slot);
}

void CollageReloader::reloadText(document::Collage& collage, int slot)
{
    try {
        RedrawTextObject(collage, slot, m_textTextures);
    }
    catch (const std::exception& e) {
        app::LogError(e, document::texts::kRenderTextFailed);
        m_host.showError(document::texts::kRenderTextFailed);
        PhotoReloader::reloadText(collage, slot);
    }
}

} // namespace quiltara::compose
