// The default skin's face bitmap (skins/default/face.bmp), 512 x 128.
#pragma once

#include "Canvas.h"

namespace skinart {

Canvas PaintDefaultFace();

} // namespace skinart
