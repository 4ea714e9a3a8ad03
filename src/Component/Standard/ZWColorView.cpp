// The colour view: hosting the panel's content, following it while hosting, and the
// delegate call queued on the run loop.
#include "Component/Standard/ZWColorView.h"

#include "platform/ColorPanel.h"
#include "platform/ColorPickerParts.h"
#include "platform/Graphics.h"
#include "platform/RunLoop.h"

using platform::ColorPanel;
using platform::Rect;

ZWColorView::ZWColorView(Rect frame) : ZWImageBgView(frame) {
    initView();
    ColorPanel& panel = ColorPanel::shared();
    m_panelChanges = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kColorPanelColorDidChangeNotification, &panel,
        [this](const platform::Notification& n) { OnColorChange(n); });
}

ZWColorView::~ZWColorView() {
    if (isHostingPanel()) ColorPanel::shared().contentView()->removeFromSuperview();
}

void ZWColorView::initView() {
    ColorPanel& panel = ColorPanel::shared();
    if (!m_container) {
        m_container = std::make_shared<platform::View>(bounds().insetBy(2, 2));
        m_container->setAutoresizingMask(platform::kViewWidthSizable |
                                         platform::kViewHeightSizable);
        addSubview(m_container);
    }
    const platform::ViewPtr& content = panel.contentView();
    m_container->addSubview(content);
    Rect inside = m_container->bounds();
    content->setFrame({inside.x(), -10, inside.width(), inside.height()});
    content->setAutoresizingMask(platform::kViewWidthSizable | platform::kViewHeightSizable);
    panel.swatchStrip()->setHidden(true);
    panel.resizeHandle()->setHidden(true);
    // A view set up later took the content from this one; the panel's window may have
    // been showing it.
    if (panel.isVisible()) panel.orderOut();
}

bool ZWColorView::isHostingPanel() const {
    return m_container && ColorPanel::shared().contentView()->superview() == m_container.get();
}

void ZWColorView::setSelColor(std::optional<platform::Color> color) {
    if (color == m_selColor) return;
    m_selColor = color;
    setNeedsDisplay();
    if (!m_isFillC && color && isHostingPanel()) ColorPanel::shared().setColor(*color);
}

void ZWColorView::setBorderColor(std::optional<platform::Color> color) {
    if (color == m_borderColor) return;
    m_borderColor = color;
    setNeedsDisplay();
}

void ZWColorView::OnColorChange(const platform::Notification&) {
    // Only the view showing the picker follows it: a second colour view keeps its colour.
    if (!isHostingPanel()) return;
    platform::Color color = ColorPanel::shared().color();
    m_isFillC = true;
    setSelColor(color);
    m_isFillC = false;
    auto delegate = std::dynamic_pointer_cast<ZWColorViewDelegate>(imgDelegate());
    if (!delegate) return;
    // Both held weakly: the call is dropped when either has gone by the next pass.
    std::weak_ptr<platform::View> weakView = weak_from_this();
    std::weak_ptr<ZWColorViewDelegate> weakDelegate = delegate;
    platform::RunLoop::main().performAfterDelay(0, [weakView, weakDelegate, color] {
        auto view = std::static_pointer_cast<ZWColorView>(weakView.lock());
        auto d = weakDelegate.lock();
        if (view && d) d->onChangeColorPro(*view, color);
    });
}

void ZWColorView::drawRect(Rect dirty) {
    ZWImageBgView::drawRect(dirty);
    if (!m_borderColor) return;
    platform::Graphics* g = platform::Graphics::current();
    if (!g) return;
    auto path = platform::BezierPath::withRect(bounds().insetBy(2, 2));
    path.setLineWidth(2);
    g->setStrokeColor(*m_borderColor);
    g->strokePath(path);
}
