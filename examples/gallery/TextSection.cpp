// Text input: a skinned text field (caret and selection colours, frame line, centred text),
// a number field for −50..50, the step and time step editors, and a hot-key field whose
// target refuses keys without a modifier.
#include "Gallery.h"

#include "Component/Standard/ZWHotKeyTextField.h"
#include "Component/Standard/ZWNumberTextField.h"
#include "Component/Standard/ZWTextField.h"
#include "Component/Standard/ZWTextFieldEditSteper.h"
#include "Component/Standard/ZWTimeEditSteper.h"
#include "DealWith/ZWKey.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

#include <memory>
#include <string>

namespace gallery {

namespace {

// A small arrow for the step buttons, drawn rather than loaded.
platform::ImagePtr arrowImage(bool up) {
    // Drawing between lockFocus and unlockFocus goes into the image. The grey fill covers all 10 ×
    // 10 points first, so the arrow has an opaque button face behind it. The up arrow has its base
    // at y 3 and its tip at y 7, the down arrow the reverse, which counts on y growing upward.
    auto img = platform::Image::create(10, 10);
    img->lockFocus();
    platform::setColor(platform::Color{0.85, 0.87, 0.92});
    platform::rectFill({0, 0, 10, 10});
    platform::BezierPath arrow;
    if (up) {
        arrow.moveTo({2, 3});
        arrow.lineTo({8, 3});
        arrow.lineTo({5, 7});
    } else {
        arrow.moveTo({2, 7});
        arrow.lineTo({8, 7});
        arrow.lineTo({5, 3});
    }
    arrow.closePath();
    platform::setColor(platform::Color{0.2, 0.25, 0.35});
    arrow.fill();
    img->unlockFocus();
    return img;
}

// Takes the base class, so the step editor and the time editor share one look. Each call draws its
// own pair of arrows.
void skinButtons(ZWEditSteperBasic& steper) {
    steper.upBtn()->setNormalImage(arrowImage(true));
    steper.downBtn()->setNormalImage(arrowImage(false));
    steper.setFrameColor(platform::Color{0.55, 0.6, 0.7});
}

// Takes a shortcut only with Control, Alt or Super held.
struct NeedsModifier : ZWHotKeyTarget {
    // Must be set before the target is handed to a field, because hotkeyShouldChange uses it
    // without a null check.
    std::shared_ptr<Caption> caption;
    std::optional<bool> hotkeyShouldChange(ZWHotKey& key) override {
        // Shift is left out of the mask on purpose of the rule above: Shift+S gives mods & flags
        // == 0 and is refused, while Ctrl+Shift+S passes through its Ctrl bit.
        const int mods = ZWHotKeyTextField::kControlBit | ZWHotKeyTextField::kOptionBit |
                         ZWHotKeyTextField::kCommandBit;
        // The second test turns down a press whose key code is itself a modifier, so holding Ctrl
        // alone does not count as a shortcut.
        bool ok = (key.modifierFlags() & mods) && !ZWKey::isModifyKey(key.keyCode());
        caption->setStringValue(ok ? "hot key: taken" : "hot key: needs Ctrl, Alt or Super");
        return ok;
    }
};

// Carries the views from the build callback to the pictures callback, which gets only a writer.
// The area is held weakly, so this static store does not keep the whole page alive; the other
// members stay until the next build replaces them.
struct Parts {
    std::weak_ptr<platform::View> area;
    std::shared_ptr<ZWTextField> text;
    std::shared_ptr<ZWHotKeyTextField> hotKey;
    std::shared_ptr<NeedsModifier> target;
    std::shared_ptr<ZWHotKey> key;
};

// One set for the whole program, created on the first call. Building the section again overwrites
// it, so the pictures are taken of the latest build.
Parts& parts() {
    static Parts p;
    return p;
}

} // namespace

// The build callback has to run before s.pictures, since it fills the Parts that the pictures are
// taken from.
Section textSection() {
    Section s{
        "Text input: skinned text field, number field −50..50, step and time step editors, "
        "hot-key field",
        "text-fields.png",
        {660, 150},
        [](const Context&, platform::View& area) {
            auto text = std::make_shared<ZWTextField>(platform::Rect{10, 100, 220, 28});
            text->setSkinName("gallery.textfield");
            text->setStringValue("Skinned text field");
            text->setFrameColor(platform::Color{0.3, 0.45, 0.75});
            text->setInsertionColor(platform::Color{0.85, 0.1, 0.1});
            text->setSelectBgColor(platform::Color{0.2, 0.3, 0.6});
            text->setSelectFontColor(platform::Color{1, 1, 1});
            text->setIsVericalCenter(true);
            text->setMaxLenth(40);
            area.addSubview(text);
            area.addSubview(std::make_shared<Caption>(platform::Rect{10, 78, 220, 18},
                                                      "text, 40 characters at most"));

            auto number = std::make_shared<ZWNumberTextField>(platform::Rect{250, 100, 70, 28});
            number->setFrameColor(platform::Color{0.3, 0.45, 0.75});
            number->setIsVericalCenter(true);
            number->setHasNegative(true);
            // Two digits are enough for every value from −50 to 50. resetFormat comes after the
            // sign, length and range settings, so that it can take them all into account.
            number->setMaxLenth(2);
            number->setMinNum(-50);
            number->setMaxNum(50);
            number->resetFormat();
            number->setIntValue(-12);
            area.addSubview(number);
            // Created before the action that captures it. Its first text is written by hand and
            // has to match the value set above; after that the action rewrites it from the field's
            // intValue.
            auto numberCaption =
                std::make_shared<Caption>(platform::Rect{250, 78, 160, 18}, "number: -12");
            number->setAction([numberCaption](platform::Control& c) {
                numberCaption->setStringValue("number: " + std::to_string(c.intValue()));
            });
            area.addSubview(numberCaption);

            auto steper = std::make_shared<ZWTextFieldEditSteper>(platform::Rect{10, 40, 100, 22});
            skinButtons(*steper);
            // No range is set here, so the caption's 0..100 rests on the editor's own defaults.
            steper->setCurrValue(42);
            area.addSubview(steper);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{10, 16, 120, 18}, "step editor 0..100"));

            auto time = std::make_shared<ZWTimeEditSteper>(platform::Rect{150, 40, 110, 22});
            skinButtons(*time);
            // The limit is raised before the value is set, so 3725 is within range whatever the
            // default maximum is.
            time->setMaxValue(360000);
            time->setCurrValue(3725);
            area.addSubview(time);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{150, 16, 140, 18}, "time step editor"));

            Parts& p = parts();
            // The starting shortcut holds the Command bit, so it would itself pass the
            // NeedsModifier test.
            p.key = std::make_shared<ZWHotKey>();
            p.key->setKeyCode(platform::keycode::kS);
            p.key->setModifierFlags(ZWHotKeyTextField::kCommandBit | ZWHotKeyTextField::kShiftBit);
            p.hotKey = std::make_shared<ZWHotKeyTextField>(platform::Rect{310, 40, 140, 24});
            p.hotKey->setFrameColor(platform::Color{0.3, 0.45, 0.75});
            p.hotKey->setIsVericalCenter(true);
            p.hotKey->setSelKey(p.key);
            p.target = std::make_shared<NeedsModifier>();
            // The caption is in place before setHotKeytarget, so the target is complete from the
            // first key it is asked about. Parts also keeps a reference to the target.
            p.target->caption = std::make_shared<Caption>(platform::Rect{310, 16, 260, 18},
                                                          "hot key: click, then press keys");
            p.hotKey->setHotKeytarget(p.target);
            area.addSubview(p.hotKey);
            area.addSubview(p.target->caption);
            p.text = text;
            // Yields a usable pointer only if a shared_ptr owns the area; otherwise lock() gives
            // null later and no pictures are written.
            p.area = area.weak_from_this();
        }};
    // Headless: the field edited with a selection, with the caret, and the hot-key field
    // recording with Ctrl and Alt held.
    s.pictures = [](const PictureWriter& write) {
        Parts& p = parts();
        auto area = p.area.lock();
        // Without a live area, a window and a built text field there is nothing to edit, so the
        // callback reports failure before writing a file.
        platform::Window* w = area ? area->window() : nullptr;
        if (!w || !p.text) return false;
        w->makeKeyWindow();
        // Focus comes first: the field editor used below belongs to a field being edited, and a
        // null one ends the run with false.
        w->makeFirstResponder(p.text.get());
        platform::FieldEditor* editor = p.text->currentEditor();
        if (!editor) return false;
        editor->setSelectedRange({8, 4}); // "text"
        bool ok = write(area->renderToImage(true), "text-fields-editing.png");
        // The text has 18 characters, so an empty range at 18 puts the caret after the last one.
        editor->setSelectedRange({18, 0});
        // write stands before && ok so that this picture is still written when an earlier one
        // failed; ok stays false in that case.
        ok = write(area->renderToImage(true), "text-fields-caret.png") && ok;
        p.hotKey->startEditPro();
        // A made-up event stands in for held keys, so the picture needs no keyboard. It only
        // reports modifiers, with no key press to complete a shortcut.
        platform::Event held;
        held.type = platform::EventType::FlagsChanged;
        held.modifierFlags = platform::kEventModifierControl | platform::kEventModifierOption;
        w->sendEvent(held);
        ok = write(area->renderToImage(true), "text-fields-recording.png") && ok;
        // Gives up the focus that was taken for the pictures.
        w->makeFirstResponder(nullptr);
        return ok;
    };
    return s;
}

} // namespace gallery
