/*
 * Draws a table frame around a GradientPanel that serves as the header strip. The border width and
 * the header's current height go into layout::tableLines, whose result is used twice: placeHeader
 * positions the child from it, and paintEvent strokes the frame and separator from it. Setters
 * that change this geometry therefore call placeHeader before update, while the others store a
 * value or pass it to the header and repaint.
 */
#include "widgets/framed_table.h"

#include "widgets/qt_geometry.h"

#include <QPainter>
#include <QPen>

namespace varnimo::widgets {

namespace {

constexpr int kHeaderHeight = 20;
const QColor kNavy(0, 0, 128);

} // namespace

FramedTable::FramedTable(QWidget* parent) : Panel(parent), m_header(new GradientPanel(this)) {
    m_header->setBevelOuter(BevelCut::None);
    m_header->setColor(kNavy);
    m_header->setFontColor(palette().color(QPalette::Base));
    m_header->setCaptionAlignment(alignment());
    m_header->resize(m_header->width(), kHeaderHeight);
    placeHeader();
}

void FramedTable::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

void FramedTable::setBorderWidth(layout::FrameWidth width) {
    m_borderPixels = frameWidthPixels(width);
    placeHeader();
    update();
}

std::int16_t FramedTable::headerHeight() const {
    return static_cast<std::int16_t>(m_header->height());
}

void FramedTable::setHeaderHeight(std::int16_t height) {
    // The height has no field of its own: lines() reads it back from the header widget, so the
    // resize must come before placeHeader.
    m_header->resize(m_header->width(), height);
    placeHeader();
    update();
}

void FramedTable::setHeaderColor(const QColor& color) {
    m_header->setColor(color);
    update();
}

void FramedTable::setHeaderFont(const QFont& font) {
    m_header->setFont(font);
    update();
}

void FramedTable::setHeaderFontColor(const QColor& color) {
    m_header->setFontColor(color);
    update();
}

void FramedTable::setHeaderCaption(const QString& caption) {
    m_header->setCaption(caption);
    update();
}

void FramedTable::setHeaderCaptionAlignment(layout::TextAlignment alignment) {
    m_header->setCaptionAlignment(alignment);
    update();
}

void FramedTable::setHeaderGradient(bool gradient) {
    m_header->setGradient(gradient);
    update();
}

void FramedTable::setHeaderGradientStyle(layout::GradientStyle style) {
    m_header->setGradientStyle(style);
    update();
}

layout::TableLines FramedTable::lines() const {
    return layout::tableLines(m_borderPixels, width(), height(), m_header->height());
}

// Placed whenever the table's size, frame or header height changes rather than while
// painting, where moving a child would schedule yet another paint.
void FramedTable::placeHeader() {
    const platform::Rect h = lines().header;
    m_header->setGeometry(toQRect(h));
}

void FramedTable::resizeEvent(QResizeEvent* event) {
    // The widget already has its new size here, so lines() computes from the new width and height.
    Panel::resizeEvent(event);
    placeHeader();
}

void FramedTable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter);
    const layout::TableLines l = lines();
    // Without a frame the separator is left out as well.
    if (!l.drawFrame)
        return;
    QPen pen(m_borderColor, l.penWidth);
    // Mitred joins keep the frame's corners square, and flat caps end the separator exactly at its
    // given ends, where square caps would add half the pen's width.
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The panel painting leaves no brush, so the frame's inside keeps what it painted.
    painter.setBrush(Qt::NoBrush);
    // Pixel centres: the pen lies centred on the outermost pixels of the frame rectangle.
    painter.drawRect(
        QRectF(l.frame.x + 0.5, l.frame.y + 0.5, l.frame.width - 1, l.frame.height - 1));
    // Only y is moved to the pixel centre, because x is the line's extent: from 2 to 98 it covers
    // 96 pixels.
    painter.drawLine(
        QLineF(l.separatorLeft, l.separatorY + 0.5, l.separatorRight, l.separatorY + 0.5));
}

} // namespace varnimo::widgets
