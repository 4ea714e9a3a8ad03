// Text that reaches the fields from outside (pasted, typed, composed): the number rule and
// whole-number reading agree, UTF-8 round trips, caret steps stay on grapheme boundaries
// inside the text, and a paste into a number field leaves only text its rule accepts.
// Input: one byte of maxLenth (low nibble) and hasNegative (bit 4), then the text.
#include "Component/Action/ZWNumberFormatter.h"
#include "Component/Standard/ZWNumberTextField.h"
#include "FuzzConsole.h"
#include "platform/Application.h"
#include "platform/FieldEditor.h"
#include "platform/Pasteboard.h"
#include "platform/TextLayout.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Form {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, 200, 40});
    std::shared_ptr<ZWNumberTextField> field =
        std::make_shared<ZWNumberTextField>(platform::Rect{0, 0, 200, 40});
    Form() {
        window->contentView()->addSubview(field);
        window->makeKeyAndOrderFront();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zwfuzz::silenceConsole();
    platform::Application::init(*argc, *argv, platform::DisplayMode::Headless);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 256) return 0;
    const int maxLenth = data[0] & 0x0F;
    const bool hasNegative = data[0] & 0x10;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    // A whole number passes the rule whenever it is short enough.
    const auto number = platform::NumberFormatter::parseInteger(text);
    const bool passes = ZWNumberFormatter::passesNumberRule(text, maxLenth, hasNegative);
    const size_t length = platform::toUtf32(text).size();
    if (number && (maxLenth == 0 || length <= size_t(maxLenth)) && !passes) __builtin_trap();
    if (passes && !text.empty() && !number && text != "-") __builtin_trap();

    // Decoding is stable after one round.
    const std::u32string once = platform::toUtf32(text);
    if (platform::toUtf32(platform::toUtf8(once)) != once) __builtin_trap();

    platform::TextLayout layout(once);
    size_t steps = 0;
    for (size_t i = 0; i < layout.length(); ++steps) {
        size_t next = layout.nextCaretPosition(i);
        if (next <= i || next > layout.length() || !layout.isCaretPosition(next)) __builtin_trap();
        if (layout.previousCaretPosition(next) != i) __builtin_trap();
        i = next;
    }
    if (steps > layout.length()) __builtin_trap();
    platform::TextRange word = layout.wordRangeAt(size_t(data[0]));
    if (word.end() > layout.length()) __builtin_trap();

    static Form form;
    form.field->setMaxLenth(maxLenth);
    form.field->setHasNegative(hasNegative);
    form.field->resetFormat();
    form.field->setStringValue("");
    form.window->makeFirstResponder(form.field.get());
    platform::FieldEditor* editor = form.field->currentEditor();
    if (!editor) __builtin_trap();
    auto pasteboard = platform::Pasteboard::general();
    pasteboard->clearContents();
    pasteboard->setString(text);
    editor->paste();
    const std::string after = editor->string();
    if (!ZWNumberFormatter::passesNumberRule(after, maxLenth, hasNegative)) __builtin_trap();
    form.window->makeFirstResponder(nullptr);
    if (form.field->intValue() != 0) __builtin_trap(); // the range is 0..0
    return 0;
}
