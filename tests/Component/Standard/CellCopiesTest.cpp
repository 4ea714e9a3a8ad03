// The framework's cells copied through the toolkit's Cell&, as a table does for editing:
// each copy keeps its kind and the settings of its own.
#include "Component/Standard/ZWButtonCell.h"
#include "Component/Standard/ZWImageAndTextCell.h"
#include "Component/Standard/ZWTableHeaderCell.h"
#include "Component/Standard/ZWTextFieldCell.h"
#include "platform/ButtonCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform;

// Copies five kinds of cell through the base class and checks that neither the type nor the
// settings are lost. Each table row pairs a factory, which sets values on a concrete cell, with a
// predicate that reads them back from a const Cell&. The loop at the end runs every row the same
// way, so a new cell kind needs only a new row.
TEST(CellCopies, ThroughTheBaseEachCellKeepsItsKindAndSettings) {
    // One image serves several rows, and the predicates compare against this same handle, so it
    // must outlive the table whose lambdas capture it by reference.
    auto image = Image::create(6, 6);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Cell>()> make;
        std::function<bool(const Cell&)> same; // the copy is of the kind, with the settings
    } cases[] = {
        {"button cell",
         [&] {
             auto c = std::make_unique<ButtonCell>("OK");
             c->setButtonType(ButtonType::Toggle);
             c->setAlternateImage(image);
             c->setImagePosition(CellImagePosition::ImageLeft);
             return c;
         },
         [&](const Cell& c) {
             // The cast yields null when the copy is not of this kind, and the && chain then stops
             // before reading through it.
             auto* b = dynamic_cast<const ButtonCell*>(&c);
             return b && b->buttonType() == ButtonType::Toggle && b->alternateImage() == image &&
                    b->imagePosition() == CellImagePosition::ImageLeft && b->title() == "OK";
         }},
        {"skinned button cell",
         [] {
             auto c = std::make_unique<ZWButtonCell>();
             // The two pads get different values, so a copy that mixed them up would fail.
             c->setLeftPad(7);
             c->setTopPad(3);
             c->setIsVerCenter(true);
             return c;
         },
         [](const Cell& c) {
             auto* b = dynamic_cast<const ZWButtonCell*>(&c);
             return b && b->leftPad() == 7 && b->topPad() == 3 && b->isVerCenter();
         }},
        {"skinned text field cell",
         [] {
             auto c = std::make_unique<ZWTextFieldCell>();
             c->setIsVericalCenter(true);
             c->setStringValue("text");
             return c;
         },
         [](const Cell& c) {
             auto* t = dynamic_cast<const ZWTextFieldCell*>(&c);
             return t && t->isVericalCenter() && t->stringValue() == "text";
         }},
        {"icon and text cell",
         [&] {
             auto c = std::make_unique<ZWImageAndTextCell>("name");
             c->setImage(image);
             return c;
         },
         [&](const Cell& c) {
             auto* t = dynamic_cast<const ZWImageAndTextCell*>(&c);
             return t && t->image() == image && t->stringValue() == "name";
         }},
        {"header cell",
         [&] {
             auto c = std::make_unique<ZWTableHeaderCell>("Size");
             c->setSepImage(image);
             c->setIsLast(true);
             return c;
         },
         [&](const Cell& c) {
             auto* h = dynamic_cast<const ZWTableHeaderCell*>(&c);
             return h && h->sepImage() == image && h->isLast() && h->title() == "Size";
         }},
    };
    for (const Case& c : cases) {
        // The original stays alive next to its copy, which makes the address comparison below
        // meaningful.
        std::unique_ptr<Cell> original = c.make();
        std::unique_ptr<Cell> copy = original->copy();
        // Has to be an ASSERT, since the copy is dereferenced two lines further down; the row's
        // name tells which cell failed.
        ASSERT_NE(copy, nullptr) << c.what;
        EXPECT_NE(copy.get(), original.get()) << c.what;
        EXPECT_TRUE(c.same(*copy)) << c.what;
    }
}
