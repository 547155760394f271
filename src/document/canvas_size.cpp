/*
 * Backs the Canvas Size dialog: the form starts from the collage's current size, canvasSizeProblem
 * checks the typed text before OK is taken, and ApplyCanvasSize stores the accepted size. Applying
 * a size also asks the window for new viewport buffers and recomputes the zoomed size from the
 * unchanged Zoom.
 */
#include "document/canvas_size.h"

#include "base/action_log.h"
#include "document/collage.h"
#include "document/size_text.h"
#include "document/texts.h"
#include "document/view_geometry.h"

#include <charconv>

namespace quiltara::document {

CanvasSizeForm openCanvasSizeForm(const Collage& collage)
{
    return {
        .currentWidth = collage.CanvasWidth,
        .currentHeight = collage.CanvasHeight,
        .widthText = std::to_string(collage.CanvasWidth),
        .heightText = std::to_string(collage.CanvasHeight),
    };
}

std::optional<std::string> canvasSizeProblem(const CanvasSizeForm& form)
{
    const std::optional<int> width = wholeNumber(form.widthText);
    const std::optional<int> height = wholeNumber(form.heightText);
    // The number check comes first, so text such as "abc" never reaches the megapixel or
    // side-range tests; the first failing check's message is the one returned.
    if (!width || !height)
        return texts::kEnterNumbers;
    if (exceedsMegaPixelLimit(*width, *height))
        return texts::kCanvasTooLarge + megaPixelText(*width, *height);
    return sideRangeProblem(*width, *height);
}

std::string megaPixelText(int width, int height)
{
    // The shortest text that reads back as the value: 4000 x 3001 is 12.004.
    const double value = static_cast<double>(width) * height / 1e6;
    // 64 characters hold the shortest form of any double, so to_chars has room and ptr marks where
    // the text ends.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

void ApplyCanvasSize(Collage& collage, int width, int height)
{
    app::LogAction("ApplyCanvasSize", std::to_string(width) + " X " + std::to_string(height));
    // The stored size changes before the window is asked for buffers. The zoomed size follows the
    // current Zoom: a width of 1000 at Zoom 1.5 gives a ZoomedWidth of 1500.
    collage.CanvasHeight = height;
    collage.CanvasWidth = width;
    collage.observer().viewportBuffersRequested(width, height);
    collage.ZoomedWidth = zoomTrunc(width, collage.Zoom);
    collage.ZoomedHeight = zoomTrunc(height, collage.Zoom);
}

} // namespace quiltara::document
