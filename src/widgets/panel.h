#pragma once

#include "core/layout/control_rules.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QPainter;

namespace varnimo::widgets {

enum class BevelCut { None, Lowered, Raised };

Qt::Alignment horizontalAlignment(layout::TextAlignment alignment);

// The plain panel the painted panels build on: a one-pixel outer bevel, a fill in the panel's
// colour and a one-line caption centred vertically.
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    layout::TextAlignment alignment() const { return m_alignment; }
    void setAlignment(layout::TextAlignment alignment);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // The caption's colour; Qt fonts carry none.
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);
    BevelCut bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(BevelCut bevel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintPanel(QPainter& painter) const;

private:
    QString m_caption;
    layout::TextAlignment m_alignment = layout::TextAlignment::Center;
    QColor m_color;
    QColor m_fontColor;
    BevelCut m_bevelOuter = BevelCut::Raised;
};

} // namespace varnimo::widgets
