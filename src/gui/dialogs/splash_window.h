#pragma once

#include <QImage>
#include <QWidget>

namespace varnimo::gui {

// The picture shown while the datafile loads at start: the product name on a warm gray.
QImage splashPicture();

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace varnimo::gui
