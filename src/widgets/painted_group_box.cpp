/*
 * Paints the whole group box itself instead of leaving it to Qt's style. groupBoxLines turns the
 * draw style, widget size and text height into a frame or a top line with a slanted shape, and
 * groupBoxCaptionRect places the title from the same frame rectangle. The lines come first and the
 * caption last, because its background has to cover them. The setters repaint only when a value
 * changes.
 */
#include "widgets/painted_group_box.h"

#include "widgets/qt_geometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace varnimo::widgets {

PaintedGroupBox::PaintedGroupBox(QWidget* parent) : QGroupBox(parent) {}

PaintedGroupBox::PaintedGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent) {}

void PaintedGroupBox::setDrawStyle(layout::DrawStyle style) {
    if (style == m_drawStyle)
        return;
    m_drawStyle = style;
    update();
}

void PaintedGroupBox::setLineColor(const QColor& color) {
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    update();
}

void PaintedGroupBox::setCaptionColor(const QColor& color) {
    if (color == m_captionColor)
        return;
    m_captionColor = color;
    update();
}

void PaintedGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    const layout::GroupBoxLines lines = groupBoxLines(m_drawStyle, width(), height(), textHeight);
    const platform::Rect& r = lines.frame;

    if (lines.drawFrame && r.width > 0 && r.height > 0) {
        painter.fillRect(QRect(r.x, r.y, r.width, 1), m_lineColor);
        painter.fillRect(QRect(r.x, r.bottom() - 1, r.width, 1), m_lineColor);
        painter.fillRect(QRect(r.x, r.y, 1, r.height), m_lineColor);
        painter.fillRect(QRect(r.right() - 1, r.y, 1, r.height), m_lineColor);
    }
    if (lines.drawTopLine) {
        // The end point is excluded: a line from x 0 to x 100 fills pixels 0 to 99.
        painter.fillRect(
            QRect(lines.lineFrom.x, lines.lineFrom.y, lines.lineTo.x - lines.lineFrom.x, 1),
            m_lineColor);
        QPolygon slant;
        for (const platform::Point& p : lines.slant)
            slant << toQPoint(p);
        // Pen and brush share the colour, so the slant's outline and inside form one solid shape.
        painter.setPen(m_lineColor);
        painter.setBrush(m_lineColor);
        painter.drawPolygon(slant);
    }

    const QString caption = title();
    // Without a title no background is filled, so the line behind stays unbroken.
    if (caption.isEmpty())
        return;
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    // The two widths differ when the title has a mnemonic: for "&File" the advance counts the "&"
    // too, while size() with these flags measures only "File".
    const platform::Rect c = groupBoxCaptionRect(m_drawStyle, layoutDirection() == Qt::RightToLeft,
                                                 r, metrics.horizontalAdvance(caption),
                                                 metrics.size(flags, caption).width(), textHeight);
    const QRect captionRect = toQRect(c);
    // The caption's background covers the line behind it.
    painter.fillRect(captionRect, palette().color(backgroundRole()));
    painter.setPen(m_captionColor);
    // The rectangle already allows for right-to-left layout, so AlignAbsolute keeps Qt from
    // mirroring the left alignment a second time.
    painter.drawText(captionRect, flags | Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop,
                     caption);
}

} // namespace varnimo::widgets
