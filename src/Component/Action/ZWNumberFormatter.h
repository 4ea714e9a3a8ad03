// The whole-number formatter of the number fields: digits only, a length limit that a
// leading minus sign does not count against, and an optional leading minus sign.
#pragma once

#include "platform/Formatter.h"

class ZWNumberFormatter : public platform::NumberFormatter {
public:
    // Characters (code points) of digits a text may have; 0 or less: any number.
    int maxLenth() const { return m_maxLenth; }
    void setMaxLenth(int n) { m_maxLenth = n; }
    // Whether a minus sign may be typed first.
    bool hasNegative() const { return m_hasNegative; }
    void setHasNegative(bool on) { m_hasNegative = on; }

    // The number rule for text s: empty, a whole number (any sign, also without
    // hasNegative: a pasted negative number), or with hasNegative a lone "-"; a text longer
    // than maxLenth only when it is "-" and maxLenth digits. Anything else starting with
    // "-" ("--5", "-a5") is refused.
    static bool passesNumberRule(const std::string& s, int maxLenth, bool hasNegative);

    bool isPartialStringValid(std::string& partial, platform::TextRange& proposedSelection,
                              const std::string& original, platform::TextRange originalSelection,
                              std::string* error) const override;

private:
    int m_maxLenth = 0;
    bool m_hasNegative = false;
};
