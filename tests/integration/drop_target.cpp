// Another program for the X11 drag-out test: a plain Qt window that takes any drop and
// prints the formats it got, each with its payload (text as it stands, anything else as
// its size), and where the pointer was over it during a drag. Usage: zw_drop_target X Y
// WIDTH HEIGHT (X's coordinates).
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class Target : public QWidget {
public:
    Target() {
        setAcceptDrops(true);
        setWindowTitle("zw drop target");
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(240, 220, 120));
        setPalette(p);
        setAutoFillBackground(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        std::printf("entered\n");
        std::fflush(stdout);
        e->acceptProposedAction();
    }
    // Where each position the source sent was (X's coordinates): the source sends the next
    // one only after it has this program's answer to the last.
    void dragMoveEvent(QDragMoveEvent* e) override {
        QPoint at = mapToGlobal(e->position().toPoint());
        std::printf("over %d %d\n", at.x(), at.y());
        std::fflush(stdout);
        e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        const QMimeData* mime = e->mimeData();
        std::printf("drop action %d\n", int(e->proposedAction()));
        for (const QString& format : mime->formats()) {
            QByteArray data = mime->data(format);
            bool text = format.startsWith("text/") || format.startsWith("application/x-zw-type.");
            std::printf("format %s %lld %s\n", format.toUtf8().constData(),
                        static_cast<long long>(data.size()),
                        text ? data.left(200).replace('\n', ' ').constData() : "");
        }
        std::printf("drop done\n");
        std::fflush(stdout);
        e->acceptProposedAction();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    Target target;
    target.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                       std::atoi(argv[4]));
    target.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
