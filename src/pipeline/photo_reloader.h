#pragma once

#include "document/reload_images.h"
#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

// Rebuilds the pictures of the photos of a collage read from a file: each
// photo is decoded again from its copy without the large-photo question (the
// record's ReduceLarge decides), resampled to the size the file gives, cut
// for the screen, and turned again when it is rotated.
class DiskPhotoReloader final : public document::PhotoReloader {
public:
    explicit DiskPhotoReloader(PipelineHost& host) : m_host(host) {}

    bool reloadPhoto(document::Collage& collage, int slot, const std::string& file, int width,
                     int height) override;
    void rotatePhoto(document::Collage& collage, int slot) override;

private:
    PipelineHost& m_host;
};

} // namespace quiltara::pipeline
