// A crop view: an image with a crop rectangle over it that the user moves and resizes with
// the mouse (handles on the corners and edge middles, a move inside) or the arrow keys,
// kept inside a limit rectangle; the host reads the rectangle back in image pixels.
//
// Coordinate spaces: cropRect, limitRect and imageRect are in the view's own points, y up
// (the view is not flipped unless isUseFliped). getResCropRect gives image pixels with the
// origin at the image's bottom-left, getResCropFlipRect at its top-left. The geometry
// itself lives in ZWCropGeometry.
#pragma once

#include "Component/Standard/ZWImageBgView.h"
#include "Component/ZWDragImage/ZWCropGeometry.h"
#include "platform/Cursor.h"
#include "platform/HoverTracking.h"

#include <array>
#include <memory>

class ZWDragImageView;

// The image background view's delegate, told of the crop rectangle as well.
struct ZWDragImageViewDelegate : ZWImageBgViewDelegate {
    // After every drag or key step (also one that changed nothing) and fullScreen; crop in
    // view points. Programmatic setters do not send it.
    virtual void onChangeCorp(ZWDragImageView& view, platform::Rect crop) {}
};

class ZWDragImageView : public ZWImageBgView {
public:
    // The crop and limit rectangles start as the bounds; images are fitted and centred.
    explicit ZWDragImageView(platform::Rect frame = {});

    // ---- Rectangles (view points) ------------------------------------------------------
    platform::Rect cropRect() const { return m_cropRect; }
    // Stores only: no clamping, no new handle points, no redisplay, no delegate.
    void setCropRect(platform::Rect r) { m_cropRect = r; }
    platform::Rect limitRect() const { return m_limitRect; }
    // Adjusts the crop rectangle to the new limit (changCropFromLimi), stores it, recomputes
    // the handles and redisplays.
    void setLimitRect(platform::Rect r);
    // The adjustment alone, against the limit held now.
    void changCropFromLimi(platform::Rect newLimit);
    // Every new image placement makes the image rectangle the limit and the whole image the
    // crop rectangle.
    void setImageRect(platform::Rect r) override;
    // The limit as the crop rectangle; the delegate is told.
    void fullScreen();

    // ---- Crop image: drawn inside the crop rectangle instead of the background's part --
    const platform::ImagePtr& cropBgImage() const { return m_cropBgImage; }
    // A different image places the crop rectangle for it (resetCorpBgRect) and turns the
    // mask off; the same image again does nothing.
    void setCropBgImage(platform::ImagePtr image);
    void resetCorpBgRect();

    // ---- Handles and hit test ----------------------------------------------------------
    const ZWCropGeometry::Handles& cropRectArr() const { return m_handles; }
    void getEightPoint() { m_handles = ZWCropGeometry::handlePoints(m_cropRect); }
    // The hit code (ZWCropGeometry::HitCode) of p, stored as eventType.
    void setEventTypeByPoint(platform::Point p);
    int eventType() const { return m_eventType; }

    // ---- Conversions -------------------------------------------------------------------
    platform::Rect getResCropRect() const;
    platform::Rect getResCropFlipRect() const;
    platform::Rect getResCropRectByRect(platform::Rect q) const;
    platform::Rect getResCropFlipRectByRect(platform::Rect q) const;
    platform::Rect getCropRectFromLimit() const;
    platform::Rect getFlipCropRectFromLimit() const;
    // From image pixels (bottom-left origin); the delegate is not told.
    void setResCropRect(platform::Rect pixels);

    // ---- Settings (plain stores unless said) -------------------------------------------
    float alphavalue() const { return m_alpha; }
    void setAlphavalue(float a) { m_alpha = a; }
    bool isEnable() const { return m_isEnable; }
    // Redisplays; disabling ends a drag under way.
    void setIsEnable(bool e);
    bool isCanSelected() const { return m_isCanSelected; }
    void setIsCanSelected(bool s) { m_isCanSelected = s; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool s);
    bool isShowCursor() const { return m_isShowCursor; }
    void setIsShowCursor(bool s) { m_isShowCursor = s; }
    bool showColorBg() const { return m_showColorBg; }
    void setShowColorBg(bool s) { m_showColorBg = s; }
    // 1: dashed frame, square handles; 2: solid frame, round handles, the image undimmed
    // inside; anything else: the mask only.
    int lineStyle() const { return m_lineStyle; }
    void setLineStyle(int s) { m_lineStyle = s; }
    platform::Color lineColor() const { return m_lineColor; }
    void setLineColor(platform::Color c) { m_lineColor = c; }
    platform::Color mbColor() const { return m_mbColor; }
    void setMbColor(platform::Color c) { m_mbColor = c; }
    // Free for the host; held weakly / retained as documented.
    std::shared_ptr<platform::View> limitView() const { return m_limitView.lock(); }
    void setLimitView(std::weak_ptr<platform::View> v) { m_limitView = std::move(v); }
    const std::shared_ptr<void>& checkTag() const { return m_checkTag; }
    void setCheckTag(std::shared_ptr<void> t) { m_checkTag = std::move(t); }

    bool isMouseDown() const { return m_isMouseDown; }
    // The cursor shown over each hit code.
    const platform::Cursor& cursorForCode(int code) const;
    // Tells the delegate of the crop rectangle.
    void changePro();

    // ---- Responder and drawing ---------------------------------------------------------
    bool acceptsFirstResponder() const override { return true; }
    bool canBecomeKeyView() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void updateTrackingAreas() override;
    void mouseMoved(const platform::Event& e) override;
    void mouseDown(const platform::Event& e) override;
    void mouseDragged(const platform::Event& e) override;
    void mouseUp(const platform::Event& e) override;
    void mouseExited(const platform::Event& e) override;
    // Arrows move the crop rectangle by a point; with Shift they move its right (left and
    // right arrows) or top edge (up and down).
    void keyDown(const platform::Event& e) override;
    void drawRect(platform::Rect dirty) override;
    void viewDidHide() override;
    void viewDidUnhide() override;
    void viewWillMoveToWindow(platform::Window* newWindow) override;

private:
    platform::Point pointOf(const platform::Event& e) const;
    void applyStep(int code, platform::Point p);
    void updateCursor();
    void drawCropRect();
    void drawLine1();

    platform::HoverTracking m_hover;
    platform::Point m_oldMousePoint;
    ZWCropGeometry::Handles m_handles{};
    std::array<platform::Cursor, 10> m_cursors;
    bool m_isMouseDown = false;
    int m_eventType = 0;
    std::weak_ptr<platform::View> m_limitView;
    platform::Rect m_cropRect;
    platform::Rect m_limitRect;
    float m_alpha = 1;
    bool m_isEnable = true;
    bool m_isCanSelected = true;
    bool m_isSelected = false;
    bool m_isShowCursor = true;
    bool m_showColorBg = true;
    int m_lineStyle = 2;
    platform::Color m_lineColor;
    platform::ImagePtr m_cropBgImage;
    platform::Color m_mbColor;
    std::shared_ptr<void> m_checkTag;
};
