// The process-wide registry of system-wide shortcuts: registers them with the system,
// refuses duplicate combinations and hands each press to its ZWHotKey.
#pragma once

#include "DealWith/ZWHotKey.h"

#include <memory>
#include <vector>

class ZWHotKeyManger {
public:
    // The shared registry, created on first use; it installs the press handler.
    static ZWHotKeyManger& shartHotKeyManger();

    ZWHotKeyManger();
    // Unregisters every listed shortcut.
    ~ZWHotKeyManger();
    ZWHotKeyManger(const ZWHotKeyManger&) = delete;
    ZWHotKeyManger& operator=(const ZWHotKeyManger&) = delete;

    const std::vector<std::shared_ptr<ZWHotKey>>& hotKeyArrs() const { return m_hotKeyArrs; }
    // The next event ID to try (IDs are never reused while the registry lives).
    int indexID() const { return m_indexID; }
    void setIndexID(int id) { m_indexID = id; }

    // The first listed shortcut with the combination / with the event ID; nullptr if none.
    std::shared_ptr<ZWHotKey> getHotKey(int code, int flags) const;
    std::shared_ptr<ZWHotKey> getHotkeyByID(int id) const;
    // True when no listed shortcut has the combination.
    bool checkHotKey(int code, int flags) const;
    // True unless another listed shortcut (not key itself) has key's combination.
    bool checkHotKeyByData(const ZWHotKey& key) const;

    // Lists a new shortcut under a fresh event ID and registers it. False, listing nothing,
    // when the combination is taken here or the system refused it.
    bool addHotkey(int code, int flags, ZWHotKey::Action action, std::any object = {});
    // Lists the shortcut with its own event ID, registering it first when it is active. False
    // when the combination is taken, or the system refused an active shortcut.
    bool addHotkey(std::shared_ptr<ZWHotKey> key);
    // Unregisters and unlists the first shortcut with the combination (for removeHotKey,
    // key's combination); false when there is none.
    bool removeHotkey(int code, int flags);
    bool removeHotKey(const ZWHotKey& key);
    bool removeAllHotKeys();

private:
    int nextEventID();

    std::vector<std::shared_ptr<ZWHotKey>> m_hotKeyArrs;
    int m_indexID = 0;
};

// The press handler: runs the shared registry's shortcut with the ID (the signature is not
// compared). Always 0.
int zwHotKeyHandler(platform::HotKeyID id);
