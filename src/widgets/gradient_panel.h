#pragma once

#include "widgets/panel.h"

namespace varnimo::controls {

// A panel that can paint a computed colour gradient of its own colour under its caption.
class TGradientPanel : public Panel {
    Q_OBJECT

public:
    explicit TGradientPanel(QWidget* parent = nullptr);

    bool gradient() const { return m_gradient; }
    void setGradient(bool gradient);
    // Also the alignment of the caption the plain panel paints.
    TAlignment captionAlignment() const { return m_captionAlignment; }
    void setCaptionAlignment(TAlignment alignment);
    TGradientStyle gradientStyle() const { return m_gradientStyle; }
    void setGradientStyle(TGradientStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_gradient = false;
    TAlignment m_captionAlignment = TAlignment::TaCenter;
    TGradientStyle m_gradientStyle = TGradientStyle::GsGorizontal;
};

} // namespace varnimo::controls
