// bare_window.cpp: the yardstick for the game's CPU: a Qt window that only repaints one 4 by 4 square every 50 ms.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// A timer adds a white square to an off-screen image every 50 ms and requests a repaint of just
// that square; paintEvent() then copies the requested rectangles from the image to the window.
class TBareWindow : public QWidget {
public:
    TBareWindow() : image_(450, 350, QImage::Format_RGB32)
    {
        setWindowTitle("Brellwin bare window");
        // Qt need not clear the background first, since paintEvent() fills what it is asked for
        // from the image.
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(qRgb(0, 128, 0));
        resize(image_.size());
        auto* timer = new QTimer(this);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [this] {
            // The left edge runs from 20 to 419, then starts again at 20. Old squares are not
            // erased, so they leave a white stripe.
            const QRect square(20 + step_++ % 400, 100, 4, 4);
            QPainter(&image_).fillRect(square, Qt::white);
            update(square);
        });
        timer->start();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        for (const QRect& r : event->region())
            p.drawImage(r, image_, r);
    }

private:
    QImage image_;
    int step_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TBareWindow window;
    window.show();
    return QApplication::exec();
}
