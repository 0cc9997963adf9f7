/*
 * Cuts single frames out of the built-in picture strips and converts between QImage and the
 * program's Bitmap. LoadBitmapFrame registers the resources itself, then goes through Bitmap when
 * a colour must be swapped, so that ReplaceColor can do the work.
 */
#include "common/qt_pictures.h"

#include "common/pictures.h"

#include <QFile>
#include <cstring>

// Q_INIT_RESOURCE declares a global function, so it must be used outside any namespace.
static void initVarnimoResources() {
    Q_INIT_RESOURCE(varnimo);
}

namespace varnimo::common {

namespace {

// Names outside this list, and null, make LoadBitmapFrame return an empty image.
bool isBuiltInName(const char* name) {
    return name != nullptr &&
           (std::strcmp(name, "UNIVERSAL1") == 0 || std::strcmp(name, "MAIN1") == 0);
}

} // namespace

Bitmap ToBitmap(const QImage& image) {
    Bitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bitmap.set(x, y, image.pixel(x, y) & 0xFFFFFF);
    return bitmap;
}

QImage ToImage(const Bitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            image.setPixel(x, y, 0xFF000000u | bitmap.at(x, y));
    return image;
}

void InitPictureResources() {
    // The static initialiser registers the resources on the first call; later calls do nothing.
    static const bool done = (initVarnimoResources(), true);
    (void)done;
}

QImage LoadBitmapFrame(const char* name, int frameCount, int frameNumber, bool replace,
                       QRgb oldColour, QRgb newColour) {
    if (!isBuiltInName(name) || frameCount < 1 || frameNumber < 1 || frameNumber > frameCount)
        return {};
    InitPictureResources();
    const QImage strip(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(name)));
    if (strip.isNull())
        return {};
    // Frames count from 1: in a strip 96 wide with 4 frames, frame 3 covers x 48 to 71. Columns
    // left over by the division are not used.
    const int frameWidth = strip.width() / frameCount;
    if (frameWidth < 1)
        return {};
    const QImage frame = strip.copy(frameWidth * (frameNumber - 1), 0, frameWidth, strip.height())
                             .convertToFormat(QImage::Format_RGB32);
    if (!replace)
        return frame;
    Bitmap bitmap = ToBitmap(frame);
    // The colours lose their alpha byte too, or they would never equal the pixels from ToBitmap.
    ReplaceColor(bitmap, oldColour & 0xFFFFFF, newColour & 0xFFFFFF);
    return ToImage(bitmap);
}

} // namespace varnimo::common
