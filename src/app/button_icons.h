#pragma once

#include <QIcon>

namespace quiltara::app {

// A button picture of resources/buttons/ in the program folder, with a
// greyed picture of its own for the disabled state: the pictures are dark
// line drawings, which the style's own greying leaves looking enabled.
QIcon buttonIcon(const char* name);

// The disabled look of a picture: grey, and faint against the background.
QImage greyedPicture(const QImage& picture);

} // namespace quiltara::app
