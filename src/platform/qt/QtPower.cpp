// Power actions through systemd-logind on the system bus: PowerOff, Reboot and Suspend of
// the manager (interactive, so the system may ask for authorisation), and Terminate of the
// caller's own session for logging out.
#include "platform/Power.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");

class LogindPower final : public PowerService {
public:
    bool perform(PowerAction action, std::string& error) override {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) {
            error = "no system bus: " + bus.lastError().message().toStdString();
            return false;
        }
        QDBusMessage call;
        if (action == PowerAction::LogOut) {
            call = QDBusMessage::createMethodCall(
                kService, QStringLiteral("/org/freedesktop/login1/session/auto"),
                QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Terminate"));
        } else {
            const QString method = action == PowerAction::PowerOff ? QStringLiteral("PowerOff")
                                   : action == PowerAction::Reboot ? QStringLiteral("Reboot")
                                                                   : QStringLiteral("Suspend");
            call = QDBusMessage::createMethodCall(
                kService, QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), method);
            call << true; // interactive
        }
        const QDBusMessage reply = bus.call(call, QDBus::Block, 25000);
        if (reply.type() == QDBusMessage::ReplyMessage) return true;
        error = (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
        return false;
    }
};

} // namespace

std::shared_ptr<PowerService> makeDefaultPowerService() {
    return std::make_shared<LogindPower>();
}

} // namespace platform
