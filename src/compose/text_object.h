#pragma once

#include "document/collage.h"
#include "document/reload_images.h"
#include "document/text_settings.h"
#include "pipeline/pipeline_host.h"

#include <string>
#include <vector>

namespace quiltara::compose {

// The texture file of a text: entry TextTextureIndex of the text textures
// (the pictures of Textures/text, found without regard to case), empty when
// the index is outside the list.
std::string textTextureFile(int index, const std::vector<std::string>& textTextures);

// Draws a text object from its attributes at its stored size (Width x
// Height) into its ResizedPhotoStream and BlurStream and marks it for the
// render pass. Throws when the text cannot be drawn.
void RedrawTextObject(document::Collage& collage, int slot, const std::vector<std::string>& textTextures);

// The sizes of a text's block at 100 %: turned by its angle, and at angle 0
// (which shapes the turned selection frame). Throws as CalculateTextSize.
struct TextBlockSizes {
    int width = 0;
    int height = 0;
    int unrotatedWidth = 0;
    int unrotatedHeight = 0;
};
TextBlockSizes measureTextBlock(const document::TextSettings& settings);

// True when a slot is left for one more object.
bool hasFreeSlot(const document::Collage& collage);

// The text dialog's OK on the document: in add mode (slot -1) a new text
// object at the front, 6 pixels inside the viewport's top-left corner; in
// edit mode the object in slot keeps its top-left corner. Either way it takes
// the settings and their sizes, is drawn at 100 %, selected and marked with
// every object in the viewport for the render pass. Returns the slot. Throws
// (DocumentError for a full collage, a face name that does not fit, a block
// too large) before the document changes.
int ApplyTextSettings(document::Collage& collage, const document::Viewport& viewport, int slot,
                      const document::TextSettings& settings, const std::vector<std::string>& textTextures);

// "Paste Text Object Attributes": the copied attributes onto a text object,
// which keeps its text and angle; its size follows (turned and unturned), it
// is drawn again and marked with every object in the viewport.
void PasteTextAttributes(document::Collage& collage, const document::Viewport& viewport, int slot,
                         const document::TextAttributeClipboard& attributes,
                         const std::vector<std::string>& textTextures);

// "Copy Font Attributes To All Text Objects": the face, size and style of the
// text object in slot onto every other text object, each sized and drawn
// again; the objects in the viewport are marked. Returns how many objects
// changed.
int CopyFontAttributesToAll(document::Collage& collage, const document::Viewport& viewport, int slot,
                            const std::vector<std::string>& textTextures);

// Reloads the objects of an opened collage: photos through the photo
// reloader, text objects drawn again from their attributes (a failure is
// logged and shown as "RenderText() failed"; the object then shows
// nothing).
class CollageReloader final : public document::PhotoReloader {
public:
    CollageReloader(document::PhotoReloader& photos, pipeline::PipelineHost& host,
                    const std::vector<std::string>& textTextures)
        : m_photos(photos), m_host(host), m_textTextures(textTextures)
    {}
    // The list is kept by reference: it must outlive the reloader.
    CollageReloader(document::PhotoReloader&, pipeline::PipelineHost&, std::vector<std::string>&&) = delete;

    bool reloadPhoto(document::Collage& collage, int slot, const std::string& file, int width,
                     int height) override;
    void rotatePhoto(document::Collage& collage, int slot) override;
    void reloadText(document::Collage& collage, int slot) override;

private:
    document::PhotoReloader& m_photos;
    pipeline::PipelineHost& m_host;
    const std::vector<std::string>& m_textTextures;
};

} // namespace quiltara::compose
