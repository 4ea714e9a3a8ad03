// Tables: a 10,000-row skinned table in a scroll view with its own selection colour,
// selected by click (Shift extends, Ctrl or Super toggles) and by the arrow keys, with the
// selection and the rows shown after each wheel scroll in a caption.
#include "Gallery.h"

#include "Component/Standard/ZWTableView.h"
#include "platform/ScrollView.h"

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
            table->caption = std::make_shared<Caption>(platform::Rect{10, 6, 160, 18}, "");
            area.addSubview(table->caption);
            table->wheelCaption = std::make_shared<Caption>(platform::Rect{180, 6, 190, 18}, "");
            area.addSubview(table->wheelCaption);
            table->setSelectedRowColor(platform::Color{0.96, 0.62, 0.22});
            table->setIsListenScroll(true);
            table->selectRowIndexes({2}, false);
        }};
}

} // namespace gallery
