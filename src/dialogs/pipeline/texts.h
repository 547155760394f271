/*
 * Shared fixed strings for the shadow, halo and border dialogs. Each is an inline constexpr
 * pointer, so every file that includes this header shares one definition. The help names are
 * passed to okCancelHelpButtons, and kIntensityScale is the legend under the shadow dialog's
 * intensity field.
 */
#pragma once

// The fixed texts of the shadow, halo and border dialogs, exactly as they
// show them.

namespace quiltara::pipeline::texts {

inline constexpr const char* kShadowCaption = "Shadow Settings";
inline constexpr const char* kEnableShadow = "Enable Drop Shadow";
inline constexpr const char* kShadowDepth = "Shadow Depth";
inline constexpr const char* kShadowIntensity = "Shadow Intensity";

inline constexpr const char* kHaloCaption = "Halo Settings";
inline constexpr const char* kEnableHalo = "Enable Halo";
inline constexpr const char* kHaloDepth = "Halo Depth";
inline constexpr const char* kHaloIntensity = "Halo Intensity";
inline constexpr const char* kHaloColour = "Halo Color";

// The legend reads from 1 for darker to 10 for lighter.
inline constexpr const char* kIntensityScale = "1=DARKER  5=MEDIUM  10=LIGHTER";

inline constexpr const char* kBorderCaption = "Solid Border";
inline constexpr const char* kEnableBorder = "Enable Photo Border";
inline constexpr const char* kBorderWidth = "Border Width";
inline constexpr const char* kBorderColour = "Border Color";

// Help pages.
inline constexpr const char* kShadowHelp = "Shadow";
inline constexpr const char* kHaloHelp = "Halo";
inline constexpr const char* kBorderHelp = "Border";

} // namespace quiltara::pipeline::texts
