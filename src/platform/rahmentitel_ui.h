#pragma once
// Where a frame (a group box) draws its title, in the frame's own coordinates, as the style
// lays it out in the frame's font. The title shows whole when this lies inside the frame.
#include <QRect>

class QGroupBox;

namespace platform {

QRect RahmenTitel(const QGroupBox* rahmen);

} // namespace platform
