// The base of the lap menu's views: an image background view whose setup step runs once
// the view is fully made, so that a subclass's setupView is the one that runs.
#pragma once

#include "Component/Standard/ZWImageBgView.h"

#include <memory>

class ZWLapMenuBaseView : public ZWImageBgView {
protected:
    // Only make() can construct lap views: a view made otherwise would miss its setup.
    struct Key {
        explicit Key() = default;
    };
    // Constructs T in a shared_ptr (so setup may hand out weak links to it), then runs its
    // setupView.
    template <class T> static std::shared_ptr<T> make(platform::Rect frame) {
        auto view = std::make_shared<T>(Key{}, frame);
        view->setupView();
        return view;
    }

public:
    // frame: superview coordinates.
    ZWLapMenuBaseView(Key, platform::Rect frame) : ZWImageBgView(frame) {}

    // Builds what the view holds; runs once, right after construction. Nothing here.
    virtual void setupView() {}
};
