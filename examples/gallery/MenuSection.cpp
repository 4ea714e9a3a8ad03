// Menus: a pop-up button, a menu list button with separators, coloured rows and a
// two-level cascade, a menu list of 60 items that scrolls, and the same item tree as a
// native pop menu on a right click.
#include "Gallery.h"

#include "Component/Standard/ZWButton.h"
#include "Component/Standard/ZWPopUpButton.h"
#include "Component/ZWMenulist/ZWMenulistButton.h"
#include "Component/ZWPopMenu/ZWMenuManage.h"
#include "platform/Graphics.h"

#include <cstdio>

namespace gallery {

namespace {

ZWTreeNodePtr item(const ZWTreeNodePtr& parent, const std::string& title, int type,
                   bool separatorBelow = false) {
    auto data = ZWMenuData::dataWithTitle(title, type);
    data->setIsNeedSepretor(separatorBelow);
    auto n = ZWTreeNode::treeNodeWithData(data);
    parent->insertChild(n, parent->numberOfChildren());
    return n;
}

// File commands, a separator, and a "Recent" folder holding a "Projects" folder.
ZWTreeNodePtr fileTree() {
    auto root = ZWTreeNode::create();
    item(root, "New", 1);
    item(root, "Open…", 1, true);
    auto recent = item(root, "Recent", 0);
    item(recent, "notes.txt", 2);
    item(recent, "photo.png", 2, true);
    auto projects = item(recent, "Projects", 0);
    for (const char* p : {"Atlas", "Beacon", "Comet"})
        item(projects, p, 3);
    item(root, "Save", 1, true);
    item(root, "Quit", 1);
    return root;
}

ZWTreeNodePtr longTree() {
    auto root = ZWTreeNode::create();
    for (int i = 1; i <= 60; ++i)
        item(root, "Row " + std::to_string(i), 1);
    return root;
}

std::string titleOf(const ZWTreeNodePtr& node) {
    auto data = node ? std::dynamic_pointer_cast<ZWMenuData>(node->nodeData()) : nullptr;
    return data && data->titleStr() ? *data->titleStr() : "";
}

// Reports a choice in the caption and on standard output (scripted runs read it).
struct Chosen : ZWMenulistDelegate, ZWMenuManageDelegate {
    std::shared_ptr<Caption> caption;
    void show(const std::string& from, const std::string& title) {
        if (caption) caption->setStringValue(from + ": " + title);
        std::printf("gallery: %s chose %s\n", from.c_str(), title.c_str());
        std::fflush(stdout);
    }
    void onMenulistSelected(ZWMenulist&, const ZWTreeNodePtr& node) override {
        show("menu list", titleOf(node));
    }
    void onSelectedItem(const ZWMenuDataPtr& data, const ZWTreeNodePtr& node) override {
        show("pop menu", titleOf(node));
    }
};

// A panel that pops the pop menu up on a right click (or the menu key's context event).
class ContextArea : public platform::View {
public:
    ContextArea(platform::Rect frame, ZWMenuManagePtr manage)
        : platform::View(frame), m_manage(std::move(manage)) {}
    void rightMouseDown(const platform::Event& e) override {
        if (const auto& menu = m_manage->mainMenu()) menu->popUpContextMenu(e, this);
    }
    // From the keyboard: Shift-F10 (or Space/Return) while the panel has the focus pops the
    // menu up at its centre.
    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const platform::Event& e) override {
        namespace kc = platform::keycode;
        const bool shiftF10 =
            e.keyCode == kc::kF10 && (e.modifierFlags & platform::kEventModifierShift);
        if (shiftF10 || e.keyCode == kc::kSpace || e.keyCode == kc::kReturn) {
            if (const auto& menu = m_manage->mainMenu())
                menu->popUpMenuAtPoint({bounds().midX(), bounds().midY()}, this);
            return;
        }
        platform::View::keyDown(e);
    }
    void drawRect(platform::Rect) override {
        auto* g = platform::Graphics::current();
        g->setFillColor(platform::Color{0.95, 0.96, 0.99});
        g->fillRect(bounds());
        g->setStrokeColor(platform::Color{0.6, 0.65, 0.75});
        auto border = platform::BezierPath::withRect(bounds().insetBy(0.5, 0.5));
        border.setLineDash({4, 3});
        g->strokePath(border);
    }

private:
    ZWMenuManagePtr m_manage;
};

std::shared_ptr<ZWMenulistButton> menuButton(const Context& ctx, platform::Rect frame,
                                             const std::string& title) {
    auto b = std::make_shared<ZWMenulistButton>(frame);
    b->setSkinName("gallery.menulist." + title);
    b->setNormalImage(ctx.image("button_normal.png"));
    b->setHoverImage(ctx.image("button_hover.png"));
    b->setHightImage(ctx.image("button_highlight.png"));
    b->setBtnColor(platform::Color{0.12, 0.14, 0.2});
    b->setBtnTextAlignment(2);
    b->setTitle(title);
    return b;
}

// What the headless pictures need of the section once it is built.
struct MenuParts {
    std::shared_ptr<ZWMenulistButton> file, rows;
    ZWMenuManagePtr manage;
    std::shared_ptr<Chosen> chosen = std::make_shared<Chosen>();
};

// The menu windows of one cascade side by side as on screen (screen offsets kept).
platform::ImagePtr cascadePicture(const std::vector<ZWMenulistWindow*>& windows) {
    platform::Rect all;
    for (size_t i = 0; i < windows.size(); ++i)
        all = i == 0 ? windows[i]->frame() : all.united(windows[i]->frame());
    auto picture = platform::Image::createWithSize(all.size);
    picture->lockFocus();
    for (auto* w : windows)
        if (auto img = w->renderToImage())
            platform::drawImage(*img, w->frame().offsetBy(-all.x(), -all.y()), {},
                                platform::CompositingOperation::SourceOver, 1);
    picture->unlockFocus();
    return picture;
}

} // namespace

Section menuSection() {
    auto parts = std::make_shared<MenuParts>();
    Section s{
        "Menus: pop-up button, menu list with a cascade, a 60-row menu list, pop menu on a right "
        "click",
        "menus.png",
        {760, 110},
        [parts](const Context& ctx, platform::View& area) {
            auto popUp = std::make_shared<ZWPopUpButton>(platform::Rect{10, 46, 130, 26});
            popUp->setSkinName("gallery.popup");
            popUp->addItemsWithTitles({"Small", "Medium", "Large", "Huge"});
            popUp->selectItemAtIndex(1);
            area.addSubview(popUp);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{10, 10, 130, 18}, "pop-up button"));

            auto chosen = parts->chosen;
            chosen->caption =
                std::make_shared<Caption>(platform::Rect{560, 80, 190, 18}, "nothing chosen");
            area.addSubview(chosen->caption);
            popUp->setAction([chosen](platform::Control& sender) {
                chosen->show("pop-up button",
                             static_cast<ZWPopUpButton&>(sender).titleOfSelectedItem());
            });

            // Coloured rows, lines between groups, a border.
            auto file = menuButton(ctx, {170, 42, 96, 32}, "File");
            auto fileList = ZWMenulist::menulistWithNode(fileTree());
            fileList->setMenulistFontColor(
                platform::Color{0.1, 0.12, 0.2}, platform::Color{0.98, 0.97, 0.93},
                platform::Color::white(), platform::Color{0.85, 0.38, 0.2},
                platform::Color{0.55, 0.5, 0.45}, platform::Color{0.8, 0.76, 0.7},
                platform::Font::systemFont(12));
            fileList->menulistAtt()->menuWidth = 160;
            fileList->setMenuNode(fileTree()); // sized for the new width
            fileList->setDelegate(chosen);
            file->setMenulist(fileList);
            area.addSubview(file);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{170, 10, 130, 18}, "menu list, cascade"));
            parts->file = file;

            auto rows = menuButton(ctx, {320, 42, 96, 32}, "60 rows");
            auto rowList = ZWMenulist::menulistWithNode(longTree());
            // The default arrows are white on white: give them and the lines a colour.
            rowList->menulistAtt()->arrowColor = platform::Color{0.35, 0.38, 0.45};
            rowList->menulistAtt()->sepreColor = platform::Color{0.8, 0.8, 0.84};
            rowList->menulistAtt()->borderColor = platform::Color{0.6, 0.62, 0.68};
            rowList->setDelegate(chosen);
            rows->setMenulist(rowList);
            area.addSubview(rows);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{320, 10, 130, 18}, "scrolling menu list"));
            parts->rows = rows;

            auto manage = std::make_shared<ZWMenuManage>();
            manage->setDelegate(chosen);
            manage->setRootNode(fileTree());
            parts->manage = manage;
            auto context = std::make_shared<ContextArea>(platform::Rect{460, 30, 90, 50}, manage);
            area.addSubview(context);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{460, 10, 100, 18}, "right-click"));
        }};
    s.pictures = [parts](const PictureWriter& write) {
        bool ok = true;
        // The file menu with "Recent" and "Projects" opened from the keyboard, as a user
        // would: Down to the row, Right into its sub-menu (whose first row lights up).
        auto press = [](platform::Window& w, uint16_t key, int times) {
            platform::Event e;
            e.type = platform::EventType::KeyDown;
            e.keyCode = key;
            for (int i = 0; i < times; ++i)
                w.sendEvent(e);
        };
        parts->file->setChecked(true);
        ZWMenulistWindow* top = parts->file->menulist()->parWindow().get();
        std::vector<ZWMenulistWindow*> cascade{top};
        for (int downs : {3, 2}) {
            ZWMenulistWindow* w = cascade.back();
            press(*w, platform::keycode::kDownArrow, downs);
            press(*w, platform::keycode::kRightArrow, 1);
            if (auto* sub = w->listView()->subMenuWin().get()) cascade.push_back(sub);
        }
        ok = write(cascadePicture(cascade), "menus-menulist.png") && ok;
        parts->file->setChecked(false);
        // The 60 rows, scrolled down by three.
        parts->rows->setChecked(true);
        ZWMenulistWindow* rows = parts->rows->menulist()->parWindow().get();
        for (int i = 0; i < 3; ++i)
            rows->listView()->downPro();
        ok = write(cascadePicture({rows}), "menus-scrolling.png") && ok;
        parts->rows->setChecked(false);
        // The pop menu as the system draws it.
        ok = write(platform::renderMenuToImage(*parts->manage->mainMenu()), "menus-popmenu.png") &&
             ok;
        return ok;
    };
    return s;
}

} // namespace gallery
