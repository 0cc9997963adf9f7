#pragma once

#include "core/layout/control_rules.h"

#include <QColor>
#include <QGroupBox>

namespace varnimo::controls {

// A group box painted as a frame or as a single top line in its own colours.
class PaintedGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit PaintedGroupBox(QWidget* parent = nullptr);
    explicit PaintedGroupBox(const QString& title, QWidget* parent = nullptr);

    DrawStyle drawStyle() const { return m_drawStyle; }
    void setDrawStyle(DrawStyle style);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    QColor captionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawStyle m_drawStyle = DrawStyle::Frame;
    QColor m_lineColor = Qt::black;
    QColor m_captionColor = Qt::black;
};

} // namespace varnimo::controls
