// A skinnable view painting a background colour and a background image (stretched, or
// fitted with its proportions kept and centred), reporting double clicks and drags to a
// delegate that may move it about.
#pragma once

#include "Component/Standard/ZWView.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/ShrunkImage.h"

#include <functional>
#include <memory>
#include <optional>

class ZWImageBgView;

// Optional messages of an image background view. A default body means "does not answer".
struct ZWImageBgViewDelegate {
    virtual ~ZWImageBgViewDelegate() = default;
    // Asked on every drag step while the view is being dragged: newOrigin is the proposed
    // frame origin (superview coordinates). Move the view (or not) and answer true when the
    // step is accepted; a refused step is measured again from the older point next time.
    virtual std::optional<bool> onChangeOrigin(ZWImageBgView& view, platform::Point newOrigin) {
        return std::nullopt;
    }
};

class ZWImageBgView : public ZWView {
public:
    using Action = std::function<void(ZWImageBgView&)>;

    // Where the image goes and how many image pixels a view point holds.
    struct Placement {
        platform::Rect imageRect; // view coordinates
        float imageRate = 1;      // image pixels per view point
    };
    // The placement rule: stretched over the bounds when fullShow, else fitted (scaled up
    // or down, proportions kept) and centred, computed in single precision. A zero-sized
    // image or bounds (or non-finite sizes) in fit mode gives the stretched placement.
    static Placement imagePlacement(platform::Size imagePixels, platform::Size boundsSize,
                                    bool fullShow);

    // frame: superview coordinates. fullShow starts true, the tag at 0.
    explicit ZWImageBgView(platform::Rect frame = {});

    // The background image; setting a different image recomputes the placement and asks
    // for redisplay, setting the image already held does nothing.
    const platform::ImagePtr& bgImage() const { return m_bgImage; }
    virtual void setBgImage(platform::ImagePtr image);
    // The colour filling the bounds beneath the image (a copy fill, alpha included).
    const std::optional<platform::Color>& bgColor() const { return m_bgColor; }
    virtual void setBgColor(std::optional<platform::Color> color);

    // Sent on a double click (second mouse down) and on every mouse-dragged event, with the
    // view, to the delegate's side: only while an imgDelegate is set.
    const Action& doubleAction() const { return m_doubleAction; }
    void setDoubleAction(Action a) { m_doubleAction = std::move(a); }
    const Action& singleAction() const { return m_singleAction; }
    void setSingleAction(Action a) { m_singleAction = std::move(a); }
    // Not owned: held weakly, gone when its owner releases it.
    std::shared_ptr<ZWImageBgViewDelegate> imgDelegate() const { return m_imgDelegate.lock(); }
    void setImgDelegate(std::weak_ptr<ZWImageBgViewDelegate> d) { m_imgDelegate = std::move(d); }

    // Plain stores: none of these recompute the placement or redisplay; call getImageRect.
    bool fullShow() const { return m_fullShow; }
    void setFullShow(bool f) { m_fullShow = f; }
    // View coordinates. getImageRect stores through setImageRect, so a subclass that
    // overrides it follows every new placement.
    platform::Rect imageRect() const { return m_imageRect; }
    virtual void setImageRect(platform::Rect r) { m_imageRect = r; }
    float imageRate() const { return m_imageRate; }
    void setImageRate(float r) { m_imageRate = r; }
    bool isUseFliped() const { return m_isUseFliped; }
    void setIsUseFliped(bool f) { m_isUseFliped = f; }
    bool isCanDrag() const { return m_isCanDrag; }
    void setIsCanDrag(bool f) { m_isCanDrag = f; }
    // Kept for the host; drawing does not use it.
    bool isHaveImageShadow() const { return m_isHaveImageShadow; }
    void setIsHaveImageShadow(bool f) { m_isHaveImageShadow = f; }
    // The image's pixel size at the last placement.
    platform::Size imageSize() const { return m_imageSize; }
    // Whether a drag of the view is under way.
    bool isStartDrag() const { return m_isStartDrag; }

    // Recomputes imageSize, imageRate and imageRect from the image and the bounds.
    virtual void getImageRect();
    // Draws image into rect (view coordinates) from its whole stored pixel size,
    // source-over, opaque. The background image at imageRect comes from scaledBgImage
    // when there is one.
    virtual void drawFullImage(const platform::Image& image, platform::Rect rect);
    // Draws the part of the background image lying under part (view coordinates) as
    // drawFullImage places it at imageRect, source-over at the opacity fraction (0..1).
    void drawBgImagePart(platform::Rect part, double fraction);
    // The background image resampled once to the device pixels imageRect covers in the
    // current context (the window's scale included), so that a draw pass copies instead of
    // scaling; made again when the image or its pixels, the placement or the scale change.
    // nullptr when the image is drawn as it is: none, or no larger than that rectangle.
    const platform::Image* scaledBgImage();
    // Asks the delegate to move the view to newOrigin (superview coordinates); true when
    // there is nobody to ask.
    virtual bool sendDragPro(platform::Point newOrigin);

    void drawRect(platform::Rect dirty) override;
    void mouseDown(const platform::Event& e) override;
    void mouseDragged(const platform::Event& e) override;
    void mouseUp(const platform::Event& e) override;
    // A size equal to the current one changes nothing; otherwise the placement follows.
    void setFrameSize(platform::Size size) override;
    bool isFlipped() const override { return m_isUseFliped; }

private:
    void sendAction(const Action& action);

    platform::ImagePtr m_bgImage;
    std::optional<platform::Color> m_bgColor;
    Action m_doubleAction;
    Action m_singleAction;
    std::weak_ptr<ZWImageBgViewDelegate> m_imgDelegate;
    bool m_fullShow = true;
    platform::Rect m_imageRect;
    platform::Size m_imageSize;
    float m_imageRate = 0;
    bool m_isUseFliped = false;
    bool m_isStartDrag = false;
    bool m_isCanDrag = false;
    platform::Point m_downLocation; // window coordinates
    bool m_isHaveImageShadow = false;
    // scaledBgImage's picture.
    platform::ShrunkImageCache m_scaled;
};
