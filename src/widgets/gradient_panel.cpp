/*
 * Paints the plain panel and, when the gradient is on, covers it with an image computed pixel by
 * pixel from the panel's own colour. The caption alignment is held twice, here for the gradient
 * and in the base for the plain caption; setCaptionAlignment() sets both.
 */
#include "widgets/gradient_panel.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace varnimo::widgets {

GradientPanel::GradientPanel(QWidget* parent) : Panel(parent) {
    // Brings the base in line with m_captionAlignment's initial value; setCaptionAlignment(Center)
    // would return early and leave the base as it was.
    setAlignment(layout::TextAlignment::Center);
}

void GradientPanel::setGradient(bool gradient) {
    m_gradient = gradient;
    update();
}

void GradientPanel::setCaptionAlignment(layout::TextAlignment alignment) {
    if (alignment == m_captionAlignment)
        return;
    m_captionAlignment = alignment;
    setAlignment(alignment);
}

void GradientPanel::setGradientStyle(layout::GradientStyle style) {
    if (style == m_gradientStyle)
        return;
    m_gradientStyle = style;
    update();
}

void GradientPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter);
    const int w = width();
    const int h = height();
    if (!m_gradient || w <= 0 || h <= 0)
        return;

    const QColor own = color();
    const layout::Rgb base{static_cast<std::uint8_t>(own.red()),
                           static_cast<std::uint8_t>(own.green()),
                           static_cast<std::uint8_t>(own.blue())};
    QImage bitmap(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        // QImage pads each row to a multiple of four bytes: at w = 5 the pixels take 15 bytes and
        // the row 16.
        uchar* line = bitmap.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const layout::Rgb pixel = gradientPixel(m_gradientStyle, base, x, y, w, h);
            line[3 * x] = pixel.red;
            line[3 * x + 1] = pixel.green;
            line[3 * x + 2] = pixel.blue;
        }
    }
    // This hides the bevel and the caption paintPanel() drew, so the caption is drawn again below.
    painter.drawImage(0, 0, bitmap);

    const QString text = caption();
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const int left =
        layout::gradientCaptionLeft(m_captionAlignment, w, metrics.horizontalAdvance(text));
    const int top = layout::gradientCaptionTop(h, metrics.height());
    painter.setFont(font());
    painter.setPen(fontColor());
    // drawText() expects the baseline, hence the ascent added to the top.
    painter.drawText(QPoint(left, top + metrics.ascent()), text);
}

} // namespace varnimo::widgets
