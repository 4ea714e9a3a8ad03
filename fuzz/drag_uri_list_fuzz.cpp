// A URI list (and text) dropped by another program, through the drag bridge into a drag
// session and a destination view: the view is given only absolute, NUL-free local paths,
// exactly those the pasteboard's parser reads from the list, the text arrives as valid
// UTF-8, and the drag leaves no session and no pasteboard behind.
#include "FuzzConsole.h"
#include "platform/Application.h"
#include "platform/DragSession.h"
#include "platform/Pasteboard.h"
#include "platform/Utf8.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "platform/qt/QtDragBridgeForTesting.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;

struct Destination : View {
    using View::View;
    bool performed = false;
    std::vector<std::string> files;
    std::optional<std::string> text;
    std::string pasteboardName;
    void reset() {
        performed = false;
        files.clear();
        text.reset();
        pasteboardName.clear();
    }
    uint64_t draggingEntered(DraggingInfo&) override { return kDragOperationCopy; }
    uint64_t draggingUpdated(DraggingInfo&) override { return kDragOperationCopy; }
    bool performDragOperation(DraggingInfo& info) override {
        performed = true;
        files = info.draggingPasteboard()->fileNames();
        text = info.draggingPasteboard()->string();
        pasteboardName = info.draggingPasteboard()->name();
        return true;
    }
};

// Made once and never destroyed: static destructors run after the toolkit's own.
std::shared_ptr<Window>* g_window = nullptr;
Destination* g_destination = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Application::init(*argc, *argv, DisplayMode::Headless);
    zwfuzz::silenceConsole();
    DragSession::enableDragsFromOtherApplications();
    g_window = new std::shared_ptr<Window>(std::make_shared<Window>(Rect{100, 100, 300, 200}));
    auto destination = View::create<Destination>(Rect{0, 0, 300, 200});
    destination->registerForDraggedTypes({"text/uri-list", "text/plain"});
    (*g_window)->contentView()->addSubview(destination);
    (*g_window)->orderFront();
    g_destination = destination.get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using qt::SystemDragPhase;
    const std::vector<uint8_t> bytes(data, data + size);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> formats = {
        {"text/uri-list", bytes}, {"text/plain", bytes}};
    const Point over{200, 200};
    g_destination->reset();
    qt::deliverSystemDragDataForTesting(SystemDragPhase::Enter, over, formats);
    qt::deliverSystemDragDataForTesting(SystemDragPhase::Move, over, formats);
    qt::deliverSystemDragDataForTesting(SystemDragPhase::Drop, over, formats);
    if (DragSession::current()) __builtin_trap();
    if (!g_destination->performed) __builtin_trap();

    const auto expected = Pasteboard::fileNamesFromURIList(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (g_destination->files != expected) __builtin_trap();
    for (const auto& path : g_destination->files)
        if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
            __builtin_trap();
    if (g_destination->text && !platform::utf8::isValid(*g_destination->text)) __builtin_trap();
    // The drag's pasteboard is released: its name gives a new, empty one now.
    auto again = Pasteboard::withName(g_destination->pasteboardName);
    if (!again->types().empty()) __builtin_trap();
    again->releaseGlobally();
    return 0;
}
