// A second X client: prints the text on the clipboard ("clipboard [TEXT]") and exits.
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Once the event loop runs, so the clipboard owner can be asked.
    QTimer::singleShot(0, [] {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        std::printf("clipboard [%s]\n", text.toUtf8().constData());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
