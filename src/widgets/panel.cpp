/*
 * Paints a flat coloured panel with an optional one-pixel bevel and a single-line caption. The
 * work sits in paintPanel(), apart from paintEvent(), so that derived widgets can call it with
 * their own painter and draw more on top. The setters store their value and ask for a repaint even
 * when it is unchanged.
 */
#include "widgets/panel.h"

#include <QPainter>

namespace varnimo::widgets {

Qt::Alignment horizontalAlignment(layout::TextAlignment alignment) {
    switch (alignment) {
    case layout::TextAlignment::Left:
        return Qt::AlignLeft;
    case layout::TextAlignment::Right:
        return Qt::AlignRight;
    // Leaves the switch for the return below, which also catches a value outside the enum's named
    // ones.
    case layout::TextAlignment::Center:
        break;
    }
    return Qt::AlignHCenter;
}

// Both colours are copied from the palette once, so a later palette change does not reach them;
// the bevel's colours are looked up at each paint.
Panel::Panel(QWidget* parent)
    : QFrame(parent), m_color(palette().color(QPalette::Window)),
      m_fontColor(palette().color(QPalette::WindowText)) {
    setFrameShape(QFrame::NoFrame);
}

void Panel::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void Panel::setAlignment(layout::TextAlignment alignment) {
    m_alignment = alignment;
    update();
}

void Panel::setColor(const QColor& color) {
    m_color = color;
    update();
}

void Panel::setFontColor(const QColor& color) {
    m_fontColor = color;
    update();
}

void Panel::setBevelOuter(BevelCut bevel) {
    m_bevelOuter = bevel;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter);
}

void Panel::paintPanel(QPainter& painter) const {
    QRect inner = rect();
    const int w = inner.width();
    const int h = inner.height();
    if (m_bevelOuter != BevelCut::None && w > 0 && h > 0) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const bool raised = m_bevelOuter == BevelCut::Raised;
        const QColor topLeft = raised ? light : dark;
        const QColor bottomRight = raised ? dark : light;
        // Top and left stop one pixel short, leaving the top-right and bottom-left corners to the
        // other colour. At 100 by 20 the top strip covers columns 0 to 98 and the right one column
        // 99.
        painter.fillRect(QRect(0, 0, w - 1, 1), topLeft);
        painter.fillRect(QRect(0, 0, 1, h - 1), topLeft);
        painter.fillRect(QRect(w - 1, 0, 1, h), bottomRight);
        painter.fillRect(QRect(0, h - 1, w, 1), bottomRight);
        // Keeps the fill and the caption inside the bevel: 100 by 20 leaves 98 by 18.
        inner.adjust(1, 1, -1, -1);
    }
    painter.fillRect(inner, m_color);
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(m_fontColor);
    painter.drawText(inner,
                     Qt::AlignVCenter | horizontalAlignment(m_alignment) | Qt::TextSingleLine |
                         Qt::TextExpandTabs,
                     m_caption);
}

} // namespace varnimo::widgets
