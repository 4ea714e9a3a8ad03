// The gallery: every control family on one screen, drawn from the default skin. With a
// display it opens the window; headless (--headless, or no display) it renders the window
// and each section to PNG files and prints where they are.
#include "Gallery.h"

#include "Component/Standard/ZWImageBgView.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gallery {

std::vector<Section> allSections() { return {imageBgSection(), buttonSection(), progressSection(), viewListSection(), menuSection(), textSection(), timeLineSection(), tableSection(), scrollerSection(), lapMenuSection(), windowSection(), smallViewsSection(), cropSection(), glideListSection(), glideMenuSection(), colorSection()}; }

} // namespace gallery

namespace {

struct QuitOnClose : platform::WindowDelegate {
    void windowWillClose(platform::Window&) override { platform::Application::quit(0); }
};

} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    double exitAfter = -1; // seconds on screen before quitting by itself (for scripted runs)
    std::string skin = ZW_DEFAULT_SKIN_DIR, out = "gallery-out";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") headless = true;
        else if (a == "--skin" && i + 1 < argc) skin = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--exit-after" && i + 1 < argc) exitAfter = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--headless] [--skin DIR] [--out DIR] [--exit-after SECONDS]\n", argv[0]);
            return 2;
        }
    }
    if (std::error_code ec; !std::filesystem::is_directory(skin, ec))
        std::fprintf(stderr, "gallery: skin folder %s not found: controls show placeholders\n",
                     skin.c_str());
    platform::Application::init(argc, argv,
                                headless ? platform::DisplayMode::Headless : platform::DisplayMode::Auto);
    headless = !platform::Application::hasDisplay();

    // In a window: after each change, the window as its views draw it now, written where
    // a check of the screen can read it (replaced whole, never seen half written).
    std::weak_ptr<platform::Window> shown;
    gallery::Context ctx{skin, {}};
    if (!headless) {
        ctx.changed = [&shown, out] {
            platform::RunLoop::main().performAfterDelay(1.0, [&shown, out] {
                auto window = shown.lock();
                auto picture = window ? window->renderToImage() : nullptr;
                std::error_code ec;
                std::filesystem::create_directories(out, ec);
                auto path = std::filesystem::path(out) / "window.png";
                auto partial = std::filesystem::path(out) / "window.png.part";
                if (!picture || !picture->save(partial.string(), platform::ImageFormat::PNG))
                    return;
                std::filesystem::rename(partial, path, ec);
                if (ec) return;
                std::printf("gallery: drew %s\n", path.string().c_str());
                std::fflush(stdout);
            });
        };
    }
    auto sections = gallery::allSections();
    // The sections are stacked on one page that scrolls in the window, so the window fits a
    // 1280 × 800 screen however many sections there are.
    constexpr double kMargin = 16, kTitle = 22, kWidth = 1000, kMaxHeight = 740;
    constexpr double kPageWidth = kWidth - platform::ScrollView::kScrollerWidth;
    double height = kMargin;
    for (const auto& s : sections) height += kTitle + s.size.height + kMargin;
    const double windowHeight = std::min(height, kMaxHeight);

    auto window = std::make_shared<platform::Window>(platform::Rect{80, 20, kWidth, windowHeight});
    window->setTitle("ZWDodOzoriroz gallery");
    shown = window;
    auto root = std::make_shared<ZWImageBgView>(platform::Rect{0, 0, kWidth, windowHeight});
    root->setBgColor(platform::Color{0.93, 0.94, 0.96});
    window->setContentView(root);
    auto scroll = platform::View::create<platform::ScrollView>(root->bounds());
    scroll->setAutoresizingMask(platform::kViewWidthSizable | platform::kViewHeightSizable);
    scroll->setHasVerticalScroller(true);
    root->addSubview(scroll);
    auto page = std::make_shared<ZWImageBgView>(platform::Rect{0, 0, kPageWidth, height});
    page->setBgColor(platform::Color{0.93, 0.94, 0.96});
    scroll->setDocumentView(page);

    std::vector<std::pair<std::shared_ptr<platform::View>, std::string>> areas;
    double top = height - kMargin;
    for (const auto& s : sections) {
        page->addSubview(std::make_shared<gallery::Caption>(
            platform::Rect{kMargin, top - kTitle, kPageWidth - 2 * kMargin, kTitle}, s.title));
        top -= kTitle;
        auto area = std::make_shared<ZWImageBgView>(
            platform::Rect{kMargin, top - s.size.height, s.size.width, s.size.height});
        area->setBgColor(platform::Color{1, 1, 1});
        page->addSubview(area);
        s.build(ctx, *area);
        areas.emplace_back(area, s.fileName);
        top -= s.size.height + kMargin;
    }
    // The page grows upwards (y up): show its top first.
    scroll->scrollToBeginningOfDocument();

    if (!headless) {
        // Says how far down the page shows after each scroll, for checks of the real pointer
        // and wheel against it.
        auto scrolled = platform::NotificationCenter::defaultCenter().addObserver(
            platform::kViewBoundsDidChangeNotification, scroll->contentView(),
            [clip = scroll->contentView(), page, last = -1](const platform::Notification&) mutable {
                const double range = std::max(0.0, page->frame().height() - clip->bounds().height());
                const int down = static_cast<int>(std::lround(range - clip->bounds().y()));
                if (down == last) return;
                last = down;
                std::printf("gallery: scrolled to %d of %d\n", down, static_cast<int>(std::lround(range)));
                std::fflush(stdout);
            });
        auto quit = std::make_shared<QuitOnClose>();
        window->setDelegate(quit);
        window->makeKeyAndOrderFront();
        std::printf("Showing the gallery window (close it to quit)\n");
        std::fflush(stdout);
        if (exitAfter >= 0)
            platform::RunLoop::main().performAfterDelay(exitAfter, [] { platform::Application::quit(0); });
        return platform::Application::exec();
    }

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    auto write = [&](const std::shared_ptr<platform::Image>& img, const std::string& name) {
        std::string path = std::filesystem::absolute(std::filesystem::path(out) / name).string();
        if (!img || !img->save(path, platform::ImageFormat::PNG)) {
            std::fprintf(stderr, "gallery: could not write %s\n", path.c_str());
            return false;
        }
        std::printf("Wrote %s\n", path.c_str());
        return true;
    };
    bool ok = write(window->renderToImage(), "gallery.png");
    ok = write(page->renderToImage(true), "gallery-page.png") && ok;
    // The keyboard focus on the first control of the Tab loop, its ring drawn as after a key.
    window->makeKeyWindow();
    window->selectNextKeyView();
    window->setFocusVisible(true);
    ok = write(window->renderToImage(), "gallery-focus.png") && ok;
    for (auto& [area, name] : areas) ok = write(area->renderToImage(true), name) && ok;
    for (const auto& s : sections)
        if (s.pictures) ok = s.pictures(write) && ok;
    return ok ? 0 : 1;
}
