// The skin-name label every skinnable control carries for its host.
#pragma once

#include <optional>
#include <string>

// The host names the skin element a control stands for and reads the name back; the
// framework never looks anything up by it or draws differently because of it.
class ZWComponent {
public:
    virtual ~ZWComponent() = default;

    // Replaces the name; nullopt clears it.
    virtual void setSkinName(std::optional<std::string> name) {
        m_skinComponentName = std::move(name);
    }
    // The name last set; nullopt until one is set.
    virtual std::optional<std::string> getSkinName() const { return m_skinComponentName; }

protected:
    std::optional<std::string> m_skinComponentName;
};
