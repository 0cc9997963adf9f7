#pragma once

#include "core/layout/control_rules.h"

#include <QColor>
#include <QGroupBox>

namespace varnimo::widgets {

// A group box painted as a frame or as a single top line in its own colours.
class PaintedGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit PaintedGroupBox(QWidget* parent = nullptr);
    explicit PaintedGroupBox(const QString& title, QWidget* parent = nullptr);

    layout::DrawStyle drawStyle() const { return m_drawStyle; }
    void setDrawStyle(layout::DrawStyle style);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    QColor captionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    layout::DrawStyle m_drawStyle = layout::DrawStyle::Frame;
    QColor m_lineColor = Qt::black;
    QColor m_captionColor = Qt::black;
};

} // namespace varnimo::widgets
