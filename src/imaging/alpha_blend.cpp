/*
 * Blends a foreground over a background pixel by pixel, weighting each channel by an amount that
 * comes from the object's transparency or from a mask byte. alphaBlend clips all views to the
 * top-left area they share and clamps the transparency. It then builds one table of weights per
 * call and hands row ranges to parallelRows. A range goes to the AVX-512 rows when the vector path
 * is allowed and supported and every view is 32-bit; otherwise it goes to BlendRows. The atomic
 * flag set by allowVectorBlend is the only state kept between calls.
 */
#include "imaging/alpha_blend.h"

#include "imaging/alpha_blend_vector.h"
#include "imaging/parallel_rows.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

namespace quiltara::imaging {

namespace {

// Read once per alphaBlend call, so a change takes effect from the next call on.
std::atomic<bool> g_vectorAllowed{true};

// The two weights of each amount, (1 - a) and a, computed once per call.
struct BlendWeights {
    std::array<float, 256> keep{};
    std::array<float, 256> take{};
    // Maps a raw mask byte straight to its amount for this call's transparency, so the inner loop
    // does no division.
    std::array<std::uint8_t, 256> amountOfMask{};
};

BlendWeights weightsFor(int transparency)
{
    BlendWeights w;
    for (int a = 0; a < 256; ++a) {
        const float f = static_cast<float>(a) / 255.0f;
        w.keep[a] = 1.0f - f;
        w.take[a] = f;
        w.amountOfMask[a] = static_cast<std::uint8_t>(blendAmount(transparency, a));
    }
    return w;
}

struct BlendRows {
    const PixelView& background;
    const PixelView& foreground;
    const PixelView* mask;
    const PixelView& out;
    int width;
    int transparency;
    const BlendWeights& weights;

    void operator()(int first, int last) const
    {
        const int bb = background.bytesPerPixel;
        const int fb = foreground.bytesPerPixel;
        const int ob = out.bytesPerPixel;
        const int mb = mask ? mask->bytesPerPixel : 0;
        for (int y = first; y < last; ++y) {
            const std::uint8_t* b = background.rowData(y);
            const std::uint8_t* f = foreground.rowData(y);
            const std::uint8_t* m = mask ? mask->rowData(y) : nullptr;
            std::uint8_t* o = out.rowData(y);
            for (int x = 0; x < width; ++x, b += bb, f += fb, o += ob, m += mb) {
                const int a = m ? weights.amountOfMask[m[0]] : transparency;
                const float keep = weights.keep[a];
                const float take = weights.take[a];
                // A 24-bit foreground has no fourth byte, so a 32-bit out gets 0 there.
                const std::uint8_t fourth = fb == 4 ? f[3] : 0;
                // The cast truncates: foreground 200 and background 100 at amount 64 give keep
                // 0.749 and take 0.251, so 149.8 + 25.1 = 174.9, which is written as 174.
                for (int c = 0; c < 3; ++c)
                    o[c] = static_cast<std::uint8_t>(keep * static_cast<float>(f[c]) +
                                                     take * static_cast<float>(b[c]));
                if (ob == 4)
                    o[3] = fourth;
            }
        }
    }
};

} // namespace

int blendAmount(int transparency, int maskValue)
{
    // Integer division truncates: transparency 55 with mask 128 gives 128 * 200 / 255 = 100, so
    // the amount is 155. Mask 255 gives the transparency itself, and mask 0 gives 255.
    return 255 - maskValue * (255 - transparency) / 255;
}

int blendChannel(int foreground, int background, int amount)
{
    const float a = static_cast<float>(amount) / 255.0f;
    return static_cast<int>((1.0f - a) * static_cast<float>(foreground) + a * static_cast<float>(background));
}

void alphaBlend(const PixelView& background, const PixelView& foreground, const PixelView* mask,
                const PixelView& out, int transparency)
{
    // An empty mask counts as none, so the blend falls back to the transparency alone.
    if (mask && mask->empty())
        mask = nullptr;
    int width = std::min({background.width, foreground.width, out.width});
    int height = std::min({background.height, foreground.height, out.height});
    if (mask) {
        width = std::min(width, mask->width);
        height = std::min(height, mask->height);
    }
    if (width <= 0 || height <= 0)
        return;
    // The clamp keeps the transparency a valid index into the 256-entry weight tables that
    // BlendRows reads when there is no mask.
    transparency = std::clamp(transparency, 0, 255);
    const BlendWeights weights = weightsFor(transparency);
    const BlendRows rows{background, foreground, mask, out, width, transparency, weights};
    const bool vector = g_vectorAllowed.load(std::memory_order_relaxed) && hasVectorBlend() &&
                        background.bytesPerPixel == 4 && foreground.bytesPerPixel == 4 &&
                        out.bytesPerPixel == 4 && (!mask || mask->bytesPerPixel == 4);
    // 2^18 divided by the width: width 1024 gives 256 rows, and widths above 262144 still give 1.
    const int minRows = std::max(1, (1 << 18) / width);
    parallelRows(height, minRows, [&](int, int first, int last) {
        if (vector)
            vectorBlendRows(background, foreground, mask, out, width, transparency, first, last);
        else
            rows(first, last);
    });
}

void allowVectorBlend(bool allowed)
{
    g_vectorAllowed.store(allowed, std::memory_order_relaxed);
}

} // namespace quiltara::imaging
