/*
 * Lists the fields of the object, header and stamp records, each with its name, in one place.
 * Generic visitors hand each field to a callable: object fields come with a reset rule, header and
 * stamp fields do not. resetObjectFields is the one shown user of the rules. It applies Cleared by
 * zeroing bytes and ResetTo by assignment, and leaves Kept fields untouched.
 */
#pragma once

#include "document/records.h"

#include <cstring>
#include <type_traits>

namespace quiltara::document {

// The named fields of the stored records, in record order: one table that
// the object defaults and the project dump both read, so a field added to
// records.h is added here once. The reserved bytes and the reference slots
// are not fields.
//
// visit(name, field, rule) is called for each field. rule says what
// DestroyAndInitScreenObject gives the field: Kept (left as it is), Cleared
// (all bytes 0) or ResetTo{value}.
struct Kept {};
// Cleared: the field's bytes are all set to zero, which suits arrays such as the file names and
// mask points.
struct Cleared {};
template <typename T>
struct ResetTo {
    // The value assigned on reset; T is the type it is held in before assignment to the field.
    T value;
};
// Lets ResetTo{kNoRect} or ResetTo{1.0f} take the type of its value; the spelled-out forms such as
// ResetTo<Flag>{0} fix the type where a bare literal would deduce int.
template <typename T>
ResetTo(T) -> ResetTo<T>;

// Visit must accept (name, field, rule) for every field type listed; a generic lambda with auto
// parameters does, as resetObjectFields shows.
template <typename Object, typename Visit>
void visitObjectFields(Object& o, Visit&& visit)
{
    // InUse and Missing both go to 0 on reset.
    visit("InUse", o.InUse, ResetTo<Flag>{0});
    visit("Missing", o.Missing, ResetTo<Flag>{0});
    // Source size, position and size are Kept, so a reset object keeps where it was and how large.
    visit("SourceWidth", o.SourceWidth, Kept{});
    visit("SourceHeight", o.SourceHeight, Kept{});
    visit("Left", o.Left, Kept{});
    visit("Top", o.Top, Kept{});
    visit("Width", o.Width, Kept{});
    visit("Height", o.Height, Kept{});
    // Bounds and CropRect reset to kNoRect while PrevBounds is Kept.
    visit("Bounds", o.Bounds, ResetTo{kNoRect});
    visit("PrevBounds", o.PrevBounds, Kept{});
    visit("CropRect", o.CropRect, ResetTo{kNoRect});
    visit("FileName", o.FileName, Cleared{});
    visit("MaskFileName", o.MaskFileName, Cleared{});
    visit("EffectMargin", o.EffectMargin, ResetTo<std::int32_t>{0});
    // ZOrder resets to -1, not 0.
    visit("ZOrder", o.ZOrder, ResetTo<std::int32_t>{-1});
    visit("Transparency", o.Transparency, ResetTo<std::int32_t>{0});
    // The float literal makes the held value a float, matching the field's reset of 1.0f.
    visit("AspectRatio", o.AspectRatio, ResetTo{1.0f});
    visit("MaintainAspect", o.MaintainAspect, ResetTo<Flag>{1});
    visit("Shadow", o.Shadow, ResetTo<Flag>{0});
    visit("Grayscale", o.Grayscale, ResetTo<Flag>{0});
    visit("Negative", o.Negative, ResetTo<Flag>{0});
    visit("IsText", o.IsText, ResetTo<Flag>{0});
    visit("NeedsRefresh", o.NeedsRefresh, Kept{});
    visit("Masked", o.Masked, ResetTo<Flag>{0});
    visit("CustomMasked", o.CustomMasked, Kept{});
    visit("Border", o.Border, ResetTo<Flag>{0});
    visit("FromClipboard", o.FromClipboard, ResetTo<Flag>{0});
    visit("IsPhoto", o.IsPhoto, ResetTo<Flag>{0});
    visit("ScreenValid", o.ScreenValid, Kept{});
    visit("Sepia", o.Sepia, ResetTo<Flag>{0});
    visit("TextLine", o.TextLine, Cleared{});
    visit("TextFontName", o.TextFontName, Kept{});
    visit("TextSize", o.TextSize, Kept{});
    visit("TextBold", o.TextBold, Kept{});
    visit("TextItalic", o.TextItalic, Kept{});
    visit("TextUnderline", o.TextUnderline, Kept{});
    visit("TextAntiAlias", o.TextAntiAlias, Kept{});
    visit("TextDropShadow", o.TextDropShadow, Kept{});
    visit("TextHalo", o.TextHalo, Kept{});
    visit("TextOutline", o.TextOutline, Kept{});
    visit("TextTransparent", o.TextTransparent, Kept{});
    visit("TextBackground", o.TextBackground, Kept{});
    visit("TextRotationAngle", o.TextRotationAngle, ResetTo<std::int32_t>{0});
    visit("TextColor", o.TextColor, Kept{});
    visit("TextHaloColor", o.TextHaloColor, Kept{});
    visit("TextOutlineColor", o.TextOutlineColor, Kept{});
    visit("TextBgColor", o.TextBgColor, Kept{});
    visit("TextAlignment", o.TextAlignment, Kept{});
    // The byte-sized resets are held as std::uint8_t, so assigning them never narrows.
    visit("TextHaloDepth", o.TextHaloDepth, ResetTo<std::uint8_t>{4});
    visit("TextShadowIntensity", o.TextShadowIntensity, Kept{});
    visit("TextShadowDepth", o.TextShadowDepth, ResetTo<std::uint8_t>{2});
    visit("TextBorder", o.TextBorder, Kept{});
    visit("TextBgOutlineColor", o.TextBgOutlineColor, Kept{});
    visit("TextBorderWidth", o.TextBorderWidth, ResetTo<std::uint8_t>{1});
    visit("TextEnableTexture", o.TextEnableTexture, Kept{});
    visit("TextTextureIndex", o.TextTextureIndex, Kept{});
    visit("TextGradient", o.TextGradient, Kept{});
    // The gradient colours reset to kWhite and kGrey; the gradient flag and type are Kept.
    visit("TextGradientStartColor", o.TextGradientStartColor, ResetTo{kWhite});
    visit("TextGradientEndColor", o.TextGradientEndColor, ResetTo{kGrey});
    visit("TextGradientType", o.TextGradientType, Kept{});
    // BorderWidth resets to 4 and BorderColor to kWhite, with the Border flag reset to 0.
    visit("BorderWidth", o.BorderWidth, ResetTo<std::int32_t>{4});
    visit("BorderColor", o.BorderColor, ResetTo{kWhite});
    // The mask points are zeroed, while the mask width, height, edge and point count reset to 0,
    // 0, 10 and 28.
    visit("CustomMaskPoints", o.CustomMaskPoints, Cleared{});
    visit("CustomMaskWidth", o.CustomMaskWidth, ResetTo<std::int32_t>{0});
    visit("CustomMaskHeight", o.CustomMaskHeight, ResetTo<std::int32_t>{0});
    visit("CustomMaskEdge", o.CustomMaskEdge, ResetTo<std::int32_t>{10});
    visit("CustomMaskPointCount", o.CustomMaskPointCount, ResetTo<std::int32_t>{28});
    visit("Brightness", o.Brightness, ResetTo<std::int32_t>{0});
    visit("Contrast", o.Contrast, ResetTo<std::int32_t>{0});
    visit("RotationAngle", o.RotationAngle, ResetTo<std::int32_t>{0});
    visit("Hue", o.Hue, ResetTo<std::int32_t>{0});
    // Saturation resets to 128 and Value to 255; Hue, Brightness, Contrast and RotationAngle reset
    // to 0.
    visit("Saturation", o.Saturation, ResetTo<std::int32_t>{128});
    visit("Value", o.Value, ResetTo<std::int32_t>{255});
    visit("CustomMaskShape", o.CustomMaskShape, Kept{});
    visit("Transparent", o.Transparent, ResetTo<Flag>{0});
    // TransparentColor resets to kTransparentColorNotTaken, while TransparentKeyColor resets to
    // Colour 0.
    visit("TransparentColor", o.TransparentColor, ResetTo{kTransparentColorNotTaken});
    // Shadow depth and intensity reset to 3 and 120; halo depth and intensity to 4 and 1.
    visit("ShadowDepth", o.ShadowDepth, ResetTo<std::uint8_t>{3});
    visit("ShadowIntensity", o.ShadowIntensity, ResetTo<std::uint8_t>{120});
    visit("Halo", o.Halo, ResetTo<Flag>{0});
    visit("HaloColor", o.HaloColor, ResetTo<Colour>{0});
    visit("HaloDepth", o.HaloDepth, ResetTo<std::uint8_t>{4});
    visit("HaloIntensity", o.HaloIntensity, ResetTo<std::uint8_t>{1});
    visit("BlurDirty", o.BlurDirty, ResetTo<Flag>{0});
    visit("MaskDirty", o.MaskDirty, ResetTo<Flag>{0});
    visit("BrightnessSet", o.BrightnessSet, ResetTo<Flag>{0});
    visit("Cropped", o.Cropped, ResetTo<Flag>{0});
    // The unrotated and resized sizes reset to 0, so their values must be set again before they
    // are relied on.
    visit("UnrotatedWidth", o.UnrotatedWidth, ResetTo<std::int32_t>{0});
    visit("UnrotatedHeight", o.UnrotatedHeight, ResetTo<std::int32_t>{0});
    visit("ResizedWidth", o.ResizedWidth, ResetTo<std::int32_t>{0});
    visit("ResizedHeight", o.ResizedHeight, ResetTo<std::int32_t>{0});
    visit("RotationFillColor", o.RotationFillColor, ResetTo<Colour>{0});
    visit("TransparentKeyColor", o.TransparentKeyColor, ResetTo<Colour>{0});
    visit("Rotated", o.Rotated, ResetTo<Flag>{0});
    // ReduceLarge, the rotation ratios, Locked and the ornate frame settings are Kept.
    visit("ReduceLarge", o.ReduceLarge, Kept{});
    visit("RotationWidthRatio", o.RotationWidthRatio, Kept{});
    visit("RotationHeightRatio", o.RotationHeightRatio, Kept{});
    visit("RotatedAspect", o.RotatedAspect, Kept{});
    visit("Locked", o.Locked, Kept{});
    visit("OrnateFrame", o.OrnateFrame, Kept{});
    visit("OrnateFrameFile", o.OrnateFrameFile, Kept{});
    visit("OrnateFrameSize", o.OrnateFrameSize, Kept{});
    visit("IncludeMatte", o.IncludeMatte, Kept{});
}

// Header fields come without a rule, so Visit here is called as (name, field); a callable shared
// with visitObjectFields must accept both arities.
template <typename Header, typename Visit>
void visitHeaderFields(Header& h, Visit&& visit)
{
    // Each name string spells the member it is passed with.
    visit("CollageName", h.CollageName);
    visit("VersionText", h.VersionText);
    visit("NumObjects", h.NumObjects);
    visit("NumSlots", h.NumSlots);
    visit("LastMouseX", h.LastMouseX);
    visit("LastMouseY", h.LastMouseY);
    visit("SelIndex", h.SelIndex);
    visit("SizingHandle", h.SizingHandle);
    visit("CanvasWidth", h.CanvasWidth);
    visit("CanvasHeight", h.CanvasHeight);
    visit("ZoomedWidth", h.ZoomedWidth);
    visit("ZoomedHeight", h.ZoomedHeight);
    visit("SelBoxesDirty", h.SelBoxesDirty);
    visit("SelectionHidden", h.SelectionHidden);
    visit("Dragging", h.Dragging);
    visit("SelRect", h.SelRect);
    visit("LastRubberRect", h.LastRubberRect);
    visit("DragStartRect", h.DragStartRect);
    visit("PrevCursorPos", h.PrevCursorPos);
    visit("Zoom", h.Zoom);
    visit("BgTextureFile", h.BgTextureFile);
    visit("BgColor", h.BgColor);
    visit("Orientation", h.Orientation);
    visit("CollageSizeIndex", h.CollageSizeIndex);
    visit("BgEndColor", h.BgEndColor);
    visit("FillType", h.FillType);
    visit("NumStamps", h.NumStamps);
    visit("DragStartUnrotatedWidth", h.DragStartUnrotatedWidth);
    visit("DragStartUnrotatedHeight", h.DragStartUnrotatedHeight);
    visit("ResizeCacheIndex", h.ResizeCacheIndex);
    visit("BgStretch", h.BgStretch);
    visit("BgCenter", h.BgCenter);
}

// Called as (name, field), like the header visitor.
template <typename Stamp, typename Visit>
void visitStampFields(Stamp& s, Visit&& visit)
{
    visit("StampFile", s.StampFile);
    visit("X", s.X);
    visit("Y", s.Y);
    visit("StampWidth", s.StampWidth);
    visit("StampHeight", s.StampHeight);
    visit("Centred", s.Centred);
}

// Gives the object's fields the values DestroyAndInitScreenObject gives them.
inline void resetObjectFields(SCREENOBJECT& o)
{
    // The name is ignored here; only the rule's type matters, and it is chosen at compile time.
    visitObjectFields(o, [](const char*, auto& field, const auto& rule) {
        using Rule = std::decay_t<decltype(rule)>;
        // Cleared zeroes the field's full size; any rule that is neither Cleared nor Kept is a
        // ResetTo, whose value is assigned.
        if constexpr (std::is_same_v<Rule, Cleared>)
            std::memset(&field, 0, sizeof field);
        else if constexpr (!std::is_same_v<Rule, Kept>)
            field = rule.value;
    });
}

} // namespace quiltara::document
