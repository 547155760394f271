#include "compose/text_object.h"

#include "base/action_log.h"
#include "compose/text_drawing.h"
#include "document/texts.h"
#include "pipeline/text_block.h"

#include <exception>

namespace quiltara::compose {

std::string textTextureFile(int index, const std::vector<std::string>& textTextures)
{
    if (index < 0 || static_cast<std::size_t>(index) >= textTextures.size())
        return {};
    return textTextures[static_cast<std::size_t>(index)];
}

void RedrawTextObject(document::Collage& collage, int slot, const std::vector<std::string>& textTextures)
{
    document::ScreenObject& o = collage.object(slot);
    const document::TextSettings settings = document::textSettingsOf(o);
    const TextPicture picture = makeTextPicture(slot, settings, o.Width, o.Height, o.Width, o.Height,
                                                textTextureFile(settings.TextTextureIndex, textTextures));
    pipeline::storeTextPicture(o, picture.glyphs, picture.blur);
    o.NeedsRefresh = 1;
}

bool CollageReloader::reloadPhoto(document::Collage& collage, int slot, const std::string& file, int width,
                                  int height)
{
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
