// Native menus on Qt Widgets: a platform::Menu tree becomes a QMenu tree for one showing;
// the chosen item acts only after the QMenu has closed and gone.
#include "platform/qt/QtMenu.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/qt/QtImageImpl.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <cmath>
#include <memory>
#include <vector>

namespace platform {

namespace qt {

// Built top-down with an explicit stack, so a deep tree costs no native stack.
BuiltMenu buildQMenu(const Menu& menu) {
    BuiltMenu built;
    built.root = std::make_unique<QMenu>(QString::fromStdString(menu.title()));
    std::vector<std::pair<const Menu*, QMenu*>> stack{{&menu, built.root.get()}};
    while (!stack.empty()) {
        auto [model, qmenu] = stack.back();
        stack.pop_back();
        for (const MenuItemPtr& item : model->items()) {
            if (item->isSeparatorItem()) {
                qmenu->setSeparatorsCollapsible(false); // shown as the model has them
                qmenu->addSeparator();
                continue;
            }
            QString title = QString::fromStdString(item->title());
            QAction* action;
            if (const MenuPtr& sub = item->submenu()) {
                QMenu* child = qmenu->addMenu(title); // owned by qmenu
                stack.emplace_back(sub.get(), child);
                action = child->menuAction();
            } else {
                action = qmenu->addAction(title);
                // Only leaf items in a menu that shows its state column get a check mark. Any
                // state other than On is shown unchecked.
                if (model->showsStateColumn()) {
                    action->setCheckable(true);
                    action->setChecked(item->state() == CellStateValue::On);
                }
            }
            if (!item->isEnabled()) action->setEnabled(false);
            // Items are recorded menu by menu, and the stack takes the last sub-menu first: for a
            // root holding sub-menus A and B, the root's items come first, then B's, then A's.
            built.items.emplace_back(action, item);
        }
    }
    return built;
}

// Actions are matched by address, so this works only while the QMenu tree that owns them is alive.
MenuItemPtr BuiltMenu::itemFor(const QAction* action) const {
    for (const auto& [a, item] : items)
        if (a == action) return item;
    return nullptr;
}

} // namespace qt

namespace {

using qt::buildQMenu;
using qt::BuiltMenu;

// QMenu is a widget, so a plain QGuiApplication or QCoreApplication is not enough. With no
// application at all the cast of null gives null.
bool widgetsRunning() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

class QtMenuPresenter final : public MenuPresenter {
public:
    MenuItemPtr present(const MenuPopUpRequest& request) override {
        // Headless, nobody could answer the menu: it closes at once with nothing chosen.
        if (!request.menu || !widgetsRunning() || !Application::hasDisplay()) return nullptr;
        // The QMenu tree lives only as long as this local, so the chosen action must be turned
        // back into a model item before returning.
        BuiltMenu built = buildQMenu(*request.menu);
        QAction* at = nullptr;
        for (const auto& [action, item] : built.items)
            if (item.get() == request.positioningItem) at = action;
        // Request points have y growing upwards from the bottom of the primary screen, while Qt's
        // grows downwards. On a screen 1080 high with its top at 0, y = 100 becomes 980.
        QScreen* primary = QGuiApplication::primaryScreen();
        double bottom = primary ? primary->geometry().y() + primary->geometry().height() : 0;
        QPoint global(int(std::lround(request.screenPoint.x)),
                      int(std::lround(bottom - request.screenPoint.y)));
        // Blocks in a nested event loop until the menu closes, and gives null when it is
        // dismissed. With a positioning item, that item's row is placed at the point instead of
        // the menu's top left corner.
        QAction* chosen = built.root->exec(global, at);
        MenuItemPtr item = chosen ? built.itemFor(chosen) : nullptr;
        // The model is asked again here because events ran while the menu was open. A sub-menu's
        // own title never counts as a choice.
        if (item && (item->hasSubmenu() || !item->isEnabled())) item = nullptr;
        return item;
    }
};

} // namespace

std::shared_ptr<MenuPresenter> makeDefaultMenuPresenter() {
    return std::make_shared<QtMenuPresenter>();
}

std::shared_ptr<Image> renderMenuToImage(const Menu& menu) {
    if (!widgetsRunning()) return nullptr;
    BuiltMenu built = buildQMenu(menu);
    // A menu that was never shown has neither its style nor its final size yet, so both are
    // settled before grabbing.
    built.root->ensurePolished();
    built.root->adjustSize();
    QPixmap pixmap = built.root->grab();
    // The pixmap is measured in device pixels and the image size in logical units: 400 pixels at a
    // ratio of 2 give a width of 200.
    return qt::imageFromQImage(pixmap.toImage(),
                               Size{double(pixmap.width()) / pixmap.devicePixelRatio(),
                                    double(pixmap.height()) / pixmap.devicePixelRatio()});
}

} // namespace platform
