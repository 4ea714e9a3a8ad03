// The picture inside a glide menu cell: an image view whose presses are the cell's.
#pragma once

#include "platform/ImageView.h"

class ZWGlideRadImageView : public platform::ImageView {
public:
    using platform::ImageView::ImageView;

    // Hands the press to the cell it lies in, so a click on the picture is a click on the
    // cell.
    void mouseDown(const platform::Event& e) override;
};
