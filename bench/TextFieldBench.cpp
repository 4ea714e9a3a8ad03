// Typing into a number field and stepping a step editor, each key or click followed by its
// draw pass, beside a QLineEdit with a QIntValidator given the same keys and a QSpinBox
// stepped up, each repainted offscreen after every step; the ratios are printed at the end.
#include "BenchRatios.h"

#include "Component/Standard/ZWNumberTextField.h"
#include "Component/Standard/ZWTextFieldEditSteper.h"
#include "platform/Application.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"

#include <QApplication>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace pt = platform::testing;
namespace kc = platform::keycode;

// One pattern in keys() is 4 digits, 2 letters and 4 Backspaces, so 200 keys are 20 whole patterns
// and the text ends empty. Keep kKeys a multiple of 10.
constexpr int kKeys = 200, kClicks = 1000;

// The keys: runs of digits, each followed by as many Backspaces, with a letter now and then
// that both fields refuse, so the text stays a short number on both sides.
struct Key {
    char typed; // 0: Backspace
};
// Built on the first call and then shared, so both fields get the same sequence and building it is
// not repeated for each pass.
const std::vector<Key>& keys() {
    static const std::vector<Key> k = [] {
        std::vector<Key> out;
        const char* digits = "1234567890";
        // Each pattern starts one digit later and wraps: i = 0 types 1234, i = 1 types 2345, i = 7
        // types 8901. Four digits stay below the fields' limit of five, so length never causes a
        // refusal.
        for (int i = 0; out.size() < size_t(kKeys); ++i) {
            for (int d = 0; d < 4; ++d)
                out.push_back({digits[(i + d) % 10]});
            // If a field accepted these letters, the four Backspaces would remove b, a and two
            // digits, leaving two digits for the check after the loop to find.
            out.push_back({'a'});
            out.push_back({'b'});
            for (int d = 0; d < 4; ++d)
                out.push_back({0});
        }
        // Trims nothing at 200 keys; with a count that is not a multiple of 10 it would cut the
        // last pattern short.
        out.resize(kKeys);
        return out;
    }();
    return k;
}

void BM_ZW_TypeIntoNumberField(benchmark::State& state) {
    auto window = std::make_shared<platform::Window>(platform::Rect{0, 0, 200, 40}, 0);
    auto field = std::make_shared<ZWNumberTextField>(platform::Rect{10, 8, 120, 24});
    // The limits match the validator range and maximum length on the Qt side.
    field->setMaxNum(99999);
    field->setMaxLenth(5);
    field->resetFormat();
    window->contentView()->addSubview(field);
    window->makeKeyAndOrderFront();
    // The keys are sent to the window, so the field has to be in it and be first responder before
    // typing starts.
    window->makeFirstResponder(field.get());
    window->display();
    for (auto _ : zwbench::counted(state)) {
        // No reset is needed between iterations, as each pass over the keys leaves the field as
        // empty as it found it.
        for (const Key& k : keys()) {
            if (k.typed)
                pt::keyDown(*window, pt::keyCodeForCharacter(char32_t(k.typed)),
                            std::string(1, k.typed));
            else
                pt::keyDown(*window, kc::kDelete, "\x7f");
            window->displayIfNeeded();
        }
    }
    // Runs once after the timing; a missing editor counts as a failure just like leftover text.
    if (!field->currentEditor() || !field->currentEditor()->string().empty())
        state.SkipWithError("the keys did not leave an empty field");
}
BENCHMARK(BM_ZW_TypeIntoNumberField)->Unit(benchmark::kMicrosecond);

void BM_QtWidgets_TypeIntoLineEdit(benchmark::State& state) {
    QLineEdit edit;
    edit.resize(120, 24);
    // setValidator does not take ownership, so the validator lives here for the whole benchmark.
    QIntValidator validator(0, 99999);
    edit.setValidator(&validator);
    edit.setMaxLength(5);
    QImage target(200, 40, QImage::Format_ARGB32_Premultiplied);
    edit.ensurePolished();
    edit.render(&target);
    for (auto _ : zwbench::counted(state)) {
        for (const Key& k : keys()) {
            // Qt's digit key codes equal the ASCII codes, so '1' passes unchanged, while 'a' is
            // mapped to Key_A. The text argument is what gets inserted; Backspace carries none.
            QKeyEvent press(QEvent::KeyPress,
                            k.typed ? int(k.typed >= 'a' ? Qt::Key_A + (k.typed - 'a') : k.typed)
                                    : int(Qt::Key_Backspace),
                            Qt::NoModifier, k.typed ? QString(QChar(k.typed)) : QString());
            // sendEvent delivers before it returns, so the stack event is enough and the render
            // below shows the new text.
            QApplication::sendEvent(&edit, &press);
            edit.render(&target, QPoint(10, 8));
        }
    }
    if (!edit.text().isEmpty()) state.SkipWithError("the keys did not leave an empty field");
}
BENCHMARK(BM_QtWidgets_TypeIntoLineEdit)->Unit(benchmark::kMicrosecond);

void BM_ZW_StepUpClicks(benchmark::State& state) {
    auto window = std::make_shared<platform::Window>(platform::Rect{0, 0, 200, 40}, 0);
    auto steper = std::make_shared<ZWTextFieldEditSteper>(platform::Rect{10, 8, 120, 24});
    steper->setMaxValue(1 << 30);
    steper->resetData();
    window->contentView()->addSubview(steper);
    window->makeKeyAndOrderFront();
    window->display();
    const platform::Rect up = steper->upRect();
    // The click goes to the window, so the middle of the up area is converted out of the control's
    // own coordinates, once, before timing.
    const platform::Point at = steper->convertPointToView({up.midX(), up.midY()}, nullptr);
    for (auto _ : zwbench::counted(state)) {
        for (int i = 0; i < kClicks; ++i) {
            pt::click(*window, at);
            window->displayIfNeeded();
        }
    }
    if (steper->currValue() == 0) state.SkipWithError("the clicks did not step");
}
BENCHMARK(BM_ZW_StepUpClicks)->Unit(benchmark::kMillisecond);

void BM_QtWidgets_SpinBoxStepUp(benchmark::State& state) {
    QSpinBox spin;
    spin.resize(120, 24);
    // The value carries over between iterations, 1,000 steps each, so the range is made large
    // enough that stepping does not stall at the maximum.
    spin.setRange(0, 1 << 30);
    QImage target(200, 40, QImage::Format_ARGB32_Premultiplied);
    spin.ensurePolished();
    spin.render(&target);
    for (auto _ : zwbench::counted(state)) {
        for (int i = 0; i < kClicks; ++i) {
            // Called directly, without a mouse event, whereas the other side sends each click
            // through its window.
            spin.stepUp();
            spin.render(&target, QPoint(10, 8));
        }
    }
    if (spin.value() == 0) state.SkipWithError("the spin box did not step");
}
BENCHMARK(BM_QtWidgets_SpinBoxStepUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_TypeIntoNumberField", "BM_QtWidgets_TypeIntoLineEdit"},
                                   {"BM_ZW_StepUpClicks", "BM_QtWidgets_SpinBoxStepUp"}});
}
