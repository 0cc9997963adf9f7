/*
 * Cuts frames out of picture strips held in Qt resources, recolours them on request, and draws one
 * small corner picture pixel by pixel. A frame request passes a name and range check before the
 * strip is loaded and the frame copied. Only a recolouring goes on through the plain bitmap type
 * and back, because the colour replacement works on that type.
 */
#include "widgets/qt_pictures.h"

#include "core/pictures/pictures.h"

#include <QFile>
#include <cstring>

// Q_INIT_RESOURCE declares a global function, so it must be used outside any namespace.
static void initVarnimoResources() {
    Q_INIT_RESOURCE(varnimo);
}

namespace varnimo::widgets {

namespace {

bool isBuiltInName(const char* name) {
    // The null test has to come first, as strcmp must not get a null pointer.
    return name != nullptr &&
           (std::strcmp(name, "UNIVERSAL1") == 0 || std::strcmp(name, "MAIN1") == 0);
}

} // namespace

pictures::Bitmap toBitmap(const QImage& image) {
    pictures::Bitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bitmap.set(x, y, image.pixel(x, y) & 0xFFFFFF);
    return bitmap;
}

QImage toImage(const pictures::Bitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            image.setPixel(x, y, 0xFF000000u | bitmap.at(x, y));
    return image;
}

void initPictureResources() {
    // A local static is initialized once, even when first calls run at the same time.
    static const bool kDone = (initVarnimoResources(), true);
    (void)kDone;
}

QImage loadBitmapFrame(const char* name, int frameCount, int frameNumber, bool replace,
                       QRgb oldColour, QRgb newColour) {
    if (!isBuiltInName(name) || frameCount < 1 || frameNumber < 1 || frameNumber > frameCount)
        return {};
    initPictureResources();
    const QImage strip(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(name)));
    if (strip.isNull())
        return {};
    // Integer division ignores leftover columns: a strip 165 pixels wide with ten frames gives 16
    // each, and frame 3 starts at x = 32.
    const int frameWidth = strip.width() / frameCount;
    if (frameWidth < 1)
        return {};
    QImage frame = strip.copy(frameWidth * (frameNumber - 1), 0, frameWidth, strip.height())
                       .convertToFormat(QImage::Format_RGB32);
    if (!replace)
        return frame;
    pictures::Bitmap bitmap = toBitmap(frame);
    // toBitmap dropped the alpha byte, so the colours must lose theirs too: 0xFFFF00FF would never
    // match a stored 0x00FF00FF.
    pictures::replaceColor(bitmap, oldColour & 0xFFFFFF, newColour & 0xFFFFFF);
    return toImage(bitmap);
}

namespace {
const QRgb kTransparent = qRgb(255, 0, 255);
const QRgb kEdgeGray = qRgb(128, 128, 128);
const QRgb kEdgeWhite = qRgb(255, 255, 255);
} // namespace

QImage builtInCornerPicture() {
    QImage img(12, 12, QImage::Format_RGB32);
    img.fill(kTransparent);
    for (int x = 0; x < 11; ++x)
        img.setPixel(x, 0, kEdgeWhite);
    img.setPixel(11, 0, kEdgeGray);
    img.setPixel(0, 1, kEdgeWhite);
    for (int x = 1; x < 12; ++x)
        img.setPixel(x, 1, kEdgeGray);
    for (int y = 2; y <= 10; ++y) {
        img.setPixel(0, y, kEdgeWhite);
        img.setPixel(1, y, kEdgeGray);
    }
    img.setPixel(0, 11, kEdgeGray);
    img.setPixel(1, 11, kEdgeGray);
    return img;
}

} // namespace varnimo::widgets
