// A window with a number field (0..100, three digits), a text field and a hot-key field,
// for the X11 text test: it prints where each is on the screen (X11 coordinates, from the
// top-left) and what happens to them, one line each.
#include "Component/Standard/ZWHotKeyTextField.h"
#include "Component/Standard/ZWNumberTextField.h"
#include "Component/Standard/ZWTextField.h"
#include "platform/Application.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Prints the text it shows after every modifier change and key while recording.
struct ReportingHotKeyField : ZWHotKeyTextField {
    using ZWHotKeyTextField::ZWHotKeyTextField;
    void flagsChanged(const platform::Event& e) override {
        ZWHotKeyTextField::flagsChanged(e);
        say("hotkey shows [" + stringValue() + "]");
    }
    void keyDown(const platform::Event& e) override {
        ZWHotKeyTextField::keyDown(e);
        say("hotkey shows [" + stringValue() + "]");
    }
};

// Takes shortcuts with Control, Alt or Super held.
struct Target : ZWHotKeyTarget {
    std::optional<bool> hotkeyShouldChange(ZWHotKey& key) override {
        const int mods = ZWHotKeyTextField::kControlBit | ZWHotKeyTextField::kOptionBit |
                         ZWHotKeyTextField::kCommandBit;
        return (key.modifierFlags() & mods) != 0;
    }
    void hotkeyDidChange(ZWHotKey& key) override {
        say("hotkey set " + std::to_string(key.keyCode()) + " " +
            std::to_string(key.modifierFlags() & 0x1E0000));
    }
};

// Prints the text field's text after every change while it is edited.
struct SayText : platform::TextFieldDelegate {
    void controlTextDidChange(platform::TextField& field) override {
        if (platform::FieldEditor* editor = field.currentEditor())
            say("text [" + editor->string() + "]");
    }
};

struct SayKey : platform::WindowDelegate {
    void windowDidBecomeKey(platform::Window&) override { say("key"); }
};

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    const double screenTop = platform::Screen::mainScreen().frame().maxY();
    auto window =
        std::make_shared<platform::Window>(platform::Rect{40, screenTop - 60 - 160, 400, 160});
    window->setTitle("zw text fields");
    auto number = std::make_shared<ZWNumberTextField>(platform::Rect{20, 110, 80, 26});
    number->setMaxLenth(3);
    number->setMaxNum(100);
    number->resetFormat();
    number->setAction([](platform::Control& c) {
        say("number action " + std::to_string(c.intValue()) + " [" + c.stringValue() + "]");
    });
    auto text = std::make_shared<ZWTextField>(platform::Rect{20, 65, 200, 26});
    text->setStringValue("copy me");
    auto sayText = std::make_shared<SayText>();
    text->setDelegate(sayText);
    auto hotKey = std::make_shared<ReportingHotKeyField>(platform::Rect{20, 20, 200, 26});
    auto key = std::make_shared<ZWHotKey>();
    hotKey->setSelKey(key);
    auto target = std::make_shared<Target>();
    hotKey->setHotKeytarget(target);
    for (auto v : {std::static_pointer_cast<platform::View>(number),
                   std::static_pointer_cast<platform::View>(text),
                   std::static_pointer_cast<platform::View>(hotKey)})
        window->contentView()->addSubview(v);
    auto sayKey = std::make_shared<SayKey>();
    window->setDelegate(sayKey);
    window->makeKeyAndOrderFront();
    auto where = [&](const char* name, const platform::View& v) {
        platform::Rect f = v.bounds();
        platform::Point p =
            window->convertPointToScreen(v.convertPointToView({8, f.midY()}, nullptr));
        say(std::string(name) + " " + std::to_string(platform::roundToInt(p.x)) + " " +
            std::to_string(platform::roundToInt(screenTop - p.y)));
    };
    where("number", *number);
    where("text", *text);
    where("hotkey", *hotKey);
    return platform::Application::exec();
}
