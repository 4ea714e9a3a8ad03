// The registry of system-wide shortcuts.
#include "DealWith/ZWHotKeyManger.h"

#include <algorithm>
#include <limits>

// Keeps the list of shortcuts and routes system presses to them by event ID. Constructing a
// registry installs zwHotKeyHandler, which looks the ID up in the shared registry and runs the
// match's doEvent. Both addHotkey forms check the combination before listing anything, and lookups
// return the first match in list order.
ZWHotKeyManger& ZWHotKeyManger::shartHotKeyManger() {
    // Never destroyed: presses may arrive until the process ends.
    static ZWHotKeyManger* shared = new ZWHotKeyManger;
    return *shared;
}

ZWHotKeyManger::ZWHotKeyManger() {
    platform::HotKeyService::setPressHandler(zwHotKeyHandler);
}

ZWHotKeyManger::~ZWHotKeyManger() {
    removeAllHotKeys();
}

std::shared_ptr<ZWHotKey> ZWHotKeyManger::getHotKey(int code, int flags) const {
    for (const auto& k : m_hotKeyArrs)
        if (k->keyCode() == code && k->modifierFlags() == flags) return k;
    return nullptr;
}

std::shared_ptr<ZWHotKey> ZWHotKeyManger::getHotkeyByID(int id) const {
    for (const auto& k : m_hotKeyArrs)
        if (k->eventID() == id) return k;
    return nullptr;
}

bool ZWHotKeyManger::checkHotKey(int code, int flags) const {
    return !getHotKey(code, flags);
}

bool ZWHotKeyManger::checkHotKeyByData(const ZWHotKey& key) const {
    return std::none_of(m_hotKeyArrs.begin(), m_hotKeyArrs.end(), [&](const auto& k) {
        return k.get() != &key && k->keyCode() == key.keyCode() &&
               k->modifierFlags() == key.modifierFlags();
    });
}

int ZWHotKeyManger::nextEventID() {
    // Counting up from indexID rather than from the list's size: after a removal the size
    // would hand out an ID a listed shortcut still holds.
    int id = std::max(m_indexID, 0);
    // With indexID 3 and ID 3 already listed, the loop moves to 4, returns 4 and leaves 5 as the
    // next to try. At the largest int it wraps to 0 rather than overflowing.
    while (getHotkeyByID(id))
        id = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    m_indexID = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    return id;
}

bool ZWHotKeyManger::addHotkey(int code, int flags, ZWHotKey::Action action, std::any object) {
    if (!checkHotKey(code, flags)) return false;
    auto key = std::make_shared<ZWHotKey>();
    key->setKeyCode(code);
    key->setModifierFlags(flags);
    key->setAction(std::move(action));
    key->setActionObject(std::move(object));
    key->setEventID(nextEventID());
    // Listing comes only after the system accepts. On a refusal the new key is destroyed here,
    // though its event ID has already been passed over.
    if (!key->registerKey()) return false;
    m_hotKeyArrs.push_back(std::move(key));
    return true;
}

bool ZWHotKeyManger::addHotkey(std::shared_ptr<ZWHotKey> key) {
    if (!key || !checkHotKey(key->keyCode(), key->modifierFlags())) return false;
    // A key that already holds a handle is not registered twice, and an inactive one is listed
    // without any registration.
    if (!key->hotKeyRef() && key->isActive() && !key->registerKey()) return false;
    m_hotKeyArrs.push_back(std::move(key));
    return true;
}

bool ZWHotKeyManger::removeHotkey(int code, int flags) {
    auto it = std::find_if(m_hotKeyArrs.begin(), m_hotKeyArrs.end(), [&](const auto& k) {
        return k->keyCode() == code && k->modifierFlags() == flags;
    });
    if (it == m_hotKeyArrs.end()) return false;
    auto key = *it; // alive until unregistered, whoever else held it
    key->unRegisterKey();
    m_hotKeyArrs.erase(it);
    return true;
}

bool ZWHotKeyManger::removeHotKey(const ZWHotKey& key) {
    return removeHotkey(key.keyCode(), key.modifierFlags());
}

bool ZWHotKeyManger::removeAllHotKeys() {
    // The list is emptied before the first unregistration, so the registry no longer shows these
    // shortcuts while they are being released; the local vector keeps them alive until the loop
    // ends.
    auto keys = std::move(m_hotKeyArrs);
    m_hotKeyArrs.clear();
    for (const auto& k : keys)
        k->unRegisterKey();
    return true;
}

int zwHotKeyHandler(platform::HotKeyID id) {
    auto key = ZWHotKeyManger::shartHotKeyManger().getHotkeyByID(static_cast<int>(id.id));
    // The local shared_ptr keeps the shortcut alive through doEvent even if its action removes it
    // from the registry.
    if (key) key->doEvent();
    return 0;
}
