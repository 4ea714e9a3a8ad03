// A 10,000-row, three-column icon-and-text table at 800×600 scrolled one row at a time
// (500 steps, each repainted), beside a QTableView over a QStandardItemModel with the same
// content, one icon shared by all rows and uniform row heights.
#include "BenchRatios.h"

#include "Component/Standard/ZWImageAndTextCell.h"
#include "Component/Standard/ZWScrollView.h"
#include "Component/Standard/ZWTableView.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Window.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <memory>
#include <string>

namespace {

// The 500 steps stay well inside the content: at 19 pixels a row the Qt side ends at 9,500 of
// 190,000 pixels, so its scrolling is not cut short by the end of the table.
constexpr int kRows = 10000, kSteps = 500;
constexpr int kWidth = 800, kHeight = 600;

// Both scenes take their strings from here, which keeps the content equal: column 1, row 7 gives
// "Size 7", and a column other than 0 or 1 gives "Kind ".
std::string text(int column, int64_t row) {
    return (column == 0 ? "Picture " : column == 1 ? "Size " : "Kind ") + std::to_string(row);
}

// Strings are built on each request, whereas the Qt model stores its own beforehand. The
// identifier has to be a decimal column index, as the scene's constructor sets it, because
// std::stoi throws on anything else.
struct Source : platform::TableViewDataSource {
    int64_t numberOfRowsInTableView(platform::TableView&) override { return kRows; }
    platform::Value objectValueForTableColumn(platform::TableView&, platform::TableColumn& c,
                                              int64_t row) override {
        return text(std::stoi(c.identifier()), row);
    }
};

struct ZWScene {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
    std::shared_ptr<ZWScrollView> scroll =
        std::make_shared<ZWScrollView>(platform::Rect{0, 0, kWidth, kHeight});
    std::shared_ptr<ZWTableView> table = std::make_shared<ZWTableView>();
    std::shared_ptr<Source> source = std::make_shared<Source>();
    ZWScene() {
        auto icon = platform::Image::create(16, 16);
        for (int c = 0; c < 3; ++c) {
            auto column = std::make_shared<platform::TableColumn>(std::to_string(c));
            // 800 / 3.0 - 3 is about 263.67, so three columns take 791 of the 800 pixels.
            column->setWidth(kWidth / 3.0 - 3);
            auto cell = std::make_unique<ZWImageAndTextCell>();
            cell->setImage(icon);
            column->setDataCell(std::move(cell));
            table->addTableColumn(column);
        }
        table->setDataSource(source);
        scroll->setHasVerticalScroller(true);
        scroll->setDocumentView(table);
        window->contentView()->addSubview(scroll);
        // The first full paint happens here, before a benchmark starts its loop.
        window->display();
    }
};

void BM_ZW_TableScrollSteps(benchmark::State& state) {
    ZWScene scene;
    const double pitch = scene.table->rowPitch();
    for (auto _ : zwbench::counted(state)) {
        for (int i = 1; i <= kSteps; ++i) {
            // The target is computed from i instead of added up, so step i lands exactly i rows
            // down; drawing inside the loop gives each step its own repaint.
            scene.scroll->contentView()->scrollToPoint({0, pitch * i});
            scene.window->displayIfNeeded();
        }
        // Going back to the top, with its repaint, is kept off the clock. Without it the next
        // iteration's first step would be a jump back from row 500 instead of a one-row move.
        zwbench::pause(state);
        scene.scroll->contentView()->scrollToPoint({0, 0});
        scene.window->displayIfNeeded();
        zwbench::resume(state);
    }
}
BENCHMARK(BM_ZW_TableScrollSteps)->Unit(benchmark::kMillisecond);

struct QtScene {
    // Declared before the view, so the model is destroyed after the view that points to it.
    QStandardItemModel model{kRows, 3};
    QTableView view;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    QtScene() {
        QPixmap pixmap(16, 16);
        // A new QPixmap has undefined content until it is filled.
        pixmap.fill(Qt::transparent);
        const QIcon icon(pixmap);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < 3; ++c) {
                auto* item = new QStandardItem(icon, QString::fromStdString(text(c, r)));
                // The model takes ownership of the item, so nothing here deletes it.
                model.setItem(r, c, item);
            }
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.horizontalHeader()->hide();
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // This height and the 19 * i in the scroll loop must change together, or a step is no
        // longer one row.
        view.verticalHeader()->setDefaultSectionSize(19);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setShowGrid(false);
        view.resize(kWidth, kHeight);
        for (int c = 0; c < 3; ++c)
            view.setColumnWidth(c, kWidth / 3 - 6);
        // Per-pixel mode makes the bar's value a pixel offset; in per-item mode 19 * i would skip
        // 19 rows a step.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.render(&target);
    }
};

void BM_Qt_TableScrollSteps(benchmark::State& state) {
    QtScene scene;
    QScrollBar* bar = scene.view.verticalScrollBar();
    for (auto _ : zwbench::counted(state)) {
        for (int i = 1; i <= kSteps; ++i) {
            // render() paints the whole view each time, not just the strip that scrolling
            // uncovered.
            bar->setValue(19 * i);
            scene.view.render(&scene.target);
        }
        zwbench::pause(state);
        bar->setValue(0);
        zwbench::resume(state);
    }
}
BENCHMARK(BM_Qt_TableScrollSteps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    // The strings must equal the function names given to BENCHMARK, since those are the names the
    // results carry.
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_TableScrollSteps", "BM_Qt_TableScrollSteps"}});
}
