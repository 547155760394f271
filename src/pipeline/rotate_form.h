#pragma once

#include "imaging/bitmap.h"

#include <string>
#include <string_view>

namespace quiltara::pipeline {

// What the rotation dialog edits, without the window: the radio group
// "Rotation Angle", the custom angle's edit box and its up-down control.
namespace rotate_form {

// The radio buttons, in their order.
enum class Choice { NoRotation, Left90, UpsideDown, Right90, Custom };

inline constexpr int kMaxAngle = 359;
inline constexpr int kUpDownStep = 5;

// The button an angle opens with: 0, 90, 180, 270, else Custom.
Choice choiceForAngle(int angle);
// The angle a button stands for; Custom keeps the edit box's angle.
int angleForChoice(Choice choice, int customAngle);
// The edit box and up-down are enabled only for Custom.
inline bool customEnabled(Choice choice)
{
    return choice == Choice::Custom;
}

// Keys the edit box takes: digits, '.' and Backspace.
bool acceptsKey(char32_t key);
// The angle the edit box's text gives: a text that is not a whole number
// gives 0.
int angleFromText(std::string_view text);
// The text the edit box must show instead of what was typed, or nothing to
// change: a number outside 0 ... 359 is replaced by "0".
std::string correctedText(std::string_view text);
// One click of the up-down control (delta +1 or -1): steps of 5 within
// 0 ... 359, past one end to the other.
int upDownStep(int angle, int delta);

} // namespace rotate_form

// The dialog's sample picture (a small landscape the program draws itself)
// turned by angle degrees on white, in a square that holds it at any angle.
// 32-bit pixels.
imaging::Bitmap rotationPreview(int angle);

} // namespace quiltara::pipeline
