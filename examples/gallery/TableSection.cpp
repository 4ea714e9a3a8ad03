// Tables: a 10,000-row table in a scroll view, selected by click (Shift extends, Ctrl or
// Super toggles) and by the arrow keys, with the selection shown in a caption.
#include "Gallery.h"

#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <memory>
#include <string>

namespace gallery {

namespace {

// The table is its own data source and delegate, so the window keeps all of it alive.
class FilesTable : public platform::TableView,
                   public platform::TableViewDataSource,
                   public platform::TableViewDelegate {
public:
    using TableView::TableView;
    std::shared_ptr<Caption> caption;

    int64_t numberOfRowsInTableView(platform::TableView&) override { return 10000; }
    platform::Value objectValueForTableColumn(platform::TableView&, platform::TableColumn& column,
                                              int64_t row) override {
        if (column.identifier() == "name") return "Picture " + std::to_string(row + 1) + ".png";
        if (column.identifier() == "size") return std::to_string((row * 37) % 900 + 12) + " KB";
        return row % 3 ? "image" : "folder";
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

} // namespace

Section tableSection() {
    return {
        "Tables", "tables.png", {560, 200}, [](const Context&, platform::View& area) {
            auto scroll = std::make_shared<platform::ScrollView>(platform::Rect{10, 30, 360, 160});
            scroll->setHasVerticalScroller(true);
            scroll->setBorderType(platform::BorderType::LineBorder);
            auto table = std::make_shared<FilesTable>();
            for (auto [id, width] : {std::pair{"name", 150.0}, {"size", 80.0}, {"kind", 80.0}}) {
                auto column = std::make_shared<platform::TableColumn>(id);
                column->setWidth(width);
                table->addTableColumn(column);
            }
            table->setAllowsMultipleSelection(true);
            table->setDataSource(table);
            table->setDelegate(table);
            scroll->setDocumentView(table);
            area.addSubview(scroll);
            table->caption = std::make_shared<Caption>(platform::Rect{10, 6, 360, 18}, "");
            area.addSubview(table->caption);
            table->selectRowIndexes({2}, false);
        }};
}

} // namespace gallery
