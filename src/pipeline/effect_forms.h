#pragma once

#include "document/collage.h"

#include <cstdint>
#include <string_view>

namespace quiltara::pipeline {

// What the "Shadow Settings", "Halo Settings" and "Solid Border" dialogs
// edit, without the windows, and the batch operations on shadows, halos and
// borders.
namespace effect_forms {

inline constexpr int kMinDepth = 1;
inline constexpr int kMaxDepth = 20;
inline constexpr int kMinIntensity = 1;
inline constexpr int kMaxIntensity = 10;
// Intensities are stored as the dialog's value x 25 (a grey level).
inline constexpr int kIntensityStep = 25;
// What a field left with a value out of range shows again.
inline constexpr int kShadowDepthFallback = 3;
inline constexpr int kShadowIntensityFallback = 5;
inline constexpr int kHaloDepthFallback = 3;
inline constexpr int kHaloIntensityFallback = 2;
inline constexpr int kDefaultBorderWidth = 4;

// Keys the numeric fields take: digits, '.' and Backspace.
bool acceptsKey(char32_t key);
// A field's value when it is left: the whole number it holds when that lies
// in low ... high, else fallback.
int fieldValue(std::string_view text, int low, int high, int fallback);

struct ShadowForm {
    bool enabled = false;
    int depth = 3;
    int intensity = 4; // 1 (dark) ... 10 (light)
};
ShadowForm shadowFormOf(const document::SCREENOBJECT& object);
// OK: the settings into the object; a shadow switched on drops the halo and
// makes the mask and the blur be made again.
void applyShadowForm(document::SCREENOBJECT& object, const ShadowForm& form);
// The preview panel's colour for an intensity: grey (intensity x 25).
std::uint32_t intensityGrey(int intensity);

struct HaloForm {
    bool enabled = false;
    int depth = 4;
    int intensity = 1;
    std::uint32_t colour = 0; // 0x00BBGGRR
};
HaloForm haloFormOf(const document::SCREENOBJECT& object);
// OK: a halo switched on drops the drop shadow; the mask and the blur are
// made again either way.
void applyHaloForm(document::SCREENOBJECT& object, const HaloForm& form);

struct BorderForm {
    bool enabled = false;
    int width = kDefaultBorderWidth;
    std::uint32_t colour = 0x00FFFFFF;
};
// A border width of 0 becomes 4 and the colour white first, as the command
// does before the dialog opens.
BorderForm borderFormOf(document::SCREENOBJECT& object);
// The up-down's limit: the smaller side of the photo as it was loaded (at
// least 2, so that 1 stays reachable).
int maxBorderWidth(const document::SCREENOBJECT& object);
// One click of the up-down: down stops at 1, up at one below the limit.
int borderUpDownStep(int width, int delta, int maxWidth);
// OK: a border replaces an ornate frame.
void applyBorderForm(document::SCREENOBJECT& object, const BorderForm& form);

// After a shadow or halo was switched off: the margin goes when neither is
// left.
void dropEffectMarginIfUnused(document::SCREENOBJECT& object);

} // namespace effect_forms
} // namespace quiltara::pipeline
