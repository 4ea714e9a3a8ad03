// Another program for the X11 drag-in test: a plain Qt window that, pressed and dragged with
// the pointer, starts a drag of the given files (text/uri-list), optionally with text and an
// image, and prints what the drop did. Usage:
//   zw_drag_in_source X Y WIDTH HEIGHT [--text TEXT] [--image] FILE...   (X's coordinates)
// Prints "ready" once shown, "pressed" on the press, "drag started", then
// "exec returned <IgnoreAction|CopyAction|MoveAction|LinkAction>" when the drag is over, and
// quits.
#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* actionName(Qt::DropAction a) {
    switch (a) {
    case Qt::IgnoreAction:
        return "IgnoreAction";
    case Qt::CopyAction:
        return "CopyAction";
    case Qt::MoveAction:
        return "MoveAction";
    case Qt::LinkAction:
        return "LinkAction";
    default:
        return "other";
    }
}

class Source : public QWidget {
public:
    // text/uri-list as file managers write it: each name's bytes percent-encoded, whatever
    // they are (names need not be UTF-8).
    QByteArray uriList;
    QString text;
    bool withImage = false;

    Source() {
        setWindowTitle("zw drag-in source");
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(120, 200, 240));
        setPalette(p);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        m_pressedAt = e->position().toPoint();
        m_dragging = false;
        std::printf("pressed\n");
        std::fflush(stdout);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (m_dragging || !(e->buttons() & Qt::LeftButton)) return;
        if ((e->position().toPoint() - m_pressedAt).manhattanLength() <
            QApplication::startDragDistance())
            return;
        m_dragging = true;
        auto* mime = new QMimeData;
        mime->setData("text/uri-list", uriList);
        if (!text.isEmpty()) mime->setText(text);
        if (withImage) {
            QImage image(16, 12, QImage::Format_ARGB32);
            image.fill(QColor(200, 40, 40));
            mime->setImageData(image);
        }
        QDrag drag(this);
        drag.setMimeData(mime);
        std::printf("drag started\n");
        std::fflush(stdout);
        Qt::DropAction result = drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        std::printf("exec returned %s\n", actionName(result));
        std::fflush(stdout);
        // One drag a run: the next case starts a fresh program.
        QApplication::quit();
    }

private:
    QPoint m_pressedAt;
    bool m_dragging = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT [--text TEXT] [--image] FILE...\n",
                     argv[0]);
        return 2;
    }
    Source source;
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "--text") == 0 && i + 1 < argc)
            source.text = QString::fromUtf8(argv[++i]);
        else if (std::strcmp(argv[i], "--image") == 0)
            source.withImage = true;
        else
            source.uriList += "file://" + QByteArray(argv[i]).toPercentEncoding("/") + "\r\n";
    }
    source.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                       std::atoi(argv[4]));
    source.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
