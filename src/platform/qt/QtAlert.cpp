// Alerts as Qt Widgets message boxes; the text is shown as plain text.
#include "platform/Alert.h"

#include "platform/Application.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

class MessageBoxAlerts final : public AlertService {
public:
    int runModal(const AlertRequest& request) override {
        // Widgets need a QApplication; a missing application object or a plain QGuiApplication
        // fails the cast, and the caller gets -1 without anything being shown.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
            !Application::hasDisplay())
            return -1;
        QMessageBox box;
        box.setWindowTitle(QString::fromStdString(request.title));
        box.setText(QString::fromStdString(request.title));
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(QString::fromStdString(request.informativeText));
        // The informative label guesses rich text by default; the text must show unchanged.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
        std::vector<QPushButton*> buttons;
        for (size_t i = 0; i < request.buttons.size(); ++i) {
            // The first button accepts and the others reject, so with two buttons Escape counts as
            // a click on the second and the result is 1.
            auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
            buttons.push_back(box.addButton(QString::fromStdString(request.buttons[i]), role));
        }
        if (!buttons.empty()) box.setDefaultButton(buttons.front());
        // Blocks in a nested event loop until the box closes. With no buttons requested, Qt adds
        // an OK button of its own, which matches nothing below and gives -1.
        box.exec();
        // Buttons are matched by pointer because the platform may lay them out in another order;
        // the result is the index in request.buttons.
        for (size_t i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
        return -1;
    }
};

} // namespace

std::shared_ptr<AlertService> makeDefaultAlertService() {
    return std::make_shared<MessageBoxAlerts>();
}

} // namespace platform
