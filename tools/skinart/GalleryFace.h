// The gallery skin's pictures: its face bitmap (skins/gallery/face.bmp) and
// the picture its web page shows (skins/gallery/picture.bmp).
#pragma once

#include "Canvas.h"

namespace skinart {

Canvas PaintGalleryFace();
Canvas PaintGalleryPicture();

} // namespace skinart
