// Formatters: what a text field shows for a value, the value its text stands for, and
// whether an edit may stand while it is typed. NumberFormatter: whole numbers.
#pragma once

#include "platform/TextLayout.h"
#include "platform/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Formatter {
public:
    virtual ~Formatter() = default;

    // The text shown for value; nullopt when the formatter has none for it. The base has
    // none for anything.
    virtual std::optional<std::string> stringForObjectValue(const Value& value) const {
        return std::nullopt;
    }
    // The value text stands for; false when it stands for none (error, when given, then
    // says why). The base reads nothing.
    virtual bool getObjectValue(Value& value, const std::string& text, std::string* error) const {
        return false;
    }
    // Asked on every edit with the whole text it would leave and its selection (code
    // points), beside the text and selection before it. False refuses the edit. A formatter
    // may rewrite partial and proposedSelection and answer true: the edit then leaves that.
    virtual bool isPartialStringValid(std::string& partial, TextRange& proposedSelection,
                                      const std::string& original, TextRange originalSelection,
                                      std::string* error) const {
        return true;
    }
};

// Whole numbers as decimal text.
class NumberFormatter : public Formatter {
public:
    // Leading white space, an optional sign, one or more ASCII digits and nothing after;
    // runs of digits beyond int saturate to INT_MAX / INT_MIN. nullopt for anything else.
    static std::optional<int> parseInteger(std::string_view text);

    // Numbers (and bools) as decimal integers, fractions rounded half to even, saturating
    // to int64; nullopt for anything that is not a number.
    std::optional<std::string> stringForObjectValue(const Value& value) const override;
    // An Int value for text parseInteger reads.
    bool getObjectValue(Value& value, const std::string& text, std::string* error) const override;
};

} // namespace platform
