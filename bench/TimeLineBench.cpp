// The time line with 10,000 and 20,000 events over ten years beside a QGraphicsScene of one
// item per event at the same places: the first layout (sort, range, size and every
// event's frames) against building the scene with its index, and one draw pass of an
// 800 × 600 window scrolled to the middle against QGraphicsView rendering the same area
// (background, axis, marks, connectors and cards on both sides).
#include "BenchRatios.h"

#include "Component/ZWTimeLineView/ZWTimeLineView.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Window.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr double kStart = 1577880000; // 2020-01-01 12:00 UTC
constexpr double kTenYears = 3652.5 * 86400;

// Times spread over ten years in no order (a fixed generator: the same every run).
std::vector<double> eventTimes(int n) {
    std::vector<double> times;
    times.reserve(n);
    uint32_t x = 12345;
    for (int i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        times.push_back(kStart + (x / 4294967296.0) * kTenYears);
    }
    return times;
}

const platform::Color kCard(0.31, 0.24, 0.2);

// A card filling its bounds, as a host's item view would draw one.
struct Card : ZWTimeLineItemView {
    using ZWTimeLineItemView::ZWTimeLineItemView;
    void drawRect(platform::Rect) override {
        platform::setColor(kCard);
        platform::rectFill(bounds().insetBy(1, 4));
    }
};

struct Cards : ZWTimeLineViewDelegate {
    std::shared_ptr<ZWTimeLineItemView> getItemView(const ZWTimeLineItemInfoPtr&,
                                                    platform::Rect r) override {
        return platform::View::create<Card>(r);
    }
};

struct ZWScene {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
    std::shared_ptr<platform::ScrollView> scroll =
        platform::View::create<platform::ScrollView>(platform::Rect{0, 0, kWidth, kHeight});
    std::shared_ptr<ZWTimeLineView> line =
        platform::View::create<ZWTimeLineView>(platform::Rect{0, 0, kWidth, kHeight});
    std::shared_ptr<Cards> delegate = std::make_shared<Cards>();

    explicit ZWScene(int events) {
        window->contentView()->addSubview(scroll);
        scroll->setDocumentView(line);
        line->setSrcView(scroll);
        line->setDelegate(delegate);
        for (double t : eventTimes(events))
            line->addEventItem(ZWTimeLineItemInfo::create(t), false);
    }
    void scrollToMiddle() {
        scroll->contentView()->scrollToPoint({0, line->frame().height() / 2});
        scroll->reflectScrolledClipView(scroll->contentView());
    }
};

void zwDisplaySubView(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    for (auto _ : zwbench::counted(state)) {
        zwbench::pause(state);
        auto scene = std::make_unique<ZWScene>(events);
        zwbench::resume(state);
        scene->line->displaySubView();
        zwbench::pause(state);
        scene.reset();
        zwbench::resume(state);
    }
}
void BM_ZW_DisplaySubView10k(benchmark::State& state) {
    zwDisplaySubView(state);
}
void BM_ZW_DisplaySubView20k(benchmark::State& state) {
    zwDisplaySubView(state);
}
BENCHMARK(BM_ZW_DisplaySubView10k)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZW_DisplaySubView20k)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ZW_DrawMiddle(benchmark::State& state) {
    ZWScene scene(10000);
    scene.line->displaySubView();
    scene.scrollToMiddle();
    scene.window->display();
    for (auto _ : zwbench::counted(state)) {
        scene.window->display();
        benchmark::DoNotOptimize(scene.window->backingImage().get());
    }
}
BENCHMARK(BM_ZW_DrawMiddle)->Unit(benchmark::kMicrosecond);

// ---- The peer: a QGraphicsScene of one item per event -----------------------------------

const QColor kQtBg = QColor::fromRgbF(0.219608f, 0.156863f, 0.129412f);
const QColor kQtLine = QColor::fromRgbF(0.379892f, 0.295161f, 0.252849f);
const QColor kQtText = QColor::fromRgbF(0.556863f, 0.52549f, 0.513726f);
const QColor kQtCard = QColor::fromRgbF(0.31f, 0.24f, 0.2f);

// One event: the connector line from the axis and the card at its end, in one item (the
// cheapest way to show both), on whole pixels as the time line fills them.
class EventItem : public QGraphicsItem {
public:
    EventItem(QRectF connector, QRectF card, qreal lineY)
        : m_bounds(connector), m_card(card), m_lineY(lineY) {}
    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->fillRect(QRectF(m_bounds.left(), m_lineY - 1, m_bounds.width(), 2), kQtLine);
        p->fillRect(m_card, kQtCard);
    }

private:
    QRectF m_bounds, m_card;
    qreal m_lineY;
};

// The places the time line computes, so both sides show the same.
struct Places {
    std::vector<QRectF> connectors, cards;
    std::vector<qreal> lines;
    std::vector<ZWTimeLineLayout::Mark> marks;
    qreal width = 0, height = 0;
};

Places placesFor(int events) {
    ZWScene scene(events);
    scene.line->displaySubView();
    Places p;
    for (const auto& info : scene.line->itemArrs()) {
        auto par = info->itemParRect(), item = info->itemRect();
        p.connectors.emplace_back(par.x(), par.y(), par.width(), par.height());
        p.cards.emplace_back(par.x() + item.x() + 1, par.y() + 4, item.width() - 2,
                             item.height() - 8);
        p.lines.push_back(info->ptY());
    }
    p.width = scene.line->frame().width();
    p.height = scene.line->frame().height();
    p.marks = ZWTimeLineLayout::marks(scene.line->startTime(), scene.line->totalHour(),
                                      scene.line->piexPerHour(), -1e9, 1e9);
    return p;
}

// The background: fill, the marks in the exposed part (they are sorted by y) and the axis.
class TimeLineScene : public QGraphicsScene {
public:
    explicit TimeLineScene(const Places& places) : m_places(places) {}

protected:
    void drawBackground(QPainter* p, const QRectF& exposed) override {
        p->fillRect(exposed, kQtBg);
        const auto& marks = m_places.marks;
        auto from =
            std::lower_bound(marks.begin(), marks.end(), exposed.top() - 20,
                             [](const ZWTimeLineLayout::Mark& m, qreal y) { return m.y < y; });
        QFont small("DejaVu Sans"), large("DejaVu Sans");
        small.setPixelSize(11);
        large.setPixelSize(12);
        for (auto it = from; it != marks.end() && it->y <= exposed.bottom() + 20; ++it) {
            if (it->lineLength > 0) {
                p->setPen(QPen(kQtLine, 1));
                p->drawLine(QPointF(0, it->y), QPointF(it->lineLength, it->y));
            }
            p->setPen(kQtText);
            p->setFont(it->fontSize < 12 ? small : large);
            p->drawText(QPointF(it->textPoint.x, it->textPoint.y + it->fontSize),
                        QString::fromStdString(it->text));
        }
        p->setPen(QPen(kQtLine, 2));
        p->drawLine(QPointF(90, std::max(exposed.top(), 11.0)),
                    QPointF(90, std::min(exposed.bottom(), m_places.height - 11)));
    }

private:
    const Places& m_places;
};

void buildScene(QGraphicsScene& scene, const Places& places) {
    scene.setSceneRect(0, 0, places.width, places.height);
    for (size_t i = 0; i < places.connectors.size(); ++i)
        scene.addItem(new EventItem(places.connectors[i], places.cards[i], places.lines[i]));
    // The index is built before the first query: what a first paint or click would wait for.
    benchmark::DoNotOptimize(scene.items(QRectF(0, 0, 1, 1)).size());
}

void qtBuildScene(benchmark::State& state) {
    const Places places = placesFor(static_cast<int>(state.range(0)));
    for (auto _ : zwbench::counted(state)) {
        auto scene = std::make_unique<TimeLineScene>(places);
        buildScene(*scene, places);
        zwbench::pause(state);
        scene.reset();
        zwbench::resume(state);
    }
}
void BM_Qt_BuildScene10k(benchmark::State& state) {
    qtBuildScene(state);
}
void BM_Qt_BuildScene20k(benchmark::State& state) {
    qtBuildScene(state);
}
BENCHMARK(BM_Qt_BuildScene10k)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_BuildScene20k)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_Qt_DrawMiddle(benchmark::State& state) {
    const Places places = placesFor(10000);
    TimeLineScene scene(places);
    buildScene(scene, places);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Rect fills on whole pixels, as the time line's; text antialiased on both sides.
    view.setRenderHints(QPainter::TextAntialiasing);
    view.resize(kWidth, kHeight);
    view.show(); // the viewport takes its size
    // Exactly the area the time line's window shows.
    view.setSceneRect(0, std::floor(places.height / 2), kWidth, kHeight);
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter warm(&target); // fonts load at the first text, outside the timing
        view.render(&warm, QRectF(0, 0, kWidth, kHeight), QRect(0, 0, kWidth, kHeight));
    }
    for (auto _ : zwbench::counted(state)) {
        QPainter painter(&target);
        view.render(&painter, QRectF(0, 0, kWidth, kHeight), QRect(0, 0, kWidth, kHeight));
        painter.end();
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_Qt_DrawMiddle)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    platform::DateTime::setTimeZone("UTC");
    return zwbench::runWithRatios(
        argc, argv,
        {{"BM_ZW_DisplaySubView10k/10000", "BM_Qt_BuildScene10k/10000"},
         {"BM_ZW_DisplaySubView20k/20000", "BM_Qt_BuildScene20k/20000"},
         {"BM_ZW_DisplaySubView20k/20000", "BM_ZW_DisplaySubView10k/10000"},
         {"BM_ZW_DrawMiddle", "BM_Qt_DrawMiddle"}});
}
