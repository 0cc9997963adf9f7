#pragma once

#include "core/layout/control_rules.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QPainter;

namespace varnimo::controls {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

Qt::Alignment horizontalAlignment(TAlignment alignment);

// The plain panel the painted panels build on: a one-pixel outer bevel, a fill in the panel's
// colour and a one-line caption centred vertically.
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    QColor Color() const { return m_color; }
    void setColor(const QColor& color);
    // The caption's colour; Qt fonts carry none.
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevelCut bevel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintPanel(QPainter& painter) const;

private:
    QString m_caption;
    TAlignment m_alignment = TAlignment::taCenter;
    QColor m_color;
    QColor m_fontColor;
    TBevelCut m_bevelOuter = TBevelCut::bvRaised;
};

} // namespace varnimo::controls
