// Adding photos: a 6000 x 4000 JPEG from file to its first render (decode
// with the large-photo reduction, copy into the data folder, resample,
// render), and fifty 24-megapixel photos added one after another with the
// resident memory they leave (VmRSS) and the peak (VmHWM).
//
// Run each alone for a clean peak:
//   photo_add_bench --benchmark_filter=AddLargeJpeg
//   photo_add_bench --benchmark_filter=FiftyPhotos
#include "base/folders.h"
#include "document/collage.h"
#include "document/text_field.h"
#include "imaging/picture_encoder.h"
#include "imaging/pixel_format.h"
#include "imaging_bench_inputs.h"
#include "pipeline/add_photo.h"
#include "pipeline/working_bitmaps.h"
#include "shown_collage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quiltara::bench {
namespace {

namespace fs = std::filesystem;

// A workspace of its own below a temporary home folder, and the test photo.
struct Workspace {
    fs::path home;
    fs::path photo;

    Workspace()
    {
        char pattern[] = "/tmp/quiltara-photo-bench-XXXXXX";
        home = ::mkdtemp(pattern);
        ::setenv("HOME", home.c_str(), 1);
        app::CreateWorkspaceFolders();
        fs::create_directories(home / "pictures");
        photo = home / "pictures" / "IMG_6000x4000.JPG";
        const imaging::Bitmap picture = benchPicture("photo-6000x4000.jpg", 6000, 4000);
        imaging::saveGraphicFile(photo, picture.view(), imaging::GraphicFormat::Jpeg, 90);
    }
    ~Workspace()
    {
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
};

Workspace& workspace()
{
    static Workspace w;
    return w;
}

// A 1600 x 1200 collage shown at 100 % in a 1200 x 800 view.
void setUp(ShownCollage& collage)
{
    collage.CanvasWidth = collage.ZoomedWidth = 1600;
    collage.CanvasHeight = collage.ZoomedHeight = 1200;
    collage.Zoom = 1.0f;
    collage.window.View = {0, 0, 1200, 800};
    document::storeText(collage.CollageName, "Bench");
    document::InitCollage(collage);
}

// kB from a "VmRSS:" or "VmHWM:" line of /proc/self/status.
double statusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size()));
    return 0;
}

void BM_AddLargeJpeg(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(4);
    const Workspace& w = workspace();
    pipeline::PhotoToAdd photo;
    photo.file = w.photo.string();
    for (auto _ : state) {
        state.PauseTiming();
        auto collage = std::make_unique<ShownCollage>();
        setUp(*collage);
        fs::remove(fs::path(app::TempDataFolder()) / w.photo.filename());
        state.ResumeTiming();
        const int slot = pipeline::AddPhotoToCollage(*collage, photo, collage->host);
        if (slot < 0)
            state.SkipWithError("the photo was not added");
        benchmark::DoNotOptimize(collage->object(slot).DisplayPhotoStream->size());
        state.PauseTiming();
        document::DeleteCollage(*collage);
        collage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddLargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FiftyPhotos24Megapixels(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(4);
    const Workspace& w = workspace();
    // Fifty files of their own, so that each is copied.
    std::vector<std::string> files;
    for (int i = 0; i < 50; ++i) {
        const fs::path copy = w.home / "pictures" / ("IMG_" + std::to_string(1000 + i) + ".JPG");
        fs::copy_file(w.photo, copy, fs::copy_options::overwrite_existing);
        files.push_back(copy.string());
    }
    for (auto _ : state) {
        ShownCollage collage;
        setUp(collage);
        for (const std::string& file : files) {
            pipeline::PhotoToAdd photo;
            photo.file = file;
            if (pipeline::AddPhotoToCollage(collage, photo, collage.host) < 0)
                state.SkipWithError("a photo was not added");
        }
        state.counters["objects"] = collage.NumObjects;
        state.counters["VmRSS_MB"] = statusKilobytes("VmRSS:") / 1024.0;
        state.counters["VmHWM_MB"] = statusKilobytes("VmHWM:") / 1024.0;
        // Lets the objects and the collage's working bitmaps go.
        document::DeleteCollage(collage);
    }
}
BENCHMARK(BM_FiftyPhotos24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace quiltara::bench

BENCHMARK_MAIN();
