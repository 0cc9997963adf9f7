/*
 * Declares a table panel whose header settings live in a child GradientPanel: the getters read
 * them from there and the setters pass them on. The frame's colour and pixel width are the table's
 * own.
 */
#pragma once

#include "widgets/gradient_panel.h"

#include <QFont>
#include <cstdint>

namespace varnimo::widgets {

// A panel with a header strip along its top and an optional frame around both.
class FramedTable : public Panel {
    Q_OBJECT

public:
    explicit FramedTable(QWidget* parent = nullptr);

    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    // Worked back from the pixel width, the one form that is stored.
    layout::FrameWidth borderWidth() const { return layout::frameWidthOf(m_borderPixels); }
    void setBorderWidth(layout::FrameWidth width);

    std::int16_t headerHeight() const;
    void setHeaderHeight(std::int16_t height);
    QColor headerColor() const { return m_header->color(); }
    void setHeaderColor(const QColor& color);
    QFont headerFont() const { return m_header->font(); }
    void setHeaderFont(const QFont& font);
    // The header caption's colour; Qt fonts carry none.
    QColor headerFontColor() const { return m_header->fontColor(); }
    void setHeaderFontColor(const QColor& color);
    QString headerCaption() const { return m_header->caption(); }
    void setHeaderCaption(const QString& caption);
    layout::TextAlignment headerCaptionAlignment() const { return m_header->captionAlignment(); }
    void setHeaderCaptionAlignment(layout::TextAlignment alignment);
    bool headerGradient() const { return m_header->gradient(); }
    void setHeaderGradient(bool gradient);
    layout::GradientStyle headerGradientStyle() const { return m_header->gradientStyle(); }
    void setHeaderGradientStyle(layout::GradientStyle style);

    // Read-only: changes go through the table's setters, which also repaint the table and, for the
    // height, place the header again.
    const GradientPanel& header() const { return *m_header; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    layout::TableLines lines() const;
    void placeHeader();

    QColor m_borderColor = Qt::black;
    // The result of frameWidthPixels(); 0 until a width is set.
    int m_borderPixels = 0;
    // Created in the constructor with the table as its Qt parent, which deletes it; it is not
    // replaced later.
    GradientPanel* m_header;
};

} // namespace varnimo::widgets
