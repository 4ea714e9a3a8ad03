// Tables: a 10,000-row skinned table in a scroll view with its own selection colour,
// selected by click (Shift extends, Ctrl or Super toggles) and by the arrow keys, with the
// selection and the rows shown after each wheel scroll in a caption, its skinned header in
// the scroll view's header clip; beside it a text pane
// and its line numbers, two scroll views that follow each other vertically, and an
// overview that follows the text in proportion; at the right an outline of folders whose
// triangles (or → and ←) open and close them.
#include "Gallery.h"

#include "Component/Standard/ZWImageAndTextCell.h"
#include "Component/Standard/ZWOutlineView.h"
#include "Component/Standard/ZWScrollView.h"
#include "Component/Standard/ZWTableHeaderCell.h"
#include "Component/Standard/ZWTableView.h"
#include "platform/Graphics.h"
#include "platform/ScrollView.h"
#include "platform/TableHeaderView.h"

#include <algorithm>
#include <memory>
#include <string>

namespace gallery {

namespace {

// The table is its own data source and delegate, so the window keeps all of it alive.
class FilesTable : public ZWTableView,
                   public platform::TableViewDataSource,
                   public ZWTableViewDelegate {
public:
    using ZWTableView::ZWTableView;
    std::shared_ptr<Caption> caption, wheelCaption;

    int64_t numberOfRowsInTableView(platform::TableView&) override { return 10000; }
    platform::Value objectValueForTableColumn(platform::TableView&, platform::TableColumn& column,
                                              int64_t row) override {
        if (column.identifier() == "name") return "Picture " + std::to_string(row + 1) + ".png";
        if (column.identifier() == "modified")
            return "2026-" + std::to_string(row % 12 + 1) + "-" + std::to_string(row % 28 + 1);
        if (column.identifier() == "size") return std::to_string((row * 37) % 900 + 12) + " KB";
        return row % 3 ? "image" : "folder";
    }
    void scrollWheelEvent(ZWTableView& table, const platform::Event&) override {
        // Told before the table scrolls: the rows it is leaving.
        if (wheelCaption)
            wheelCaption->setStringValue("wheel over rows " +
                                         std::to_string(table.firstVisibleRow() + 1) + "–" +
                                         std::to_string(table.lastVisibleRow() + 1));
    }
    void tableViewSelectionDidChange(platform::TableView& table) override {
        if (!caption) return;
        const auto n = table.numberOfSelectedRows();
        caption->setStringValue(n == 0 ? "no row selected"
                                : n == 1
                                    ? "row " + std::to_string(table.selectedRow() + 1) + " selected"
                                    : std::to_string(n) + " rows selected");
    }
};

// A header background (a light vertical shade) and a one-point separator, drawn.
platform::ImagePtr headerImage(bool separator) {
    auto img = platform::Image::create(separator ? 1 : 16, 20);
    img->lockFocus();
    for (int y = 0; y < 20; ++y) {
        const double shade = separator ? 0.45 : 0.97 - y * 0.006;
        platform::setColor(platform::Color{shade, shade, separator ? 0.55 : shade + 0.02});
        platform::rectFill({0, double(y), separator ? 1.0 : 16.0, 1});
    }
    img->unlockFocus();
    return img;
}

// A small page with a folded corner, drawn rather than loaded.
platform::ImagePtr fileIcon() {
    auto img = platform::Image::create(12, 14);
    img->lockFocus();
    platform::BezierPath page;
    page.moveTo({1, 0});
    page.lineTo({11, 0});
    page.lineTo({11, 10});
    page.lineTo({7, 14});
    page.lineTo({1, 14});
    page.closePath();
    platform::setColor(platform::Color{0.35, 0.5, 0.8});
    page.fill();
    img->unlockFocus();
    return img;
}

// Numbered lines at a 14-point pitch, drawn from the top; only those in the dirty rect.
class LinesDoc : public platform::View {
public:
    LinesDoc(platform::Rect frame, bool numbersOnly, double scale)
        : View(frame), m_numbersOnly(numbersOnly), m_scale(scale) {}
    bool isFlipped() const override { return true; }
    void drawRect(platform::Rect dirty) override {
        platform::setColor(platform::Color::white());
        platform::rectFill(dirty);
        const double pitch = 14 * m_scale;
        const platform::TextAttributes attrs{platform::Font::systemFont(11 * m_scale),
                                             platform::Color{0.2, 0.2, 0.3}};
        const int first = std::max(0, int(dirty.minY() / pitch));
        for (int i = first; i < kLines && i * pitch < dirty.maxY(); ++i) {
            const std::string n = std::to_string(i + 1);
            platform::drawText(m_numbersOnly ? n : "Line " + n + " of the notes", {2, i * pitch},
                               attrs);
        }
    }
    static constexpr int kLines = 200;

private:
    bool m_numbersOnly;
    double m_scale;
};

std::shared_ptr<ZWScrollView> linesPane(platform::Rect frame, bool numbers, double scale) {
    auto pane = std::make_shared<ZWScrollView>(frame);
    pane->setDocumentView(std::make_shared<LinesDoc>(
        platform::Rect{0, 0, frame.width(), LinesDoc::kLines * 14 * scale}, numbers, scale));
    return pane;
}

// A folder tree in a skinned outline; the outline keeps its tree and data source alive.
class FolderOutline : public ZWOutlineView {
public:
    using ZWOutlineView::ZWOutlineView;
    std::shared_ptr<ZWTreeNodeOutlineSource> source;
};

struct Name : ZWObject {
    explicit Name(std::string n) : text(std::move(n)) {}
    std::string text;
};

std::shared_ptr<FolderOutline> folderOutline(platform::Rect frame) {
    auto outline = std::make_shared<FolderOutline>(frame);
    auto root = ZWTreeNode::create();
    auto add = [](const ZWTreeNodePtr& parent, std::string name) {
        return ZWTreeNode::create(std::make_shared<Name>(std::move(name)), parent);
    };
    auto pictures = add(root, "Pictures");
    for (int i = 1; i <= 6; ++i)
        add(pictures, "Picture " + std::to_string(i) + ".png");
    auto music = add(root, "Music");
    for (const char* album : {"Night drive", "Harbour", "Snow"}) {
        auto a = add(music, album);
        for (int i = 1; i <= 4; ++i)
            add(a, "Track " + std::to_string(i));
    }
    auto documents = add(root, "Documents");
    add(add(documents, "Letters"), "To the bank.txt");
    add(documents, "Notes.txt");
    outline->source = std::make_shared<ZWTreeNodeOutlineSource>(
        root, [](platform::TableColumn&, const ZWTreeNode& node) {
            return platform::Value(std::static_pointer_cast<Name>(node.nodeData())->text);
        });
    auto column = std::make_shared<platform::TableColumn>("name");
    column->setWidth(frame.width() - 6);
    auto cell = std::make_unique<ZWImageAndTextCell>();
    cell->setImage(fileIcon());
    cell->setAlignment(platform::TextAlignment::Left);
    column->setDataCell(std::move(cell));
    outline->addTableColumn(column);
    outline->setOutlineDataSource(outline->source);
    outline->setSelectedBgColor(platform::Color{0.55, 0.75, 0.95});
    outline->expandItem(pictures);
    outline->expandItem(music->firstChild());
    outline->selectRowIndexes({outline->rowForItem(pictures->childAtIndex(2))}, false);
    return outline;
}

} // namespace

Section tableSection() {
    return {
        "Tables", "tables.png", {770, 200}, [](const Context&, platform::View& area) {
            auto scroll = std::make_shared<ZWScrollView>(platform::Rect{10, 30, 360, 160});
            scroll->setHasVerticalScroller(true);
            scroll->setHasHorizontalScroller(true);
            scroll->setBorderType(platform::BorderType::LineBorder);
            auto table = std::make_shared<FilesTable>();
            for (auto [id, width] :
                 {std::pair{"name", 150.0}, {"size", 80.0}, {"kind", 80.0}, {"modified", 110.0}}) {
                auto column = std::make_shared<platform::TableColumn>(id);
                column->setWidth(width);
                auto head = std::make_unique<ZWTableHeaderCell>(id);
                head->setBgImage(headerImage(false));
                head->setSepImage(headerImage(true));
                head->setTextFont(platform::Font::systemFont(11));
                head->setIsLast(std::string(id) == "modified");
                column->setHeaderCell(std::move(head));
                table->addTableColumn(column);
            }
            // Names with an icon before them, left-aligned.
            auto nameCell = std::make_unique<ZWImageAndTextCell>();
            nameCell->setImage(fileIcon());
            nameCell->setAlignment(platform::TextAlignment::Left);
            table->tableColumns()[0]->setDataCell(std::move(nameCell));
            table->setAllowsMultipleSelection(true);
            table->setDataSource(table);
            table->setDelegate(table);
            scroll->setDocumentView(table);
            area.addSubview(scroll);
            // The header sits in the scroll view's own clip above the table and follows it
            // sideways.
            auto header =
                std::make_shared<platform::TableHeaderView>(platform::Rect{0, 0, 343, 20});
            scroll->setHeaderView(header);
            header->setTableView(table);
            table->caption = std::make_shared<Caption>(platform::Rect{10, 6, 160, 18}, "");
            area.addSubview(table->caption);
            table->wheelCaption = std::make_shared<Caption>(platform::Rect{180, 6, 190, 18}, "");
            area.addSubview(table->wheelCaption);
            table->setSelectedRowColor(platform::Color{0.96, 0.62, 0.22});
            table->setIsListenScroll(true);
            table->selectRowIndexes({2}, false);

            // Line numbers and text follow each other point for point (either may be
            // scrolled: each moves the other once); the overview follows in proportion.
            auto numbers = linesPane({380, 30, 28, 160}, true, 1);
            auto text = linesPane({410, 30, 110, 160}, false, 1);
            text->setHasVerticalScroller(true);
            auto overview = linesPane({524, 30, 30, 160}, false, 0.25);
            overview->setBackgroundColor(platform::Color{0.95, 0.95, 0.97});
            numbers->setVerSynchronizedScrollView(text);
            text->setVerSynchronizedScrollView(numbers);
            overview->setIsUseRatio(true);
            overview->setVerSynchronizedScrollView(text);
            for (auto& pane : {numbers, text, overview})
                area.addSubview(pane);
            text->contentView()->scrollToPoint({0, 14 * 40});

            // The folder outline: Pictures and the first album open.
            auto outlinePane = std::make_shared<ZWScrollView>(platform::Rect{566, 10, 196, 180});
            outlinePane->setHasVerticalScroller(true);
            outlinePane->setBorderType(platform::BorderType::LineBorder);
            outlinePane->setDocumentView(folderOutline({0, 0, 180, 180}));
            area.addSubview(outlinePane);
            // The panes keep one another only weakly: the area holds them.
        }};
}

} // namespace gallery
