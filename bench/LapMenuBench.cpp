// Folding one section of a 200-section lap menu in a 300 × 800 window, arranged and drawn,
// beside 200 header and body widgets in a QVBoxLayout that hides one body, activates the
// layout and renders the window. Both sides show the same: a gradient header with its two
// lines, a triangle, a bold title and a check box over a filled body. Most of either side's
// time is drawing (the titles' text, the header lines and the check boxes).
#include "BenchRatios.h"

#include "Component/ZWLapMenu/ZWLapMenuController.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the same panel of sections twice, once from the framework's lap menu and once from Qt
// widgets, and times one section being toggled. Both benchmarks build their panel before the loop
// and then alternate: one pass folds the fourth section, the next unfolds it, so the result
// averages the two directions. Within a pass the order matters: toggle, then settle the panel's
// height and place, then draw, because drawing uses the positions just set.
constexpr int kSections = 200, kWidth = 300, kHeight = 800, kBody = 60, kFolded = 3;
const platform::Color kBodyColour(0.95, 0.95, 0.97);

struct Body : platform::View {
    using View::View;
    void drawRect(platform::Rect) override {
        platform::setColor(kBodyColour);
        platform::rectFill(bounds());
    }
    // Holds because drawRect fills the whole bounds; a version that left gaps would have to return
    // false.
    bool isOpaque() const override { return true; }
};

struct ZWScene {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
    std::shared_ptr<ZWLapMenuController> stack =
        ZWLapMenuController::create(platform::Rect{0, 0, kWidth, kHeight});
    std::vector<std::shared_ptr<ZWLapMenuView>> sections;

    ZWScene() {
        window->contentView()->addSubview(stack);
        for (int i = 0; i < kSections; ++i) {
            auto s = ZWLapMenuView::create(platform::Rect{0, 0, kWidth, 0});
            s->setName("Section " + std::to_string(i + 1));
            s->setBody(platform::View::create<Body>(platform::Rect{0, 0, kWidth, kBody}));
            stack->addInspectorView(s, i, true);
            sections.push_back(s);
        }
        // The stack is taller than the window: keep its top at the window's top.
        stack->setFrameOrigin({0, kHeight - stack->frame().height()});
        window->display();
    }
};

void BM_ZW_FoldOneOf200(benchmark::State& state) {
    ZWScene scene;
    auto& section = *scene.sections[kFolded];
    for (auto _ : zwbench::counted(state)) {
        section.setExpanded(!section.expanded());
        // Folding changes the stack's height, and the origin is its bottom edge, so the origin is
        // worked out again on each pass. A stack 1000 high gets y = 800 - 1000 = -200, which puts
        // its top back at 800.
        scene.stack->setFrameOrigin({0, kHeight - scene.stack->frame().height()});
        scene.window->display();
        benchmark::DoNotOptimize(scene.window->backingImage().get());
    }
}
BENCHMARK(BM_ZW_FoldOneOf200)->Unit(benchmark::kMicrosecond);

// ---- The peer: header and body widgets in a vertical box layout --------------------------

class Header : public QWidget {
public:
    explicit Header(QString title) : m_title(std::move(title)) {
        setFixedHeight(25);
        QFont f("DejaVu Sans");
        f.setPixelSize(12);
        f.setBold(true);
        m_font = f;
    }
    // Read only by paintEvent to pick the triangle. Setting it schedules no repaint, so the caller
    // has to draw the header afterwards, as the benchmark does with render.
    bool open = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor::fromRgbF(0.922, 0.925, 0.976));
        g.setColorAt(1, QColor::fromRgbF(0.741, 0.749, 0.831));
        p.fillRect(rect(), g);
        p.setPen(QColor::fromRgbF(0.502, 0.502, 0.502));
        p.drawLine(0, 0, width(), 0);
        // Rows run from 0 to height() - 1, so in a header 25 high this is row 24; a line at
        // height() would fall outside the widget.
        p.drawLine(0, height() - 1, width(), height() - 1);
        // Turned on only after the fill and the two horizontal lines, which need no smoothing; the
        // slanted triangle and rounded box do.
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tri;
        // With y pointing down, the open triangle has its tip at the bottom (11.5, 16) and the
        // closed one has it at the right (15, 12.5).
        if (open) {
            tri.moveTo(7, 9);
            tri.lineTo(16, 9);
            tri.lineTo(11.5, 16);
        } else {
            tri.moveTo(8, 8);
            tri.lineTo(8, 17);
            tri.lineTo(15, 12.5);
        }
        tri.closeSubpath();
        p.fillPath(tri, QColor::fromRgbF(0.25, 0.25, 0.25));
        p.setBrush(Qt::white);
        p.setPen(QColor::fromRgbF(0.45, 0.45, 0.45));
        // The half-pixel offsets centre the one-pixel outline on whole pixels. At width 300 the
        // box spans x 282.5 to 293.5.
        p.drawRoundedRect(QRectF(width() - 17.5, 5.5, 11, 11), 2, 2);
        p.setFont(m_font);
        p.setPen(QColor::fromRgbF(0.22, 0.224, 0.231));
        // At width 300 the title gets 300 - 44 = 256 pixels, from x 20 to 276, and so ends before
        // the check box at 282.5. Longer titles are cut with an ellipsis at that same width.
        p.drawText(QRectF(20, 4, width() - 44, 15), Qt::AlignLeft | Qt::AlignTop,
                   p.fontMetrics().elidedText(m_title, Qt::ElideRight, width() - 44));
    }

private:
    QString m_title;
    QFont m_font;
};

class BodyWidget : public QWidget {
public:
    BodyWidget() { setFixedHeight(kBody); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgbF(0.95, 0.95, 0.97));
    }
};

void BM_Qt_HideOneOf200(benchmark::State& state) {
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    std::vector<BodyWidget*> bodies;
    std::vector<Header*> headers;
    for (int i = 0; i < kSections; ++i) {
        auto* h = new Header(QString("Section %1").arg(i + 1));
        auto* b = new BodyWidget;
        layout->addWidget(h);
        layout->addWidget(b);
        headers.push_back(h);
        bodies.push_back(b);
    }
    // Done before window.show(), because a child given to a parent that is already visible stays
    // hidden until shown itself. The window then owns the column, and through it all headers and
    // bodies.
    column->setParent(&window);
    window.resize(kWidth, kHeight);
    column->resize(kWidth, column->sizeHint().height());
    window.show();
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    window.render(&target);
    for (auto _ : zwbench::counted(state)) {
        BodyWidget* b = bodies[kFolded];
        // isVisible is true only while the ancestors are shown too, so this toggle relies on the
        // window.show() above; without it every pass would read false and nothing would ever be
        // hidden.
        bool hide = b->isVisible();
        b->setVisible(!hide);
        headers[kFolded]->open = !hide;
        // setVisible only posts a layout request, and no event loop runs here to deliver it, so
        // the layout is redone by hand before the size hint is read.
        layout->activate();
        // No layout manages the column itself, so its height is set here. With all open it is 200
        // * (25 + 60) = 17000, and 16940 with one body hidden.
        column->resize(kWidth, column->sizeHint().height());
        window.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_Qt_HideOneOf200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Comes first because Qt widgets cannot be created before the application object exists.
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv, {{"BM_ZW_FoldOneOf200", "BM_Qt_HideOneOf200"}});
}
