#pragma once

#include "widgets/panel.h"

namespace varnimo::widgets {

// A panel that can paint a computed colour gradient of its own colour under its caption.
class GradientPanel : public Panel {
    Q_OBJECT

public:
    explicit GradientPanel(QWidget* parent = nullptr);

    bool gradient() const { return m_gradient; }
    void setGradient(bool gradient);
    // Also the alignment of the caption the plain panel paints.
    layout::TextAlignment captionAlignment() const { return m_captionAlignment; }
    void setCaptionAlignment(layout::TextAlignment alignment);
    layout::GradientStyle gradientStyle() const { return m_gradientStyle; }
    void setGradientStyle(layout::GradientStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_gradient = false;
    layout::TextAlignment m_captionAlignment = layout::TextAlignment::Center;
    layout::GradientStyle m_gradientStyle = layout::GradientStyle::Horizontal;
};

} // namespace varnimo::widgets
