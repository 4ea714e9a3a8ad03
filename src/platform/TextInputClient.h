// What an input method talks to: the responder that takes composed text. The window hands
// input-method events to its first responder when that responder is a TextInputClient.
#pragma once

#include "platform/Geometry.h"
#include "platform/TextLayout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// One step of an input method: pre-edit text to show (empty: none), and text to commit.
struct TextInputEvent {
    // Shown underlined at the caret until committed or replaced; never part of the text.
    std::string preedit;
    // The caret inside the pre-edit (code points).
    size_t preeditCursor = 0;
    // Inserted in place of the selection (or of the replacement run).
    std::string commit;
    // Text around the caret the commit replaces: from replacementStart code points after
    // the caret (negative: before it), replacementLength long.
    int64_t replacementStart = 0;
    size_t replacementLength = 0;
};

class TextInputClient {
public:
    virtual ~TextInputClient() = default;

    // Whether input methods are to serve this client now.
    virtual bool acceptsTextInput() const { return true; }
    // Inserts committed text in place of the selection (or of replacement, code points of
    // the text) and ends any pre-edit.
    virtual void insertText(const std::string& text, std::optional<TextRange> replacement) = 0;
    // Shows pre-edit text in place of the selection, its caret at cursor; an empty text
    // ends the pre-edit without inserting anything.
    virtual void setMarkedText(const std::string& text, size_t cursor) = 0;
    virtual bool hasMarkedText() const = 0;
    // The selection in the text (code points), without the pre-edit.
    virtual TextRange selectedRange() const = 0;
    // The committed text, without the pre-edit (UTF-8).
    virtual std::string textForInputMethod() const = 0;
    // Window coordinates: where the caret (or the pre-edit's caret) is drawn, for the input
    // method's candidate window.
    virtual Rect caretRectForInputMethod() const = 0;
};

} // namespace platform
