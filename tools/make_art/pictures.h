#pragma once

#include <QImage>

namespace karvel::art {

inline constexpr int kToolPictureCount = 20;

// Tool picture number index (0..19), 16 x 16 on a transparent ground.
QImage ToolPicture(int index);

}  // namespace karvel::art
