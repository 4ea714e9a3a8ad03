// Event routing over 1,000 views: hit testing a press and the pointer moving over views
// with hover tracking areas, beside Qt Widgets doing the same (childAt, and mouse moves
// through Qt's own enter/leave dispatch to widgets with WA_Hover).
#include "BenchRatios.h"

#include "platform/Application.h"
#include "platform/RunLoop.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 40, kRows = 25, kCell = 32; // 1,000 views over 1280×800
constexpr int kWidth = kColumns * kCell, kHeight = kRows * kCell;

// The points visited: a diagonal sweep that crosses a view boundary at most steps.
std::vector<QPoint> sweep() {
    std::vector<QPoint> points;
    for (int i = 0; i < 400; ++i)
        points.emplace_back((i * 7) % kWidth, (i * 5) % kHeight);
    return points;
}

class HoverView : public platform::View {
public:
    using View::View;
    int crossings = 0;
    void updateTrackingAreas() override {
        if (m_area) removeTrackingArea(m_area);
        m_area = std::make_shared<platform::TrackingArea>(
            platform::Rect{}, platform::TrackingOptions::MouseEnteredAndExited |
                                  platform::TrackingOptions::ActiveAlways |
                                  platform::TrackingOptions::InVisibleRect);
        addTrackingArea(m_area);
    }
    void mouseEntered(const platform::Event&) override { ++crossings; }
    void mouseExited(const platform::Event&) override { ++crossings; }

private:
    platform::TrackingAreaPtr m_area;
};

// Rows of cells, so hit testing goes two levels deep as in a real layout.
struct Scene {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
    Scene() {
        for (int r = 0; r < kRows; ++r) {
            auto row = std::make_shared<platform::View>(
                platform::Rect{0, double(r * kCell), kWidth, kCell});
            window->contentView()->addSubview(row);
            for (int c = 0; c < kColumns; ++c)
                row->addSubview(std::make_shared<HoverView>(
                    platform::Rect{double(c * kCell), 0, kCell - 2, kCell - 2}));
        }
        window->updateTrackingAreasNow();
    }
};

class HoverWidget : public QWidget {
public:
    explicit HoverWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_Hover); }
    int crossings = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) ++crossings;
        return QWidget::event(e);
    }
};

struct QtScene {
    QWidget top;
    QtScene() {
        top.resize(kWidth, kHeight);
        for (int r = 0; r < kRows; ++r) {
            auto* row = new QWidget(&top);
            row->setGeometry(0, r * kCell, kWidth, kCell);
            for (int c = 0; c < kColumns; ++c)
                (new HoverWidget(row))->setGeometry(c * kCell, 0, kCell - 2, kCell - 2);
        }
        top.show(); // on the offscreen platform: a window that is never on a screen
        QApplication::processEvents();
    }
};

void BM_ZW_HitTest1000(benchmark::State& state) {
    Scene scene;
    auto points = sweep();
    platform::View* content = scene.window->contentView();
    for (auto _ : zwbench::counted(state))
        for (const QPoint& p : points)
            benchmark::DoNotOptimize(content->hitTest({double(p.x()), double(p.y())}));
    state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}

void BM_QtWidgets_ChildAt1000(benchmark::State& state) {
    QtScene scene;
    auto points = sweep();
    for (auto _ : zwbench::counted(state))
        for (const QPoint& p : points)
            benchmark::DoNotOptimize(scene.top.childAt(p));
    state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}

void BM_ZW_PointerMoveHover1000(benchmark::State& state) {
    Scene scene;
    auto points = sweep();
    platform::Event e;
    e.type = platform::EventType::MouseMoved;
    for (auto _ : zwbench::counted(state))
        for (const QPoint& p : points) {
            e.locationInWindow = {double(p.x()), double(kHeight - p.y())};
            scene.window->sendEvent(e);
        }
    state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}

void BM_QtWidgets_PointerMoveHover1000(benchmark::State& state) {
    QtScene scene;
    auto points = sweep();
    QWindow* handle = scene.top.windowHandle();
    for (auto _ : zwbench::counted(state))
        for (const QPoint& p : points)
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                handle, QPointF(p), QPointF(scene.top.mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                QEvent::MouseMove);
    state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}

BENCHMARK(BM_ZW_HitTest1000);
BENCHMARK(BM_QtWidgets_ChildAt1000);
BENCHMARK(BM_ZW_PointerMoveHover1000);
BENCHMARK(BM_QtWidgets_PointerMoveHover1000);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(
        argc, argv,
        {{"BM_ZW_HitTest1000", "BM_QtWidgets_ChildAt1000"},
         {"BM_ZW_PointerMoveHover1000", "BM_QtWidgets_PointerMoveHover1000"}});
}
