#pragma once

#include "core/layout/control_rules.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QPainter;

namespace varnimo::controls {

enum class TBevelCut { BvNone, BvLowered, BvRaised };

Qt::Alignment horizontalAlignment(TAlignment alignment);

// The plain panel the painted panels build on: a one-pixel outer bevel, a fill in the panel's
// colour and a one-line caption centred vertically.
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    TAlignment alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // The caption's colour; Qt fonts carry none.
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);
    TBevelCut bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevelCut bevel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintPanel(QPainter& painter) const;

private:
    QString m_caption;
    TAlignment m_alignment = TAlignment::TaCenter;
    QColor m_color;
    QColor m_fontColor;
    TBevelCut m_bevelOuter = TBevelCut::BvRaised;
};

} // namespace varnimo::controls
