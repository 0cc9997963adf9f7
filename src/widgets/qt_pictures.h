#pragma once

#include "core/pictures/pictures.h"

#include <QImage>

namespace varnimo::widgets {

// The built-in pictures ("UNIVERSAL1": ten 16 x 16 pictures in a strip; "MAIN1": the product
// banner) come from a static library, so their resources must be registered once.
void initPictureResources();

// Between Qt images and the plain pictures the rules work on (alpha dropped).
pictures::Bitmap toBitmap(const QImage& image);
QImage toImage(const pictures::Bitmap& bitmap);

// Frame `frameNumber` (from 1) of `frameCount` equal frames side by side in the built-in
// picture `name`, as Format_RGB32. With `replace`, pixels of `oldColour` become `newColour`
// (alpha ignored). A null image for an unknown name or a frame outside the picture.
QImage loadBitmapFrame(const char* name, int frameCount, int frameNumber, bool replace = false,
                       QRgb oldColour = 0, QRgb newColour = 0);

// The corner window's built-in 12 by 12 picture: white and gray edges on the transparent
// fuchsia.
QImage builtInCornerPicture();

} // namespace varnimo::widgets
