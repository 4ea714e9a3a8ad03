// Image buttons: a push button that takes the shape of its image, a check box, a disabled
// button and one with a logo, each drawn from the default skin.
#include "Gallery.h"

#include "Component/Standard/ZWButton.h"

namespace gallery {

namespace {

// Builds a button in the common skin but leaves placing it to the caller, who adds it to the area.
// The title also completes the skin name, so "Push" gives gallery.button.Push, and each caller
// needs a title of its own to keep these names distinct.
std::shared_ptr<ZWButton> skinnedButton(const Context& ctx, platform::Rect frame,
                                        const std::string& title) {
    auto b = std::make_shared<ZWButton>(frame);
    b->setSkinName("gallery.button." + title);
    b->setNormalImage(ctx.image("button_normal.png"));
    b->setHoverImage(ctx.image("button_hover.png"));
    b->setHightImage(ctx.image("button_highlight.png"));
    b->setDisableImage(ctx.image("button_disabled.png"));
    b->setBtnColor(platform::Color{0.12, 0.14, 0.2});
    b->setBtnTextAlignment(2); // centred
    b->setTitle(title);
    return b;
}

} // namespace

// Returns a description of the section. No control exists until build runs with a context and an
// area. The lambda captures nothing, so it can be copied and run after this function has returned.
Section buttonSection() {
    return {
        "Image buttons: shaped push button, check box, disabled, with a logo",
        "buttons.png",
        {660, 90},
        [](const Context& ctx, platform::View& area) {
            auto push = skinnedButton(ctx, {10, 40, 96, 32}, "Push");
            push->setIsNoanomaly(true); // the rounded corners are not the button
            area.addSubview(push);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{10, 10, 120, 18}, "shaped push"));

            auto check = std::make_shared<ZWButton>(platform::Rect{150, 46, 20, 20});
            check->setSkinName("gallery.checkbox");
            check->setNormalImage(ctx.image("check_off.png"));
            // Off and hover use the same picture, so pointing at the box doesn't look like ticking
            // it.
            check->setHoverImage(ctx.image("check_off.png"));
            check->setHightImage(ctx.image("check_on.png"));
            check->setIsCheckBox(true);
            // Set before the action is attached. The state caption starts with the text "checked"
            // to match, so a change to this starting value needs the same change there.
            check->setChecked(true);
            area.addSubview(check);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{176, 46, 90, 18}, "check box"));
            // Follows the check box as it is clicked or pressed with Space.
            auto state = std::make_shared<Caption>(platform::Rect{150, 10, 120, 18}, "checked");
            // The lambda holds a shared pointer to the caption, which keeps the caption alive as
            // long as the action is. The cast relies on the sender being a ZWButton, which holds
            // because this action is given to the check box alone.
            check->setAction([state](platform::Control& sender) {
                auto& box = static_cast<ZWButton&>(sender);
                state->setStringValue(box.checked() ? "checked" : "not checked");
            });
            area.addSubview(state);

            auto disabled = skinnedButton(ctx, {290, 40, 96, 32}, "Disabled");
            disabled->setIsEnable(false);
            disabled->setBtnColor(platform::Color{0.55, 0.55, 0.58});
            disabled->setTitle("Disabled");
            area.addSubview(disabled);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{290, 10, 120, 18}, "disabled"));

            auto withLogo = skinnedButton(ctx, {430, 40, 96, 32}, "Logo");
            // Replaces the centred alignment (2) that the helper set.
            withLogo->setBtnTextAlignment(0);
            withLogo->setLogLeftPad(6);
            withLogo->setLogTopPad(6);
            withLogo->setLogoImage(ctx.image("logo.png"));
            // Replaces the title "Logo" from the helper. The skin name was formed earlier and
            // stays gallery.button.Logo.
            withLogo->setTitle("With logo");
            area.addSubview(withLogo);
            area.addSubview(
                std::make_shared<Caption>(platform::Rect{430, 10, 120, 18}, "logo and title"));
        }};
}

} // namespace gallery
