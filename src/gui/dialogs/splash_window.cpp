/*
 * Renders the start picture once into an image and shows it in a frameless window that stays on
 * top. The constructor takes the window's size from that picture and centres it on the primary
 * screen, if there is one; each repaint then only copies the stored image.
 */
#include "gui/dialogs/splash_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace varnimo::gui {

QImage splashPicture() {
    const int w = 370;
    const int h = 170;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(164, 148, 144));
    QPainter p(&img);
    p.setPen(Qt::white);
    // The outline covers pixels 2 to 367 across and 2 to 167 down, which leaves two pixels of
    // background on every side.
    p.drawRect(2, 2, w - 5, h - 5);

    QFont title(QStringLiteral("Verdana"));
    title.setPointSize(22);
    title.setBold(true);
    p.setFont(title);
    const QFontMetrics tm(title);
    const QString name = QStringLiteral("Varnimo");
    const int titleLeft = (w - tm.horizontalAdvance(name)) / 2;
    const int titleTop = h / 3;
    p.setPen(QColor(192, 192, 192));
    p.drawText(titleLeft, titleTop + tm.ascent(), name);
    p.setPen(Qt::white);
    // The white name lies two pixels left of and one above the gray one, which then shows as its
    // shadow.
    p.drawText(titleLeft - 2, titleTop - 1 + tm.ascent(), name);

    QFont sub(QStringLiteral("Verdana"));
    sub.setPointSize(10);
    sub.setBold(true);
    p.setFont(sub);
    const QFontMetrics sm(sub);
    const QString kind = QStringLiteral("HTML/Data");
    p.drawText(w - sm.horizontalAdvance(kind) - titleLeft - 1, titleTop + 45 + sm.ascent(), kind);
    return img;
}

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(splashPicture()) {
    setWindowTitle(QStringLiteral("Varnimo"));
    setFixedSize(m_picture.size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

} // namespace varnimo::gui
