// The full-resolution render of a 4000 x 3000 collage of 30 photos (half of
// them with a drop shadow) on a gradient, at zoom 1.0 in windows of
// 1600 x 1200 as the editor's view has them: the render alone, and the
// render written out as a JPEG of quality 90. Each run also reports how much
// memory the render took above what the collage holds (peak resident set
// less the resident set before, in MB).
//
//   full_render_bench [benchmark flags]
//   full_render_bench --write-project HOME   # the same collage as a project
//                                            # below HOME, for quiltara-cli
#include "base/folders.h"
#include "document/project_writer.h"
#include "document/text_field.h"
#include "imaging/gradient_fill.h"
#include "imaging/picture_encoder.h"
#include "imaging/pixel_format.h"
#include "output/generate_collage.h"
#include "pipeline/resized_photo.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace quiltara;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPhotos = 30;
// The widest photo on the canvas (4:3).
constexpr int kLargestPhoto = 1199;

// A photo-like picture: soft colour fields with a little grain.
imaging::Bitmap photo(int width, int height, std::uint32_t seed)
{
    imaging::Bitmap picture(width, height, 4);
    std::mt19937 random(seed);
    const int cx = static_cast<int>(random() % width), cy = static_cast<int>(random() % height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = picture.view().rowData(y);
        for (int x = 0; x < width; ++x, p += 4) {
            const int grain = static_cast<int>(random() % 9) - 4;
            const int d = (std::abs(x - cx) + std::abs(y - cy)) / 8;
            p[0] = static_cast<std::uint8_t>(std::clamp(60 + x * 120 / width + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(200 - d % 160 + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(40 + y * 180 / height + grain, 0, 255));
            p[3] = 0;
        }
    }
    return picture;
}

struct PlacedPhoto {
    imaging::Bitmap picture;
    document::Rect32 place;
};

std::vector<PlacedPhoto> photos()
{
    std::vector<PlacedPhoto> placed;
    std::mt19937 random(17);
    for (int i = 0; i < kPhotos; ++i) {
        const int w = 700 + static_cast<int>(random() % (kLargestPhoto - 699));
        const int h = w * 3 / 4;
        const int left = static_cast<int>(random() % (kWidth - w));
        const int top = static_cast<int>(random() % (kHeight - h));
        placed.push_back({photo(1400, 1050, static_cast<std::uint32_t>(i)), {left, top, left + w, top + h}});
    }
    return placed;
}

void setUpCollage(document::Collage& collage, const std::string& name)
{
    imaging::setWorkingBytesPerPixel(4);
    document::storeTextCut(collage.CollageName, name);
    collage.CanvasWidth = collage.ZoomedWidth = kWidth;
    collage.CanvasHeight = collage.ZoomedHeight = kHeight;
    collage.Zoom = 1.0f;
    collage.FillType = imaging::kDiagonalGradient;
    collage.BgColor = 0x00F0E0D0;
    collage.BgEndColor = 0x00403020;
    document::followStoredBackground(collage);
}

int addPhoto(document::Collage& collage, const PlacedPhoto& p, int index)
{
    const auto& r = p.place;
    const int slot = document::AddNewSelection(collage, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    document::ScreenObject& o = collage.object(slot);
    o.InUse = 1;
    o.IsPhoto = 1;
    if (index % 2 == 0) {
        o.Shadow = 1;
        o.ShadowDepth = 5;
        o.ShadowIntensity = 120;
        o.EffectMargin = 80;
    }
    return slot;
}

std::unique_ptr<document::Collage> makeCollage()
{
    auto collage = std::make_unique<document::Collage>();
    setUpCollage(*collage, "Bench");
    int index = 0;
    for (const PlacedPhoto& p : photos()) {
        const int slot = addPhoto(*collage, p, index++);
        document::ScreenObject& o = collage->object(slot);
        o.DiskPhotoStream = std::make_unique<imaging::BmpStream>();
        o.DiskPhotoStream->store(p.picture.view());
        pipeline::renderResizedPhotoBmp(*collage, slot, false, pipeline::silentHost());
    }
    return collage;
}

// Resident memory of this process in kB: now, or the peak since the last
// reset.
long residentKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void render(benchmark::State& state, bool writeJpeg)
{
    const auto collage = makeCollage();
    const auto path = std::filesystem::temp_directory_path() / "quiltara-bench-collage.jpg";
    output::GenerateOptions options;
    options.window = {1600, 1200};
    long extra = 0;
    for (auto _ : state) {
        // What an earlier render freed goes back to the system first, or
        // this one would seem to need less.
        ::malloc_trim(0);
        resetPeak();
        const long before = residentKb("VmRSS:");
        imaging::Bitmap picture;
        output::renderCollagePicture(*collage, options, picture);
        if (writeJpeg)
            imaging::saveGraphicFile(path, picture.view(), imaging::GraphicFormat::Jpeg, 90);
        benchmark::DoNotOptimize(picture.data());
        extra = std::max(extra, residentKb("VmHWM:") - before);
    }
    state.counters["extra_MB"] = static_cast<double>(extra) / 1024.0;
    // What the render may take: the picture, twice the largest photo at its
    // full size and 100 MB.
    state.counters["allowed_MB"] =
        (static_cast<double>(kWidth) * kHeight * 4 + 2.0 * kLargestPhoto * kLargestPhoto * 3 / 4 * 4) /
            1048576.0 +
        100.0;
    std::filesystem::remove(path);
}

void BM_GenerateCollage_4000x3000_30Photos(benchmark::State& state)
{
    render(state, false);
}

void BM_ExportJpeg90_4000x3000_30Photos(benchmark::State& state)
{
    render(state, true);
}

BENCHMARK(BM_GenerateCollage_4000x3000_30Photos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportJpeg90_4000x3000_30Photos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The collage as a project below home: photos as JPEGs in its data folder.
int writeProject(const std::string& home)
{
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    app::CreateWorkspaceFolders();
    const std::string folder = app::joinPath(app::DataFolder(), "Bench");
    std::filesystem::create_directories(folder);
    document::Collage collage;
    setUpCollage(collage, "Bench");
    int index = 0;
    for (const PlacedPhoto& p : photos()) {
        const std::string file = app::joinPath(folder, "photo" + std::to_string(index) + ".jpg");
        imaging::saveGraphicFile(file, p.picture.view(), imaging::GraphicFormat::Jpeg, 90);
        const int slot = addPhoto(collage, p, index++);
        document::storeTerminatedText(collage.object(slot).FileName, file);
    }
    const std::string path = app::joinPath(app::CollagesFolder(), "Bench.CLG");
    document::SaveCollage(collage, path);
    std::printf("%s\n", path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--write-project")
        return writeProject(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
