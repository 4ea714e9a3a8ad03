// The plain-text formatter of the skinned text fields: it only limits the length.
#pragma once

#include "platform/Formatter.h"

class ZWFormatter : public platform::Formatter {
public:
    // Characters (code points) a text may have; 0 or less: any number.
    int maxLenth() const { return m_maxLenth; }
    void setMaxLenth(int n) { m_maxLenth = n; }

    // Whether text passes the length rule: empty, no limit, or no longer than the limit.
    static bool passesLength(const std::string& text, int maxLenth);

    // The text itself; a number as decimal text; anything else has none.
    std::optional<std::string> stringForObjectValue(const platform::Value& value) const override;
    // Always: the text is the value.
    bool getObjectValue(platform::Value& value, const std::string& text,
                        std::string* error) const override;
    // The length rule; the proposal is never rewritten.
    bool isPartialStringValid(std::string& partial, platform::TextRange& proposedSelection,
                              const std::string& original, platform::TextRange originalSelection,
                              std::string* error) const override;

private:
    int m_maxLenth = 0;
};
