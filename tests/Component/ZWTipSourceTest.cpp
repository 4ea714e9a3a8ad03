// Tags and tips shared by the controls that post tips: btnTag filled by the first setTag,
// also through a View&, and show and hide tips that come in pairs.
#include "Component/ZWTipSource.h"
#include "Component/Standard/ZWButton.h"
#include "Component/Standard/ZWProgressBar.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Tipping : ZWTipSource<platform::View> {
    using ZWTipSource::hideTip;
    using ZWTipSource::showTip;
    using ZWTipSource::ZWTipSource;
};

TEST(ZWTipSource, TagThroughAViewFillsBtnTagOnce) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<platform::View>()> make;
        std::function<int(platform::View&)> btnTag;
        std::function<void(platform::View&, int)> setBtnTag;
    } cases[] = {
        {"button", [] { return std::make_shared<ZWButton>(); },
         [](platform::View& v) { return static_cast<ZWButton&>(v).btnTag(); },
         [](platform::View& v, int t) { static_cast<ZWButton&>(v).setBtnTag(t); }},
        {"progress bar", [] { return std::make_shared<ZWProgressBar>(); },
         [](platform::View& v) { return static_cast<ZWProgressBar&>(v).btnTag(); },
         [](platform::View& v, int t) { static_cast<ZWProgressBar&>(v).setBtnTag(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = c.make();
        platform::View& view = *control;
        EXPECT_EQ(c.btnTag(view), -1);
        view.setTag(7);
        view.setTag(9);
        EXPECT_EQ(c.btnTag(view), 7) << "the first tag only";
        EXPECT_EQ(view.tag(), 9);
        EXPECT_EQ(view.viewWithTag(9), &view);

        auto preset = c.make();
        c.setBtnTag(*preset, 4);
        preset->setTag(8);
        EXPECT_EQ(c.btnTag(*preset), 4) << "a btnTag set before is kept";
    }
}

TEST(ZWTipSource, TipsComeInPairsAndCarryTheSenderItsSuperviewAndBtnTag) {
    auto parent = std::make_shared<platform::View>(platform::Rect{0, 0, 100, 100});
    auto source = std::make_shared<Tipping>(platform::Rect{10, 10, 20, 20});
    parent->addSubview(source);
    source->setTag(5);
    std::vector<platform::Notification> seen;
    auto watch = platform::NotificationCenter::defaultCenter().addObserver(
        "", nullptr, [&](const platform::Notification& n) {
            if (n.name == kZWNotifyShowTipName || n.name == kZWNotifyHideTipName) seen.push_back(n);
        });
    EXPECT_FALSE(source->hideTip()) << "no hide without a show";
    EXPECT_TRUE(source->showTip());
    EXPECT_FALSE(source->showTip()) << "one show until its hide";
    EXPECT_TRUE(source->isTipShown());
    EXPECT_TRUE(source->hideTip());
    EXPECT_FALSE(source->hideTip());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, kZWNotifyShowTipName);
    EXPECT_EQ(seen[0].object, static_cast<platform::View*>(source.get()));
    EXPECT_EQ(seen[0].userInfo.at("btnID").toInt(), 5);
    EXPECT_EQ(seen[0].userInfo.at("SuperView").objectIdentity(), parent.get());
    EXPECT_EQ(seen[1].name, kZWNotifyHideTipName);
}

TEST(ZWTipSource, AControlLeavingItsWindowClosesItsTip) {
    platform::testing::ManualClock clock;
    struct Case {
        const char* name;
        std::shared_ptr<platform::View> control;
    } cases[] = {
        {"button", std::make_shared<ZWButton>(platform::Rect{20, 20, 60, 30})},
        {"progress bar", std::make_shared<ZWProgressBar>(platform::Rect{20, 20, 60, 30})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<platform::Window>(platform::Rect{0, 0, 200, 100}, 0);
        window->contentView()->addSubview(c.control);
        std::vector<std::string> tips;
        auto watch = platform::NotificationCenter::defaultCenter().addObserver(
            "", nullptr, [&](const platform::Notification& n) {
                if (n.name == kZWNotifyShowTipName) tips.push_back("show");
                if (n.name == kZWNotifyHideTipName) tips.push_back("hide");
            });
        platform::testing::movePointer(*window, {180, 90});
        platform::testing::movePointer(*window, {40, 30});
        c.control->removeFromSuperview();
        EXPECT_EQ(tips, (std::vector<std::string>{"show", "hide"}));
        if (auto* button = dynamic_cast<ZWButton*>(c.control.get()))
            EXPECT_FALSE(button->isOver()) << "the hover look ends too";
        clock.advance(1);
    }
}

} // namespace
