// The number rule the number fields type by.
#include "Component/Action/ZWNumberFormatter.h"

// Tests the length first and the form second; a lone "-" needs its own case at the end because it
// is not yet a number. With maxLenth 3 and hasNegative, "-123" passes the length test and "1234"
// does not.
bool ZWNumberFormatter::passesNumberRule(const std::string& s, int maxLenth, bool hasNegative) {
    if (s.empty()) return true;
    const bool minus = s.front() == '-';
    if (maxLenth > 0) {
        const size_t length = platform::toUtf32(s).size();
        if (length > size_t(maxLenth) && !(hasNegative && minus && length == size_t(maxLenth) + 1))
            return false;
    }
    if (parseInteger(s)) return true;
    if (!hasNegative || !minus) return false;
    return s == "-";
}

bool ZWNumberFormatter::isPartialStringValid(std::string& partial, platform::TextRange&,
                                             const std::string&, platform::TextRange,
                                             std::string*) const {
    return passesNumberRule(partial, m_maxLenth, m_hasNegative);
}
