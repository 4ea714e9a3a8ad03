// A time line in a window for the X11 test: forty events two days apart (cascading) in a scroll
// view. Prints "window LEFT TOP WIDTH HEIGHT" and, after every scroll, "scrolled Y" (the clip
// view's origin) and "item N X Y": a point on screen (X's coordinates, y down) inside the
// lowest event whose item shows at least 12 points. A click selects; once the scroll it
// starts is over it prints "selected N clip Y target T", T being where the time line said
// it would scroll to.
// Usage: zw_time_line_window [--exit-after SECONDS]
#include "Component/ZWTimeLineView/ZWTimeLineView.h"
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double screenTop = 0;

struct Card : ZWTimeLineItemView {
    using ZWTimeLineItemView::ZWTimeLineItemView;
    void drawRect(platform::Rect) override {
        platform::setColor(isSelected() ? platform::Color(0.9, 0.6, 0.2)
                                        : platform::Color(0.4, 0.3, 0.25));
        platform::rectFill(bounds());
    }
};

int indexOf(const ZWTimeLineView& line, const ZWTimeLineItemInfoPtr& info) {
    // Laid out once, never added to again: the order is the order of creation.
    const auto& items = line.itemArrs();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == info) return int(i);
    return -1;
}

struct Selecting : ZWTimeLineViewDelegate {
    std::weak_ptr<ZWTimeLineView> line;
    std::shared_ptr<platform::Timer> watch;
    std::shared_ptr<ZWTimeLineItemView> getItemView(const ZWTimeLineItemInfoPtr&,
                                                    platform::Rect r) override {
        return platform::View::create<Card>(r);
    }
    void OnSelectedView(ZWTimeLineItemView*, const ZWTimeLineItemInfoPtr& info) override {
        auto l = line.lock();
        auto scroll = l ? l->srcView() : nullptr;
        if (!scroll) return;
        auto target = ZWTimeLineLayout::scrollTarget(
            info->ptY(), l->visibleRect(), ZWTimeLineLayout::margins(l->itemViewHeight()),
            scroll->frame().height(), l->bounds().height());
        platform::ClipView* clip = scroll->contentView();
        double expected = target ? clip->constrainScrollPoint({0, *target}).y : clip->bounds().y();
        l->setSelectedByData(info);
        int n = indexOf(*l, info);
        std::printf("clicked %d\n", n);
        std::fflush(stdout);
        if (watch) watch->invalidate();
        watch = platform::RunLoop::main().scheduleTimer(
            0.05, true, [clip, n, expected](platform::Timer& t) {
                if (platform::Animator::shared().runningCount() != 0) return;
                t.invalidate();
                std::printf("selected %d clip %d target %d\n", n,
                            platform::roundToInt(clip->bounds().y()),
                            platform::roundToInt(expected));
                std::fflush(stdout);
            });
    }
};

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    platform::DateTime::setTimeZone("UTC");
    screenTop = platform::Screen::mainScreen().frame().maxY();
    auto window =
        std::make_shared<platform::Window>(platform::Rect{60, screenTop - 80 - 300, 500, 300});
    window->setTitle("zw time line");
    auto scroll = platform::View::create<platform::ScrollView>(platform::Rect{0, 0, 500, 300});
    scroll->setHasVerticalScroller(true);
    window->contentView()->addSubview(scroll);
    auto line = platform::View::create<ZWTimeLineView>(platform::Rect{0, 0, 500, 300});
    scroll->setDocumentView(line);
    line->setSrcView(scroll);
    line->setItemViewWidth(200);
    auto delegate = std::make_shared<Selecting>();
    delegate->line = line;
    line->setDelegate(delegate);
    for (int i = 0; i < 40; ++i)
        line->addEventItem(ZWTimeLineItemInfo::create(1735732800 + i * 2 * 86400.0), false);
    line->displaySubView();

    auto report = [line, clip = scroll->contentView(), w = window.get()] {
        std::printf("scrolled %d\n", platform::roundToInt(clip->bounds().y()));
        platform::Rect shown = clip->documentVisibleRect();
        const auto& items = line->itemArrs();
        for (size_t i = items.size(); i-- > 0;) {
            platform::Rect par = items[i]->itemParRect();
            if (par.y() > shown.maxY() - 12 || par.maxY() < shown.y() + 12) continue;
            platform::Rect item = items[i]->itemRect();
            platform::Point p{par.x() + item.x() + item.width() / 2,
                              std::max(par.y(), shown.y()) + 6};
            platform::Point s = w->convertPointToScreen(line->convertPointToView(p, nullptr));
            std::printf("item %zu %d %d\n", i, platform::roundToInt(s.x),
                        platform::roundToInt(screenTop - s.y));
            break;
        }
        std::fflush(stdout);
    };
    auto scrolled = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kViewBoundsDidChangeNotification, scroll->contentView(),
        [report](const platform::Notification&) { report(); });

    window->makeKeyAndOrderFront();
    platform::Rect frame = window->frame();
    std::printf("window %d %d %d %d\n", platform::roundToInt(frame.x()),
                platform::roundToInt(screenTop - frame.maxY()), platform::roundToInt(frame.width()),
                platform::roundToInt(frame.height()));
    report();
    return platform::Application::exec();
}
