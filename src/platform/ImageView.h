// An image view: shows one image in its bounds, scaled and aligned by its rules.
#pragma once

#include "platform/Cell.h"
#include "platform/Control.h"
#include "platform/Image.h"
#include "platform/ShrunkImage.h"

namespace platform {

class ImageView : public Control {
public:
    // frame: superview coordinates.
    explicit ImageView(Rect frame = {}, ImagePtr image = nullptr);

    // ---- Content and placement (each setter redisplays on change) -------------------
    // Shared, not copied: the same image set again changes nothing.
    const ImagePtr& image() const { return m_image; }
    virtual void setImage(ImagePtr image);
    // How the image is fitted into the bounds (default: shrunk to fit, never grown).
    ImageScaling imageScaling() const { return m_scaling; }
    void setImageScaling(ImageScaling scaling);
    // Where the image sits when it does not fill the bounds (default: centred).
    ImageAlignment imageAlignment() const { return m_alignment; }
    void setImageAlignment(ImageAlignment alignment);

    // The rect the image is drawn into (own coordinates); empty without an image.
    Rect imageRect() const;

    // ---- Drawing ---------------------------------------------------------------------
    // The image, source-over, at half opacity when the view is disabled; an image shown
    // smaller than its pixels is shrunk once and the copy drawn on later passes.
    void drawRect(Rect dirty) override;

    // Image views take no keys and pass clicks on up the responder chain (the Responder
    // defaults); subclasses that act on clicks override the mouse hooks.

private:
    ImagePtr m_image;
    ImageScaling m_scaling = ImageScaling::ProportionallyDown;
    ImageAlignment m_alignment = ImageAlignment::Center;
    ShrunkImageCache m_shrunk;
};

} // namespace platform
