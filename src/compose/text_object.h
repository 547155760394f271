#pragma once

#include "document/collage.h"
#include "document/project_window.h"
#include "pipeline/pipeline_host.h"

#include <string>
#include <vector>

namespace quiltara::compose {

// The texture file of a text: entry TextTextureIndex of the text textures
// (the pictures of Textures/text), empty when the index is outside the list.
std::string textTextureFile(int index, const std::vector<std::string>& textTextures);

// Draws a text object from its attributes at its stored size (Width x
// Height) into its ResizedPhotoStream and BlurStream and marks it for the
// render pass. Throws when the text cannot be drawn.
void RedrawTextObject(document::Collage& collage, int slot, const std::vector<std::string>& textTextures);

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
