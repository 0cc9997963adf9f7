/*
 * Keeps the frame's colour and width itself and reads the header's colour, font, caption,
 * alignment and gradient from the header panel it points to, so there is no second copy to fall
 * out of step.
 */
#pragma once

#include "widgets/gradient_panel.h"

#include <QFont>
#include <cstdint>

namespace varnimo::controls {

// A panel with a header strip along its top and an optional frame around both.
class TITable : public Panel {
    Q_OBJECT

public:
    explicit TITable(QWidget* parent = nullptr);

    QColor FremeColor() const { return m_fremeColor; }
    void setFremeColor(const QColor& color);
    // Stored as pixels and turned back into a TFremeWidth on each call.
    TFremeWidth FremeWidth() const { return fremeWidthOf(m_fremePixels); }
    void setFremeWidth(TFremeWidth width);

    // The height is a signed 16-bit number here, so 32767 is the largest that passes through.
    std::int16_t HeaderHeight() const;
    void setHeaderHeight(std::int16_t height);
    QColor HeaderColor() const { return m_header->Color(); }
    void setHeaderColor(const QColor& color);
    QFont HeaderFont() const { return m_header->font(); }
    void setHeaderFont(const QFont& font);
    // The header caption's colour; Qt fonts carry none.
    QColor HeaderFontColor() const { return m_header->FontColor(); }
    void setHeaderFontColor(const QColor& color);
    QString HeaderCaption() const { return m_header->Caption(); }
    void setHeaderCaption(const QString& caption);
    TAlignment HeaderCaptionAlignment() const { return m_header->CaptionAlignment(); }
    void setHeaderCaptionAlignment(TAlignment alignment);
    bool HeaderGradient() const { return m_header->Gradient(); }
    void setHeaderGradient(bool gradient);
    TGradientStyle HeaderGradientStyle() const { return m_header->GradientStyle(); }
    void setHeaderGradientStyle(TGradientStyle style);

    // A const reference, through which the header can be read but not set.
    const TGradientPanel& header() const { return *m_header; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TableLines lines() const;
    void placeHeader();

    QColor m_fremeColor = Qt::black;
    int m_fremePixels = 0;
    // Has no initialiser, and the inline getters follow it without a check, so the constructor
    // must set it before one of them runs.
    TGradientPanel* m_header;
};

} // namespace varnimo::controls
