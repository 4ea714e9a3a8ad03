// A crop view and a file-drop view in one window for the X11 test. The crop view shows a
// 1200 × 900 image fitted into 400 × 300 points (3 pixels a point) with the crop rectangle
// at pixels (300, 225, 600, 450), top-left origin. Prints, in X's screen coordinates (y
// down): "window LEFT TOP WIDTH HEIGHT", "handle NAME X Y" for the right and top-left
// handles, "inside X Y" for a point of the image left of the crop rectangle and "drop X Y"
// for the drop view's middle; then "crop PX PY PW PH" (image pixels, top-left origin) on
// every drag step, "released PX PY PW PH" on each release, "over" while an acceptable drag
// hovers over the drop view and, for each drop, "dropped N" and "file PATH" per file.
// Usage: zw_crop_window [--exit-after SECONDS]
#include "Component/Standard/ZWRecDragView.h"
#include "Component/ZWDragImage/ZWDragImageView.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <cmath>
#include <cstdio>

namespace {

double screenTop = 0;

void printRect(const char* what, platform::Rect r) {
    std::printf("%s %d %d %d %d\n", what, platform::roundToInt(r.x()), platform::roundToInt(r.y()),
                platform::roundToInt(r.width()), platform::roundToInt(r.height()));
    std::fflush(stdout);
}

void printPoint(const char* what, const platform::View& v, platform::Point p) {
    const platform::Point s = v.window()->convertPointToScreen(v.convertPointToView(p, nullptr));
    std::printf("%s %d %d\n", what, platform::roundToInt(s.x),
                platform::roundToInt(screenTop - s.y));
    std::fflush(stdout);
}

struct Printer : ZWDragImageViewDelegate, ZWRecDragViewDelegate {
    void onChangeCorp(ZWDragImageView& v, platform::Rect) override {
        printRect("crop", v.getResCropFlipRect());
    }
    void OnDragEnd(ZWRecDragView&, const std::vector<std::string>& files) override {
        std::printf("dropped %zu\n", files.size());
        for (const auto& f : files)
            std::printf("file %s\n", f.c_str());
        std::fflush(stdout);
    }
};

struct CropView : ZWDragImageView {
    using ZWDragImageView::ZWDragImageView;
    void mouseUp(const platform::Event& e) override {
        ZWDragImageView::mouseUp(e);
        printRect("released", getResCropFlipRect());
    }
};

struct DropView : ZWRecDragView {
    using ZWRecDragView::ZWRecDragView;
    uint64_t draggingUpdated(platform::DraggingInfo& info) override {
        const uint64_t op = ZWRecDragView::draggingUpdated(info);
        if (op != platform::kDragOperationNone) {
            std::printf("over\n");
            std::fflush(stdout);
        }
        return op;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    screenTop = platform::Screen::mainScreen().frame().maxY();
    auto window =
        std::make_shared<platform::Window>(platform::Rect{60, screenTop - 80 - 360, 600, 360});
    window->setTitle("zw crop");
    auto printer = std::make_shared<Printer>();

    auto image = platform::Image::create(1200, 900);
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1200; ++x)
            image->setPixel(x, y, platform::Color{230 / 255.0, 140 / 255.0, 40 / 255.0});
    auto crop = std::make_shared<CropView>(platform::Rect{0, 60, 400, 300});
    crop->setBgImage(image);
    crop->setResCropRect({300, 225, 600, 450}); // bottom-left origin; the same, centred
    crop->setImgDelegate(std::static_pointer_cast<ZWDragImageViewDelegate>(printer));
    window->contentView()->addSubview(crop);

    auto drop = std::make_shared<DropView>(platform::Rect{410, 60, 180, 200});
    drop->setBgColor(platform::Color{0.85, 0.9, 0.96});
    drop->setSuperFileTypes({"png", "jpg"});
    drop->setImgDelegate(std::static_pointer_cast<ZWRecDragViewDelegate>(printer));
    window->contentView()->addSubview(drop);

    window->makeKeyAndOrderFront();
    window->makeFirstResponder(crop.get()); // selected: handles shown
    const platform::Rect f = window->frame();
    std::printf("window %d %d %d %d\n", platform::roundToInt(f.x()),
                platform::roundToInt(screenTop - f.maxY()), platform::roundToInt(f.width()),
                platform::roundToInt(f.height()));
    const platform::Rect c = crop->cropRect();
    printPoint("handle right", *crop, {c.maxX(), c.midY()});
    printPoint("handle topleft", *crop, {c.x(), c.maxY()});
    printPoint("inside", *crop, {c.x() - 15, c.midY()});
    printPoint("drop", *drop, {90, 100});
    printRect("crop", crop->getResCropFlipRect());
    return platform::Application::exec();
}
