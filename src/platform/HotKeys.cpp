// The process-wide hot-key service and press handler.
#include "platform/HotKeys.h"

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
std::function<void(HotKeyID)>& handler() {
    static std::function<void(HotKeyID)> h;
    return h;
}
} // namespace

HotKeyService& HotKeyService::shared() {
    return sharedSlot<HotKeyService, makeDefaultHotKeyService>().get();
}
void HotKeyService::setShared(std::shared_ptr<HotKeyService> service) {
    sharedSlot<HotKeyService, makeDefaultHotKeyService>().set(std::move(service));
}

void HotKeyService::setPressHandler(std::function<void(HotKeyID)> h) {
    handler() = std::move(h);
}

void HotKeyService::deliverPress(HotKeyID id) {
    // A copy: the handler may replace itself while it runs.
    auto h = handler();
    if (h) h(id);
}

} // namespace platform
