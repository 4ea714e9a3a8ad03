// A window of skinned controls for the X11 keyboard test: a push button, a check box, a
// slider, a view list of three swatches, and Cancel and OK buttons answering Escape and
// Return. Prints where each control is on screen ("control NAME LEFT TOP WIDTH HEIGHT",
// X's coordinates, y down), "key" when the window becomes key, and what the controls
// report ("action NAME", "checked 0|1", "slider VALUE", "selected NAME").
// Usage: zw_keyboard_window [--exit-after SECONDS]
#include "Component/Standard/ZWButton.h"
#include "Component/Standard/ZWProgressBar.h"
#include "Component/ZWViewList/ZWViewList.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/KeyboardFocus.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Fills every pixel one by one, so the skins below are plain colours made in memory and the
// program needs no image files.
platform::ImagePtr solid(int w, int h, platform::Color c) {
    auto img = platform::Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->setPixel(x, y, c);
    return img;
}

// Flushes after each line because stdout is buffered in blocks when it goes to a pipe; without it
// a test waiting for a line would not see it in time.
void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The frame is in the coordinates of the parent view, and the images are made at the frame's size,
// cut to whole pixels. The action copies the name, since it runs long after this call has
// returned.
std::shared_ptr<ZWButton> button(platform::View& in, platform::Rect frame,
                                 const std::string& name) {
    auto b = std::make_shared<ZWButton>(frame);
    int w = int(frame.width()), h = int(frame.height());
    b->setNormalImage(solid(w, h, {0.75, 0.75, 0.78}));
    // Same colour as the normal image, so moving the pointer over the button changes nothing and
    // only a press, in green, stands out.
    b->setHoverImage(solid(w, h, {0.75, 0.75, 0.78}));
    b->setHightImage(solid(w, h, {0.1, 0.7, 0.2})); // pressed: green
    b->setAction([name](platform::Control&) { say("action " + name); });
    in.addSubview(b);
    return b;
}

using Name = ZWValue<std::string>;

class SwatchItem : public ZWViewListItemV {
public:
    using ZWViewListItemV::ZWViewListItemV;
    void drawRect(platform::Rect) override {
        // The colour is chosen at each draw from the selection state, so a swatch shows a change
        // only once it is drawn again.
        platform::setColor(isSelected() ? platform::Color{0.95, 0.75, 0.1}
                                        : platform::Color{0.6, 0.6, 0.65});
        platform::rectFill(bounds());
    }
};

struct SaySelection : ZWViewListDelegate {
    std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr&, platform::Rect r) override {
        return platform::View::create<SwatchItem>(r);
    }
    void OnSelectedView(ZWViewListItemV*, const ZWObjectPtr& data) override {
        // Data of another type gives a null pointer here, which is reported as "?" instead of
        // being dereferenced.
        auto* name = dynamic_cast<Name*>(data.get());
        say("selected " + (name ? name->value : std::string("?")));
    }
};

struct SayKey : platform::WindowDelegate {
    void windowDidBecomeKey(platform::Window&) override { say("key"); }
};

} // namespace

int main(int argc, char** argv) {
    // A status means the program ends here with that exit code, before any window exists.
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    // Screen coordinates run upwards, so this top edge serves both to place the window and to turn
    // y values into X's.
    const double screenTop = platform::Screen::mainScreen().frame().maxY();
    auto window =
        std::make_shared<platform::Window>(platform::Rect{60, screenTop - 80 - 180, 420, 180});
    window->setTitle("zw keyboard");
    window->setBackgroundColor({1, 1, 1});
    platform::View& content = *window->contentView();

    // Reading order, and so the Tab order: push, check, slider on the top row; the list;
    // cancel, ok.
    auto push = button(content, {20, 130, 100, 30}, "push");
    auto check = button(content, {150, 135, 20, 20}, "check");
    check->setIsCheckBox(true);
    // Takes the place of the "action check" report set by button(). The button holds this action,
    // so capturing a shared pointer to it would form a cycle that keeps it alive; the weak one
    // avoids that.
    check->setAction([weak = std::weak_ptr<ZWButton>(check)](platform::Control&) {
        auto b = weak.lock();
        say(std::string("checked ") + (b && b->checked() ? "1" : "0"));
    });
    auto slider = std::make_shared<ZWProgressBar>(platform::Rect{200, 135, 200, 20});
    slider->setBgImage(solid(200, 20, {0.85, 0.85, 0.88}));
    slider->setOverImage(solid(200, 20, {0.3, 0.5, 0.9}));
    slider->setCurrentPos(50);
    slider->setChangeAction(
        [](ZWProgressBar& bar) { say("slider " + std::to_string(int(bar.currentPos()))); });
    content.addSubview(slider);
    auto scroll = platform::View::create<platform::ScrollView>(platform::Rect{20, 65, 180, 50});
    scroll->setBorderType(platform::BorderType::NoBorder);
    content.addSubview(scroll);
    auto list = platform::View::create<ZWViewList>(platform::Rect{0, 0, 180, 50});
    list->setImageScrollView(scroll);
    list->setRow(1, 3);
    list->setIsAnimate(false);
    // Held by a local of main, so the delegate lives as long as the event loop runs.
    auto selection = std::make_shared<SaySelection>();
    list->setViewListDelegate(selection);
    for (const char* name : {"a", "b", "c"})
        list->addView(Name::make(name), -1);
    auto cancel = button(content, {200, 20, 80, 30}, "cancel");
    cancel->setKeyEquivalent(std::string(platform::kKeyEquivalentEscape));
    auto ok = button(content, {300, 20, 80, 30}, "ok");
    ok->setKeyEquivalent(std::string(platform::kKeyEquivalentReturn));

    auto sayKey = std::make_shared<SayKey>();
    // Set before the window is shown, so that the first "key" is not missed.
    window->setDelegate(sayKey);
    window->makeKeyAndOrderFront();

    // The list is reported by its scroll view, which gives the pane's rectangle on screen. The raw
    // pointers are borrowed from locals that outlive the loop.
    const std::pair<const char*, platform::View*> controls[] = {
        {"push", push.get()},   {"check", check.get()},   {"slider", slider.get()},
        {"list", scroll.get()}, {"cancel", cancel.get()}, {"ok", ok.get()}};
    for (const auto& [name, view] : controls) {
        // A null view converts to window coordinates, which then become screen ones. With the
        // window where it was asked for and the content at its origin, push has its top at
        // screenTop - 260 + 160, so the line reads "control push 80 100 100 30".
        platform::Rect r =
            window->convertRectToScreen(view->convertRectToView(view->bounds(), nullptr));
        std::printf("control %s %d %d %d %d\n", name, platform::roundToInt(r.x()),
                    platform::roundToInt(screenTop - r.maxY()), platform::roundToInt(r.width()),
                    platform::roundToInt(r.height()));
    }
    platform::Rect frame = window->frame();
    std::printf("window %d %d %d %d\n", platform::roundToInt(frame.x()),
                platform::roundToInt(screenTop - frame.maxY()), platform::roundToInt(frame.width()),
                platform::roundToInt(frame.height()));
    // The loop below blocks until the program ends, so the lines printed directly above must be
    // flushed first.
    std::fflush(stdout);
    return platform::Application::exec();
}
