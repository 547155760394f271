// Text objects: recomposing a large visible text block (the glyphs and the
// blur already drawn, as after scrolling or a change beneath it), and the
// text dialog's preview of a long text with a halo.
#include "gui_bench_main.h"
#include "shown_collage.h"

#include "compose/text_drawing.h"
#include "compose/text_object.h"
#include "document/object_geometry.h"
#include "imaging/pixel_format.h"
#include "pipeline/render_pass.h"
#include "pipeline/text_block.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quiltara;

document::TextSettings settings(const std::string& text, int points)
{
    document::TextSettings s;
    s.TextLine = text;
    s.TextFontName = "Arial";
    s.TextSize = points;
    s.TextAntiAlias = 1;
    s.TextColor = 0x202020;
    return s;
}

// A 2000 x 600 block (about) with outline, gradient fill and a drop shadow
// whose blur is kept, in a full-HD view of a 4000 x 3000 collage.
void BM_VisibleTextBlock(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(static_cast<int>(state.range(0)));
    const int bpp = imaging::workingBytesPerPixel();
    bench::ShownCollage collage;
    collage.Zoom = 1.0f;
    document::SetCanvasSize(collage, 4000, 3000);
    collage.window.View = {0, 0, 1920, 1080};
    collage.window.Wallpaper.resize(1920, 1080, bpp);
    collage.window.Wallpaper.fill(0x00E0C0A0);
    collage.window.OffScreenBuf.resize(1920, 1080, bpp);
    document::TextSettings s =
        settings("Quiltara text objects, all drawn once\nand composed again whenever the view\n"
                 "moves over the pixels beneath them,\nthe blur and glyphs kept in streams",
                 82);
    s.TextOutline = 1;
    s.TextOutlineColor = 0xFFFFFF;
    s.TextGradient = 1;
    s.TextGradientStartColor = 0x0000FF;
    s.TextGradientEndColor = 0xFF0000;
    s.TextDropShadow = 1;
    s.TextShadowDepth = 8;
    s.TextShadowIntensity = 100;
    const std::vector<std::string> textures;
    const int slot = compose::ApplyTextSettings(
        collage, document::shownViewport(collage, collage.window.View), -1, s, textures);
    pipeline::RenderAllMarkedPhotos(collage, collage.host);
    const document::ScreenObject& o = collage.object(slot);
    for (auto _ : state) {
        collage.object(slot).NeedsRefresh = 1;
        pipeline::RenderAllMarkedPhotos(collage, collage.host);
    }
    state.counters["block_width"] = o.Width;
    state.counters["block_height"] = o.Height;
}
BENCHMARK(BM_VisibleTextBlock)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// What the dialog's preview does for 500 characters at 72 points with a
// halo: measure the block at both angles, draw what the box shows and
// compose it over the stripes.
void BM_DialogPreview(benchmark::State& state)
{
    imaging::setWorkingBytesPerPixel(4);
    std::string text;
    for (int line = 0; line < 10; ++line)
        text += std::string("Fifty characters of text on each line, line ") + char('0' + line) + " ...\n";
    document::TextSettings s = settings(text.substr(0, 500), 72);
    s.TextHalo = 1;
    s.TextHaloDepth = 6;
    s.TextHaloColor = 0x00D7FF;
    for (auto _ : state) {
        const compose::TextBlockSizes sizes = compose::measureTextBlock(s);
        const int reach = compose::textBlurReach(s);
        const compose::TextPicture picture =
            compose::makeTextPicture(-1, s, sizes.width, sizes.height, 381 + reach, 157 + reach, "");
        benchmark::DoNotOptimize(pipeline::composeTextPreview(s, picture.glyphs.view(), picture.blur.view(),
                                                              sizes.width, sizes.height, 381, 157));
    }
}
BENCHMARK(BM_DialogPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runGuiBenchmarks(argc, argv);
}
