// The time line: a year of events on a vertical axis, overlapping ones cascaded, one
// selected and scrolled to; click an event, use the arrow keys, or "Next event" to move
// the selection with an animated scroll.
#include "Gallery.h"

#include "Component/Standard/ZWButton.h"
#include "Component/ZWTimeLineView/ZWTimeLineView.h"
#include "platform/Graphics.h"
#include "platform/ScrollView.h"

#include <cstdio>

namespace gallery {

namespace {

// An event with a title of its own.
struct Milestone : ZWTimeLineItemInfo {
    // Known only to this section: the time line hands items back as ZWTimeLineItemInfo, so code
    // that wants the title has to dynamic_cast first.
    std::string title;
};

// A card with the event's title and date, warmer when selected.
class MilestoneCard : public ZWTimeLineItemView {
public:
    using ZWTimeLineItemView::ZWTimeLineItemView;
    // With y growing downward, the title at offset 6 stands above the date at offset 26.
    bool isFlipped() const override { return true; }
    void drawRect(platform::Rect) override {
        // The inset leaves a gap between neighbours: an item of 200 × 48 gets a card of 198 × 40,
        // so cards that touch still read as separate.
        platform::Rect b = bounds().insetBy(1, 4);
        platform::setColor(isSelected() ? platform::Color(0.86, 0.56, 0.26)
                                        : platform::Color(0.31, 0.24, 0.2));
        platform::BezierPath::withRoundedRect(b, 6, 6).fill();
        // Null when there is no data or it is not a Milestone; the card then stays a plain panel
        // without text.
        auto* event = dynamic_cast<Milestone*>(viewData().get());
        if (!event) return;
        platform::TextAttributes title{platform::Font::boldSystemFont(12),
                                       platform::Color(0.98, 0.95, 0.9)};
        platform::drawText(event->title, {b.x() + 10, b.y() + 6}, title);
        platform::TextAttributes date{platform::Font::systemFont(10),
                                      platform::Color(0.93, 0.85, 0.78)};
        platform::drawText(ZWTimeLineView::getDateStr(event->selTime()), {b.x() + 10, b.y() + 26},
                           date);
    }
};

// Links the time line to the gallery: it supplies the cards and passes selections on. The line is
// held weakly because the delegate is static and would otherwise keep the view alive after its
// page is gone.
struct Milestones : ZWTimeLineViewDelegate {
    std::weak_ptr<ZWTimeLineView> line;
    std::function<void()> changed;
    std::shared_ptr<ZWTimeLineItemView> getItemView(const ZWTimeLineItemInfoPtr&,
                                                    platform::Rect r) override {
        // The data is not needed here, since the card reads its event through viewData() each time
        // it draws.
        return platform::View::create<MilestoneCard>(r);
    }
    void OnSelectedView(ZWTimeLineItemView*, const ZWTimeLineItemInfoPtr& info) override {
        // The selection is set before changed runs, so whoever is told about the change already
        // sees the new one.
        if (auto l = line.lock()) l->setSelectedByData(info);
        if (auto* m = dynamic_cast<Milestone*>(info.get()))
            std::printf("gallery: selected %s\n", m->title.c_str());
        // stdout may be buffered when it goes to a pipe or a file; flushing makes the line appear
        // at once.
        std::fflush(stdout);
        if (changed) changed();
    }
};

// The event after the selected one in time, the first after the last.
ZWTimeLineItemInfoPtr nextEvent(const ZWTimeLineView& line) {
    // "Next" means next in this list, so the result is the next in time only while the list is in
    // time order. The entries below are added in ascending order of day.
    const auto& items = line.itemArrs();
    if (items.empty()) return nullptr;
    auto at = std::find(items.begin(), items.end(), line.selTimData());
    // With nothing selected, or an event that is not in the list, find returns end and the first
    // event is chosen. That test comes first, so at + 1 is not formed from end. After "Freeze",
    // the last entry, it wraps round to "Kick-off".
    return at == items.end() || at + 1 == items.end() ? items.front() : *(at + 1);
}

} // namespace

Section timeLineSection() {
    return {"Time line: a year of events, cascaded where they overlap; click one, use the arrow "
            "keys or Next event",
            "time-line.png",
            {968, 250},
            [](const Context& ctx, platform::View& area) {
                // Static, so it outlives this callback. Each build points the same delegate at the
                // new line and the new changed callback, and the previous line no longer gets its
                // selections through it.
                static auto delegate = std::make_shared<Milestones>();
                delegate->changed = ctx.changed;
                auto scroll =
                    platform::View::create<platform::ScrollView>(platform::Rect{10, 10, 800, 230});
                scroll->setBorderType(platform::BorderType::LineBorder);
                scroll->setHasVerticalScroller(true);
                area.addSubview(scroll);
                auto line = platform::View::create<ZWTimeLineView>(platform::Rect{0, 0, 800, 230});
                scroll->setDocumentView(line);
                line->setSrcView(scroll);
                line->setItemViewWidth(200);
                line->setItemViewHeight(48);
                line->setLeftPad(60);
                // At 2 per hour a day takes 48, the same as the item height. Events a full day
                // apart just clear each other, while "Skin sketches" at 11 and "Icon set" at 11.5
                // are only 24 apart and overlap.
                line->setPiexPerHour(2);
                // Set before setDelegate, so a callback from the line can already find it.
                delegate->line = line;
                line->setDelegate(delegate);

                // 2025, in days from 1 January, with a few busy weeks that cascade.
                const double jan1 = 1735689600;
                // Days count from 0, so 3 is 4 January, and the fraction is the time of day: 11.5
                // is noon on 12 January. Keep the rows in ascending order, because events[21]
                // below picks by position.
                struct Entry {
                    double day;
                    const char* title;
                } entries[] = {
                    {3, "Kick-off"},        {10, "Design review"}, {11, "Skin sketches"},
                    {11.5, "Icon set"},     {12, "Palette"},       {30, "First build"},
                    {44, "Beta 1"},         {45, "Crash fixes"},   {46, "Beta 1.1"},
                    {60, "Docs draft"},     {75, "Spring sync"},   {90, "Beta 2"},
                    {91, "Installer"},      {91.3, "Signing"},     {105, "Translations"},
                    {120, "Release 1.0"},   {121, "Launch post"},  {121.5, "Feedback"},
                    {140, "Patch 1.0.1"},   {160, "Roadmap"},      {175, "Mid-year"},
                    {180, "Plugin API"},    {181, "API docs"},     {182, "Samples"},
                    {182.2, "Forum"},       {200, "Beta 1.1"},     {215, "Performance"},
                    {230, "Release 1.1"},   {231, "Survey"},       {250, "Themes"},
                    {265, "Accessibility"}, {280, "Autumn sync"},  {295, "Beta 1.2"},
                    {296, "Hot fix"},       {310, "Release 1.2"},  {325, "Retrospective"},
                    {340, "Holiday build"}, {350, "Year review"},  {351, "Party"},
                    {362, "Freeze"},
                };
                std::vector<ZWTimeLineItemInfoPtr> events;
                for (const auto& e : entries) {
                    auto m = std::make_shared<Milestone>();
                    // Times are in seconds: for day 11.5 this adds 11.5 × 86400 = 993600 to the
                    // start of the year.
                    m->setSelTime(jan1 + e.day * 86400);
                    m->title = e.title;
                    // All the events go in before the single displaySubView call below.
                    line->addEventItem(m, false);
                    events.push_back(m);
                }
                // Selected before the layout, so the first picture already shows it.
                line->setSelectedByData(events[21]);
                line->displaySubView();

                auto next = std::make_shared<ZWButton>(platform::Rect{830, 198, 120, 32});
                next->setSkinName("gallery.timeline.next");
                next->setNormalImage(ctx.image("button_normal.png"));
                next->setHoverImage(ctx.image("button_hover.png"));
                next->setHightImage(ctx.image("button_highlight.png"));
                next->setBtnColor(platform::Color{0.12, 0.14, 0.2});
                next->setBtnTextAlignment(2);
                next->setTitle("Next event");
                std::weak_ptr<ZWTimeLineView> weakLine = line;
                // The line is captured weakly, so the button does not prolong its life, and a
                // click after it is gone does nothing. changed is copied, because ctx is only a
                // reference passed to this callback.
                next->setAction([weakLine, changed = ctx.changed](platform::Control&) {
                    auto l = weakLine.lock();
                    if (!l) return;
                    // The button bypasses the delegate's OnSelectedView here, so it reports the
                    // change itself on the next line.
                    l->setSelectedByData(nextEvent(*l));
                    if (changed) changed();
                });
                area.addSubview(next);
                area.addSubview(std::make_shared<Caption>(platform::Rect{830, 170, 130, 18},
                                                          "animated scroll"));
                area.addSubview(std::make_shared<Caption>(platform::Rect{830, 40, 130, 18},
                                                          "arrows, Home, End"));
                area.addSubview(std::make_shared<Caption>(platform::Rect{830, 22, 130, 18},
                                                          "Page Up, Page Down"));
            }};
}

} // namespace gallery
