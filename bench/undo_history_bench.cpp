// The undo history with 200 objects: taking a step after a move (the
// snapshot of every record, the comparison and the kept step) and undoing a
// move (the records put back and the render pass over the 1920 x 1080 view,
// which rebuilds only the moved photo and what overlaps it).
#include "document/collage.h"
#include "document/history.h"
#include "imaging/pixel_format.h"
#include "pipeline/history_restore.h"
#include "pipeline/pipeline_host.h"
#include "pipeline/render_pass.h"
#include "pipeline/resized_photo.h"
#include "shown_collage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quiltara;

constexpr int kObjects = 200;

// 200 photos of 160 x 120 on a 20 x 10 grid of a 3200 x 1200 canvas, each
// rendered once.
std::unique_ptr<bench::ShownCollage> makeCollage()
{
    imaging::setWorkingBytesPerPixel(4);
    auto collage = std::make_unique<bench::ShownCollage>();
    collage->CanvasWidth = 3200;
    collage->CanvasHeight = 1200;
    collage->Zoom = 1.0f;
    collage->window.View = {0, 0, 1920, 1080};
    collage->window.Wallpaper.resize(1920, 1080, 4);
    collage->window.Wallpaper.fill(0x00E0D0C0);
    collage->window.OffScreenBuf.resize(1920, 1080, 4);
    for (int i = 0; i < kObjects; ++i) {
        const int slot = document::AddNewSelection(*collage, (i % 20) * 160, (i / 20) * 120, 150, 110);
        document::ScreenObject& o = collage->object(slot);
        o.InUse = 1;
        o.IsPhoto = 1;
        imaging::Bitmap photo(150, 110, 4);
        photo.fill(0x00102030u + static_cast<unsigned>(i));
        o.DiskPhotoStream->store(photo.view());
        pipeline::renderResizedPhotoBmp(*collage, slot, false, collage->host);
    }
    document::MarkToRefreshAllObjects(*collage);
    pipeline::RenderAllMarkedPhotos(*collage, collage->host);
    return collage;
}

// Photos are never reloaded from files here: every step holds its photo.
class NoReloader final : public document::PhotoReloader {
public:
    bool reloadPhoto(document::Collage&, int, const std::string&, int, int) override { return false; }
    void rotatePhoto(document::Collage&, int) override {}
};

void takeStep(benchmark::State& state)
{
    const auto collage = makeCollage();
    document::UndoHistory history;
    history.reset(*collage);
    int step = 0;
    for (auto _ : state) {
        collage->object(step % kObjects).Left += 1;
        benchmark::DoNotOptimize(history.checkpoint(*collage, "Move"));
        ++step;
    }
    state.counters["steps kept"] = static_cast<double>(history.stepCount());
}
BENCHMARK(takeStep)->Unit(benchmark::kMicrosecond);

void undoMove(benchmark::State& state)
{
    const auto collage = makeCollage();
    document::UndoHistory history;
    history.reset(*collage);
    collage->object(42).Left += 7;
    history.checkpoint(*collage, "Move");
    NoReloader reloader;
    bool back = true;
    for (auto _ : state) {
        const document::DocumentState* target = back ? history.stepBack() : history.stepForward();
        pipeline::restoreDocumentState(*collage, *target, reloader, collage->host);
        pipeline::RenderAllMarkedPhotos(*collage, collage->host);
        history.restored(*collage, *target);
        back = !back;
    }
}
BENCHMARK(undoMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
