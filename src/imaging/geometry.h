#pragma once

namespace quiltara::imaging {

// A picture size in pixels.
struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A point in pixels.
struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle in pixels; the right column and the bottom row lie outside
// it, so its width is right - left.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace quiltara::imaging
