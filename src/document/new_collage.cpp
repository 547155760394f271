/*
 * Drives the New Collage dialog's form. openNewCollageForm seeds it from the collage's canvas and
 * the stored choices. Each edit handler filters its text, sets the pixel value and then calls
 * updateScreen, which derives the pixel size for fixed print sizes and refreshes the enabled flags
 * and labels. newCollageProblem checks the form before it is confirmed, and choicesOf and keysOf
 * turn it into the next dialog's starting choices and the settings record.
 */
#include "document/new_collage.h"

#include "base/folders.h"
#include "document/collage.h"
#include "document/size_text.h"
#include "document/texts.h"

#include <charconv>
#include <utility>

namespace quiltara::document {
namespace {

bool isFixedSize(int printSize)
{
    // Any index from 0 below kCustomSize is a row of kPrintSizes; anything else is a custom size.
    return printSize >= 0 && printSize < kCustomSize;
}

// A number with a fixed count of decimals, without regard to the locale.
std::string fixed(double value, int decimals)
{
    char text[64];
    // to_chars ignores the locale; for example 1.3333 with 2 decimals gives "1.33".
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

void setLabels(NewCollageForm& form)
{
    form.pixelWidthLabel = std::to_string(form.pixelWidth);
    form.pixelHeightLabel = std::to_string(form.pixelHeight);
    form.orientationLabel = form.orientation == kPortrait ? texts::kPortrait : texts::kLandscape;
    form.printSizeLabel =
        isFixedSize(form.printSize) ? kPrintSizes[form.printSize].item : texts::kCustomPrintSize;
    // A custom height of 0 has no aspect; the label stays empty then.
    form.aspectLabel = form.pixelHeight != 0
                           ? fixed(static_cast<double>(form.pixelWidth) / form.pixelHeight, 2)
                           : std::string();
    // For example, 1200 x 800 gives 0.96 and the below-one label, while 2400 x 1600 gives 3.84 and
    // "3.8".
    const double megaPixels = static_cast<double>(form.pixelWidth) * form.pixelHeight * 1e-6;
    form.megaPixelsLabel = megaPixels < 1.0 ? std::string(texts::kBelowOneMegaPixel) : fixed(megaPixels, 1);
}

} // namespace

NewCollageForm openNewCollageForm(const Collage& collage, const NewCollageChoices& choices)
{
    NewCollageForm form;
    form.pixelWidth = collage.CanvasWidth;
    form.pixelHeight = collage.CanvasHeight;
    form.printSize = choices.printSize;
    form.orientation = choices.orientation;
    form.digitalPrint = choices.digitalPrint;
    form.resolution = choices.resolution;
    form.widthText = std::to_string(choices.width);
    form.heightText = std::to_string(choices.height);
    updateScreen(form);
    return form;
}

void updateScreen(NewCollageForm& form)
{
    // With either text empty the form is left untouched, labels included.
    if (form.widthText.empty() || form.heightText.empty())
        return;
    if (form.digitalPrint)
        form.resolution = kDigitalPrintResolution;
    // A resolution out of range falls back to 0 before it indexes kResolutions.
    if (form.resolution < 0 || form.resolution >= static_cast<int>(kResolutions.size()))
        form.resolution = 0;
    const int dpi = kResolutions[static_cast<std::size_t>(form.resolution)].dpi;

    const bool fixedSize = isFixedSize(form.printSize);
    form.orientationEnabled = fixedSize;
    form.digitalPrintEnabled = fixedSize;
    form.sizeEditsEnabled = !fixedSize;
    form.resolutionEnabled = !form.digitalPrint && fixedSize;

    if (fixedSize) {
        const PrintSizeRow& row = kPrintSizes[static_cast<std::size_t>(form.printSize)];
        int inchWidth = row.inchWidth;
        int inchHeight = row.inchHeight;
        int digitalWidth = row.digitalWidth;
        int digitalHeight = row.digitalHeight;
        // Landscape swaps the row's sides: a 4 x 6 inch row at 300 dpi gives 1200 x 1800, and in
        // landscape 1800 x 1200.
        if (form.orientation == kLandscape) {
            std::swap(inchWidth, inchHeight);
            std::swap(digitalWidth, digitalHeight);
        }
        if (form.resolution == kDigitalPrintResolution || form.digitalPrint) {
            form.pixelWidth = digitalWidth;
            form.pixelHeight = digitalHeight;
        } else {
            form.pixelWidth = inchWidth * dpi;
            form.pixelHeight = inchHeight * dpi;
        }
        form.widthText = std::to_string(form.pixelWidth);
        form.heightText = std::to_string(form.pixelHeight);
    } else if (form.pixelWidth == 0) {
        form.pixelWidth = 600;
    }
    setLabels(form);
}

void widthEdited(NewCollageForm& form, std::string_view text)
{
    form.widthText = filterSizeText(text);
    form.pixelWidth = sizeTextValue(form.widthText);
    // The label shows the typed text; it is kept as typed only when updateScreen returns early on
    // empty text.
    form.pixelWidthLabel = form.widthText;
    updateScreen(form);
}

void heightEdited(NewCollageForm& form, std::string_view text)
{
    form.heightText = filterSizeText(text);
    form.pixelHeight = sizeTextValue(form.heightText);
    form.pixelHeightLabel = form.heightText;
    updateScreen(form);
}

void nameEdited(NewCollageForm& form, std::string_view text)
{
    form.name = filterNameText(text);
    // Re-runs the width edit with the current text so the whole form is refreshed.
    widthEdited(form, form.widthText);
}

std::string filterNameText(std::string_view typed)
{
    std::string kept;
    for (char c : typed) {
        if (kept.size() >= kMaxCollageNameLength)
            break;
        // A space becomes an underscore and other characters are dropped, so "My Trip!" becomes
        // "My_Trip"; the length stops at kMaxCollageNameLength.
        if (c == ' ')
            kept += '_';
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '_' || c == '-')
            kept += c;
    }
    return kept;
}

std::optional<std::string> newCollageProblem(const NewCollageForm& form)
{
    if (form.widthText.empty() || form.heightText.empty())
        return texts::kEnterValidSize;
    if (!wholeNumber(form.widthText) || !wholeNumber(form.heightText))
        return texts::kEnterNumbers;
    if (exceedsMegaPixelLimit(form.pixelWidth, form.pixelHeight))
        return texts::kNewCollageTooLarge;
    if (auto range = sideRangeProblem(form.pixelWidth, form.pixelHeight))
        return range;
    if (form.name.empty())
        return texts::kEnterName;
    // A name that filtering would change, such as one with a space or longer than the limit, is
    // refused.
    if (filterNameText(form.name) != form.name)
        return texts::kEnterName;
    // A name made only of dots, such as "." or "..", is refused.
    if (form.name.find_first_not_of('.') == std::string::npos)
        return texts::kNameOnlyDots;
    if (app::FolderExistsQuiet(app::joinPath(app::DataFolder(), form.name)))
        return texts::kFolderExists;
    return std::nullopt;
}

NewCollageChoices choicesOf(const NewCollageForm& form)
{
    return {
        .printSize = form.printSize,
        .orientation = form.orientation,
        .digitalPrint = form.digitalPrint,
        .resolution = form.resolution,
        .width = wholeNumber(form.widthText).value_or(0),
        .height = wholeNumber(form.heightText).value_or(0),
    };
}

NewCollageKeys keysOf(const NewCollageForm& form)
{
    return {
        .CollageSize = form.printSize,
        .Orientation = form.orientation,
        .MeasureWidth = form.widthText,
        .MeasureHeight = form.heightText,
        .Resolution = form.resolution,
    };
}

} // namespace quiltara::document
