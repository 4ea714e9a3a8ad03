// The lap menu section's header: its controls, their layout by width, and its drawing.
#include "Component/ZWLapMenu/ZWLapMenuHeaderView.h"

#include "platform/Graphics.h"

#include <algorithm>

using platform::Rect;

// Places, wires and draws the header's three controls. The triangle's action and a mouse release
// on the bar meet in sendHeaderClicked, and the check box goes through checkBoxChange; both only
// tell the delegate, and the fold state comes back through setState. The controls exist only once
// setupView has run, so the methods that use them test for null. Positions come from the width
// alone: at 222 the check box starts at 202 and the title runs from 20 to 198, 178 points wide.
ZWLapMenuHeaderView::ControlFrames ZWLapMenuHeaderView::controlFrames(double width) {
    ControlFrames f;
    f.disclosureTriangle = {5, 6, 13, 13};
    f.checkBox = {width - 20, 6, 16, 16};
    double titleRight = f.checkBox.x() - 4;
    f.nameField = {20, 6, std::max(0.0, titleRight - 20), 15};
    return f;
}

std::shared_ptr<ZWLapMenuHeaderView> ZWLapMenuHeaderView::create(Rect frame) {
    return make<ZWLapMenuHeaderView>(frame);
}

ZWLapMenuHeaderView::ZWLapMenuHeaderView(Key key, Rect)
    : ZWLapMenuBaseView(key, Rect{0, 0, kWidth, kHeight}) {}

void ZWLapMenuHeaderView::setupView() {
    // The three controls are made together, so the triangle alone tells whether they exist; a
    // second call must not add another set.
    if (m_triangle) return;
    ControlFrames f = controlFrames(bounds().width());
    // The header owns the buttons and the buttons own their actions, so a strong pointer captured
    // there would keep the header alive forever. shared_from_this also means this cannot run from
    // the constructor.
    std::weak_ptr<ZWLapMenuHeaderView> weak =
        std::static_pointer_cast<ZWLapMenuHeaderView>(shared_from_this());

    m_triangle = std::make_shared<platform::Button>(f.disclosureTriangle,
                                                    platform::ButtonType::PushOnPushOff);
    m_triangle->buttonCell().setBezelStyle(platform::BezelStyle::Disclosure);
    m_triangle->setAction([weak](platform::Control& sender) {
        if (auto h = weak.lock()) h->disclosureClicked(sender);
    });

    m_nameField = std::make_shared<platform::Label>(f.nameField);
    m_nameField->setFont(platform::Font::boldSystemFont(12));
    m_nameField->setTextColor(
        platform::Color{0.22, 0.224, 0.231, 1, platform::ColorSpace::CalibratedRGB});
    m_nameField->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    m_nameField->setAutoresizingMask(platform::kViewWidthSizable);

    m_checkBox = std::make_shared<platform::Button>(f.checkBox, platform::ButtonType::Switch);
    m_checkBox->buttonCell().setBezelStyle(platform::BezelStyle::Disclosure);
    m_checkBox->setAutoresizingMask(platform::kViewMinXMargin);
    m_checkBox->setAction([weak](platform::Control& sender) {
        if (auto h = weak.lock()) h->checkBoxChange(sender);
    });

    addSubview(m_triangle);
    addSubview(m_nameField);
    addSubview(m_checkBox);
}

int ZWLapMenuHeaderView::state() const {
    return m_triangle && m_triangle->state() == platform::CellStateValue::On ? 1 : 0;
}

// Changes the triangle without telling the delegate, so the section can call it while it folds or
// opens without starting another turn.
void ZWLapMenuHeaderView::setState(int state) {
    if (m_triangle)
        m_triangle->setState(state ? platform::CellStateValue::On : platform::CellStateValue::Off);
}

std::string ZWLapMenuHeaderView::title() const {
    return m_nameField ? m_nameField->stringValue() : std::string();
}

void ZWLapMenuHeaderView::setTitle(const std::string& title) {
    if (m_nameField) m_nameField->setStringValue(title);
}

void ZWLapMenuHeaderView::setDashColor(platform::Color c) {
    m_dashColor = c;
    setNeedsDisplay(true);
}

void ZWLapMenuHeaderView::setGradientStartColor(platform::Color c) {
    m_gradientStart = c;
    setNeedsDisplay(true);
}

void ZWLapMenuHeaderView::setGradientEndColor(platform::Color c) {
    m_gradientEnd = c;
    setNeedsDisplay(true);
}

// The triangle's own state is not passed on: the section decides from its expanded flag and then
// sets the triangle to match.
void ZWLapMenuHeaderView::disclosureClicked(platform::Control&) {
    sendHeaderClicked();
}

void ZWLapMenuHeaderView::sendHeaderClicked() {
    // The section may drop the header's last owner.
    auto keep = shared_from_this();
    if (auto d = delegate()) d->headerClicked(*this);
}

void ZWLapMenuHeaderView::checkBoxChange(platform::Control& sender) {
    // The cast holds because this action is set on the check box alone, which is a Button; a
    // sender of another kind would be undefined behaviour.
    bool on = static_cast<platform::Button&>(sender).state() == platform::CellStateValue::On;
    // The delegate may release the header during the call, as with a header click.
    auto keep = shared_from_this();
    if (auto d = delegate()) d->OnChangeChecked(on);
}

void ZWLapMenuHeaderView::drawRect(Rect) {
    Rect b = bounds();
    // Unflipped: −90 degrees runs from the top edge down to the bottom one.
    platform::Gradient(m_gradientStart, m_gradientEnd).drawInRect(b, -90);
    // The side lines fall just outside the bounds: only the top and bottom lines show.
    auto line = platform::BezierPath::withRect({b.x() - 1, b.y(), b.width() + 2, b.height()});
    // A stroke is centred on its path: the side lines cover 0.5 to 1.5 points outside the bounds,
    // while the top and bottom ones have half their width inside.
    line.setLineWidth(1);
    if (auto* g = platform::Graphics::current()) {
        g->setStrokeColor(m_dashColor);
        g->strokePath(line);
    }
}

void ZWLapMenuHeaderView::mouseUp(const platform::Event&) {
    // Taken here: the release goes no further up the responder chain.
    sendHeaderClicked();
}

void ZWLapMenuHeaderView::setFrameSize(platform::Size size) {
    // The base class goes first, since placeControls reads the new width from the bounds.
    ZWLapMenuBaseView::setFrameSize(size);
    placeControls();
}

void ZWLapMenuHeaderView::placeControls() {
    // A resize may come before setupView, which then places the controls from the bounds of that
    // moment.
    if (!m_triangle) return;
    ControlFrames f = controlFrames(bounds().width());
    m_triangle->setFrame(f.disclosureTriangle);
    m_nameField->setFrame(f.nameField);
    m_checkBox->setFrame(f.checkBox);
}
