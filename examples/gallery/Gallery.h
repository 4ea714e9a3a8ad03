// The gallery's shared pieces: where the skin is, and how a section places its controls.
#pragma once

#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gallery {

struct Context {
    std::string skinDir;
    // Called by a section after it changed what it shows; the windowed gallery then writes
    // a picture of the window as drawn, once the change has settled (for checks of the
    // screen against it).
    std::function<void()> changed;
    // Loads an image of the skin by file name; a visible placeholder when it is missing.
    platform::ImagePtr image(const std::string& name) const;
};

// Writes a picture under a file name of the headless output; false when it could not.
using PictureWriter = std::function<bool(const platform::ImagePtr&, const std::string&)>;

// One titled area of the gallery window. `build` fills `area` (a view of the section's
// size, y up) with controls.
struct Section {
    std::string title;
    std::string fileName; // the section's own PNG in headless mode
    platform::Size size;
    std::function<void(const Context&, platform::View& area)> build;
    // Headless only, after the section's PNG: pictures of what opens outside the window
    // (menus), written through the writer. May be empty.
    std::function<bool(const PictureWriter&)> pictures = {};
};

// The sections, in the order they appear.
std::vector<Section> allSections();

// Each family of controls contributes one section.
Section imageBgSection();
Section buttonSection();
Section progressSection();
Section viewListSection();
Section scrollerSection();
Section menuSection();
Section textSection();
Section timeLineSection();
Section tableSection();
Section lapMenuSection();
Section windowSection();
Section smallViewsSection();
Section cropSection();
Section glideListSection();
Section glideMenuSection();
Section colorSection();

// A caption: a label in the gallery's small font, its line centred in its height. Keep a
// pointer to one to make it follow a control's value.
class Caption : public platform::Label {
public:
    Caption(platform::Rect frame, std::string text);
};

} // namespace gallery
