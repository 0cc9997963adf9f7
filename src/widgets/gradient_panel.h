#pragma once

#include "widgets/panel.h"

namespace varnimo::controls {

// A panel that can paint a computed colour gradient of its own colour under its caption.
class GradientPanel : public Panel {
    Q_OBJECT

public:
    explicit GradientPanel(QWidget* parent = nullptr);

    bool gradient() const { return m_gradient; }
    void setGradient(bool gradient);
    // Also the alignment of the caption the plain panel paints.
    TextAlignment captionAlignment() const { return m_captionAlignment; }
    void setCaptionAlignment(TextAlignment alignment);
    GradientStyle gradientStyle() const { return m_gradientStyle; }
    void setGradientStyle(GradientStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_gradient = false;
    TextAlignment m_captionAlignment = TextAlignment::Center;
    GradientStyle m_gradientStyle = GradientStyle::Horizontal;
};

} // namespace varnimo::controls
