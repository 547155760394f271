/*
 * Converts between an object's stored shadow, halo and border fields and the values the settings
 * forms edit, and checks the forms' typed input. Intensities travel as form steps and are stored
 * multiplied by kIntensityStep. Depths and intensities are clamped on the way in, and colours are
 * masked to their low 24 bits in both directions.
 */
#include "pipeline/effect_forms.h"

#include <algorithm>
#include <charconv>

namespace quiltara::pipeline::effect_forms {

bool acceptsKey(char32_t key)
{
    // Admits '.', though fieldValue falls back for any text holding it, because its parse must
    // consume the whole text.
    return (key >= U'0' && key <= U'9') || key == U'.' || key == U'\b';
}

int fieldValue(std::string_view text, int low, int high, int fallback)
{
    int value = 0;
    // Empty text, or text with anything after the digits, fails the check below; with range
    // 1...20, "12" gives 12 while "12.5" or "25" gives fallback.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return fallback;
    return value;
}

ShadowForm shadowFormOf(const document::SCREENOBJECT& object)
{
    // Integer division turns a stored intensity of 100 back into 4; stored values between steps
    // round down.
    return {object.Shadow != 0, object.ShadowDepth, object.ShadowIntensity / kIntensityStep};
}

void applyShadowForm(document::SCREENOBJECT& object, const ShadowForm& form)
{
    object.ShadowDepth = static_cast<std::uint8_t>(std::clamp(form.depth, kMinDepth, kMaxDepth));
    // Clamped to 1...10 before scaling, so the stored value is at most 250 and fits the byte.
    object.ShadowIntensity =
        static_cast<std::uint8_t>(std::clamp(form.intensity, kMinIntensity, kMaxIntensity) * kIntensityStep);
    object.Shadow = form.enabled ? 1 : 0;
    if (form.enabled) {
        // Switching a shadow off leaves the mask and blur flags and the halo as they were.
        object.MaskDirty = 1;
        object.BlurDirty = 1;
        object.Halo = 0;
    }
}

std::uint32_t intensityGrey(int intensity)
{
    const std::uint32_t grey = static_cast<std::uint32_t>(std::clamp(intensity * kIntensityStep, 0, 255));
    // Copies the grey byte into all three channels: intensity 4 gives 100, that is 0x646464, and
    // anything past 10 saturates at 255.
    return grey * 0x010101u;
}

HaloForm haloFormOf(const document::SCREENOBJECT& object)
{
    return {object.Halo != 0, object.HaloDepth, object.HaloIntensity / kIntensityStep,
            object.HaloColor & 0x00FFFFFF};
}

void applyHaloForm(document::SCREENOBJECT& object, const HaloForm& form)
{
    object.HaloDepth = static_cast<std::uint8_t>(std::clamp(form.depth, kMinDepth, kMaxDepth));
    object.HaloIntensity =
        static_cast<std::uint8_t>(std::clamp(form.intensity, kMinIntensity, kMaxIntensity) * kIntensityStep);
    object.Halo = form.enabled ? 1 : 0;
    object.HaloColor = form.colour & 0x00FFFFFF;
    object.MaskDirty = 1;
    object.BlurDirty = 1;
    if (form.enabled)
        object.Shadow = 0;
}

BorderForm borderFormOf(document::SCREENOBJECT& object)
{
    if (object.BorderWidth == 0) {
        object.BorderWidth = kDefaultBorderWidth;
        object.BorderColor = 0x00FFFFFF;
    }
    return {object.Border != 0, object.BorderWidth, object.BorderColor & 0x00FFFFFF};
}

int maxBorderWidth(const document::SCREENOBJECT& object)
{
    // For a 1 x 600 photo the limit is 2, so borderUpDownStep still allows width 1.
    return std::max(2, std::min(object.SourceWidth, object.SourceHeight));
}

int borderUpDownStep(int width, int delta, int maxWidth)
{
    // Width 4 with delta -5 and limit 10 gives 1; width 9 with delta +1 stays 9, one below the
    // limit.
    return std::clamp(width + delta, 1, std::max(1, maxWidth - 1));
}

void applyBorderForm(document::SCREENOBJECT& object, const BorderForm& form)
{
    // A width below 1 from the form is raised to 1; the ornate frame is cleared even when the
    // border is being switched off.
    object.BorderWidth = std::max(1, form.width);
    object.Border = form.enabled ? 1 : 0;
    object.BorderColor = form.colour & 0x00FFFFFF;
    object.OrnateFrame = 0;
}

void dropEffectMarginIfUnused(document::SCREENOBJECT& object)
{
    if (!object.Shadow && !object.Halo)
        object.EffectMargin = 0;
}

} // namespace quiltara::pipeline::effect_forms
