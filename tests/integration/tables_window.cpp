// The gallery's Tables section in a window of its own for the X11 test. Prints, in X's
// screen coordinates (y down):
//   "window LEFT TOP WIDTH HEIGHT", "tablept X Y" (inside the table), "textpt X Y" (inside
//   the text pane), and "sep GEN COLUMN X Y" for each header separator that shows (its
//   pixel column) with "bg GEN COLUMN X Y" a point of the header background beside it;
//   GEN counts the header's scrolls.
// and after every scroll:
//   "table X Y first F caption TEXT": the table's clip origin, its first visible row (from 1)
//   and what the wheel caption said (the delegate hears the wheel before the table moves);
//   "header X": the origin of the table's header clip;
//   "lines TEXT NUMBERS OVERVIEW OVERVIEWDOC TEXTDOC OVERVIEWRANGE": the text pane, its line
//   numbers and its overview (clip origins, document heights, the overview's scroll range).
// Usage: zw_tables_window [--exit-after SECONDS]
#include "../../examples/gallery/Gallery.h"
#include "Component/Standard/ZWImageBgView.h"
#include "Component/Standard/ZWScrollView.h"
#include "Component/Standard/ZWTableView.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableHeaderView.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double screenTop = 0;

void printPoint(const char* what, platform::View& view, platform::Point p) {
    const platform::Point s =
        view.window()->convertPointToScreen(view.convertPointToView(p, nullptr));
    // The screen pixel that holds the point.
    std::printf("%s %d %d\n", what, int(std::floor(s.x)), int(std::floor(screenTop - s.y)));
}

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    const gallery::Section section = gallery::tableSection();
    screenTop = platform::Screen::mainScreen().frame().maxY();
    const platform::Size size = section.size;
    auto window = std::make_shared<platform::Window>(
        platform::Rect{60, screenTop - 80 - size.height, size.width, size.height});
    window->setTitle("zw tables");
    auto area = std::make_shared<ZWImageBgView>(platform::Rect{{0, 0}, size});
    area->setBgColor(platform::Color{1, 1, 1});
    window->setContentView(area);
    gallery::Context ctx;
    section.build(ctx, *area);

    // The section's scroll views: the table's (with the header in its header clip) and the
    // line panes from left to right (numbers, text, overview).
    std::shared_ptr<ZWScrollView> tablePane;
    std::vector<std::shared_ptr<ZWScrollView>> lines;
    for (const auto& v : area->subviews()) {
        auto pane = std::dynamic_pointer_cast<ZWScrollView>(v);
        if (!pane) continue;
        auto doc = pane->documentView();
        if (dynamic_cast<ZWTableView*>(doc))
            tablePane = pane;
        else if (!dynamic_cast<platform::TableView*>(doc))
            lines.push_back(pane);
    }
    std::sort(lines.begin(), lines.end(),
              [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
    if (!tablePane || !tablePane->headerClipView() || lines.size() != 3) {
        std::fprintf(stderr, "the section does not hold the expected panes\n");
        return 1;
    }
    auto* table = static_cast<ZWTableView*>(tablePane->documentView());
    platform::ClipView* headerClip = tablePane->headerClipView();
    auto* header = dynamic_cast<platform::TableHeaderView*>(headerClip->documentView());
    if (!header) return 1;
    // The wheel caption: the second caption of the section, right of the first.
    std::shared_ptr<gallery::Caption> wheelCaption;
    for (const auto& v : area->subviews())
        if (auto c = std::dynamic_pointer_cast<gallery::Caption>(v))
            if (!wheelCaption || c->frame().x() > wheelCaption->frame().x()) wheelCaption = c;

    int headerScrolls = 0;
    auto separators = [&] {
        const platform::Rect shown = headerClip->bounds();
        for (int64_t c = 0; c < table->numberOfColumns(); ++c) {
            const platform::Rect r = header->headerRectOfColumn(c);
            if (r.maxX() - 1 < shown.minX() || r.maxX() > shown.maxX()) continue;
            char what[64];
            std::snprintf(what, sizeof what, "sep %d %lld", headerScrolls, (long long)c);
            printPoint(what, *header, {r.maxX() - 0.5, r.midY()});
            std::snprintf(what, sizeof what, "bg %d %lld", headerScrolls, (long long)c);
            printPoint(what, *header, {r.maxX() - 4.5, r.midY()});
        }
        std::fflush(stdout);
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    auto tableMoved = center.addObserver(
        platform::kViewBoundsDidChangeNotification, tablePane->contentView(),
        [&](const platform::Notification&) {
            const platform::Rect b = tablePane->contentView()->bounds();
            std::printf("table %d %d first %lld caption %s\n", platform::roundToInt(b.x()),
                        platform::roundToInt(b.y()), (long long)(table->firstVisibleRow() + 1),
                        wheelCaption ? wheelCaption->stringValue().c_str() : "");
            std::fflush(stdout);
        });
    auto headerMoved = center.addObserver(
        platform::kViewBoundsDidChangeNotification, headerClip, [&](const platform::Notification&) {
            ++headerScrolls;
            std::printf("header %d\n", platform::roundToInt(headerClip->bounds().x()));
            separators();
        });
    auto reportLines = [&](const platform::Notification&) {
        std::printf("lines %d %d %d %d %d %d\n",
                    platform::roundToInt(lines[1]->contentView()->bounds().y()),
                    platform::roundToInt(lines[0]->contentView()->bounds().y()),
                    platform::roundToInt(lines[2]->contentView()->bounds().y()),
                    platform::roundToInt(lines[2]->documentView()->frame().height()),
                    platform::roundToInt(lines[1]->documentView()->frame().height()),
                    platform::roundToInt(lines[2]->documentView()->frame().height() -
                                         lines[2]->contentView()->bounds().height()));
        std::fflush(stdout);
    };
    std::vector<platform::Subscription> lineMoves;
    for (const auto& pane : lines)
        lineMoves.push_back(center.addObserver(platform::kViewBoundsDidChangeNotification,
                                               pane->contentView(), reportLines));

    window->makeKeyAndOrderFront();
    const platform::Rect frame = window->frame();
    std::printf("window %d %d %d %d\n", platform::roundToInt(frame.x()),
                platform::roundToInt(screenTop - frame.maxY()), platform::roundToInt(frame.width()),
                platform::roundToInt(frame.height()));
    const platform::Rect tableShown = tablePane->contentView()->bounds();
    printPoint("tablept", *tablePane->contentView(), {tableShown.midX(), tableShown.midY()});
    const platform::Rect textShown = lines[1]->contentView()->bounds();
    printPoint("textpt", *lines[1]->contentView(), {textShown.midX(), textShown.midY()});
    separators();
    reportLines({});
    return platform::Application::exec();
}
