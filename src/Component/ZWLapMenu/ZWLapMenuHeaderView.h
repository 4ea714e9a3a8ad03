// The header bar of a lap menu section: a disclosure triangle, a bold title and a check
// box on a vertical gradient with a line along its top and bottom edges.
#pragma once

#include "Component/ZWLapMenu/ZWLapMenuBaseView.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Label.h"

#include <memory>
#include <string>

class ZWLapMenuHeaderView;

// What a header tells its section.
struct ZWLapMenuHeaderDelegate {
    virtual ~ZWLapMenuHeaderDelegate() = default;
    // The bar, its title or its triangle was clicked (or the triangle pressed by Space).
    virtual void headerClicked(ZWLapMenuHeaderView& header) = 0;
    // The check box was ticked (true) or unticked by the user.
    virtual void OnChangeChecked(bool checked) = 0;
};

class ZWLapMenuHeaderView : public ZWLapMenuBaseView {
public:
    static constexpr double kWidth = 222;
    static constexpr double kHeight = 25;

    // Where the three controls go in a header of the given width (header coordinates, y
    // up): the triangle at the left, the check box 20 points from the right edge, the title
    // between them ending 4 points before the check box (never narrower than nothing).
    struct ControlFrames {
        platform::Rect disclosureTriangle, nameField, checkBox;
    };
    static ControlFrames controlFrames(double width);

    // Always 222 × 25 at the origin, whatever frame says; the section sizes it.
    static std::shared_ptr<ZWLapMenuHeaderView> create(platform::Rect frame = {});
    ZWLapMenuHeaderView(Key key, platform::Rect frame);

    // Creates the triangle, the title and the check box (once).
    void setupView() override;

    // The section; not owned.
    std::shared_ptr<ZWLapMenuHeaderDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ZWLapMenuHeaderDelegate> d) { m_delegate = std::move(d); }

    // The controls (created by setupView).
    const std::shared_ptr<platform::Button>& disclosureTriangle() const { return m_triangle; }
    const std::shared_ptr<platform::Label>& nameField() const { return m_nameField; }
    const std::shared_ptr<platform::Button>& checkBox() const { return m_checkBox; }

    // The triangle's state: 1 open, 0 closed.
    int state() const;
    void setState(int state);
    // The title's text.
    std::string title() const;
    void setTitle(const std::string& title);

    // The lines along the top and bottom (and the section's frame line), and the gradient
    // from the top edge to the bottom one. Each setter redisplays.
    const platform::Color& dashColor() const { return m_dashColor; }
    void setDashColor(platform::Color c);
    const platform::Color& gradientStartColor() const { return m_gradientStart; }
    void setGradientStartColor(platform::Color c);
    const platform::Color& gradientEndColor() const { return m_gradientEnd; }
    void setGradientEndColor(platform::Color c);

    // The actions of the triangle and the check box.
    void disclosureClicked(platform::Control& sender);
    void checkBoxChange(platform::Control& sender);

    void drawRect(platform::Rect dirty) override;
    // A click on the bar or on its title (which passes clicks on) folds the section.
    void mouseUp(const platform::Event& e) override;
    // The controls follow the width: see controlFrames.
    void setFrameSize(platform::Size size) override;

private:
    void placeControls();
    void sendHeaderClicked();

    std::weak_ptr<ZWLapMenuHeaderDelegate> m_delegate;
    std::shared_ptr<platform::Button> m_triangle;
    std::shared_ptr<platform::Label> m_nameField;
    std::shared_ptr<platform::Button> m_checkBox;
    platform::Color m_dashColor{0.502, 0.502, 0.502, 1, platform::ColorSpace::CalibratedRGB};
    platform::Color m_gradientStart{0.922, 0.925, 0.976, 1, platform::ColorSpace::CalibratedRGB};
    platform::Color m_gradientEnd{0.741, 0.749, 0.831, 1, platform::ColorSpace::CalibratedRGB};
};
