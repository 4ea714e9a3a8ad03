// Pasteboards: typed round trips in memory and through the system clipboard, file URIs.
#include "platform/Pasteboard.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Pasteboard;
namespace Type = platform::PasteboardType;

namespace {

std::shared_ptr<platform::Image> checkerImage() {
    auto image = platform::Image::create(3, 2);
    image->setPixel(0, 0, platform::Color{1, 0, 0, 1});
    image->setPixel(2, 1, platform::Color{0, 0, 1, 1});
    return image;
}

// Every typed writer and reader, on any pasteboard.
void roundTrip(Pasteboard& pb) {
    const int64_t before = pb.changeCount();
    EXPECT_EQ(pb.clearContents(), before + 1);
    EXPECT_TRUE(pb.types().empty());
    EXPECT_EQ(pb.string(), std::nullopt);

    EXPECT_TRUE(pb.setString("héllo ✓"));
    EXPECT_TRUE(pb.setData("ZWViewList_DragType{{0, 0}, {10, 20}}", {0, 1, 2, 255}));
    EXPECT_TRUE(pb.setFileNames({"/tmp/a b.png", "/home/x/100%/ünï.txt"}));
    auto image = checkerImage();
    EXPECT_TRUE(pb.setImage(*image));
    EXPECT_EQ(pb.changeCount(), before + 1) << "writing after a clear is no new ownership";

    EXPECT_EQ(pb.string(), "héllo ✓");
    EXPECT_EQ(pb.data("ZWViewList_DragType{{0, 0}, {10, 20}}"),
              (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(pb.fileNames(), (std::vector<std::string>{"/tmp/a b.png", "/home/x/100%/ünï.txt"}));
    auto back = pb.image();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixelWidth(), 3);
    EXPECT_EQ(back->pixelAt(0, 0), image->pixelAt(0, 0));
    EXPECT_EQ(back->pixelAt(2, 1), image->pixelAt(2, 1));
    for (auto type : {Type::String, Type::FileNames, Type::PNG})
        EXPECT_TRUE(pb.hasType(type)) << type;
    EXPECT_EQ(pb.availableType({"nope", std::string(Type::FileNames), std::string(Type::String)}),
              std::string(Type::FileNames));

    EXPECT_TRUE(pb.setString("again"));
    EXPECT_EQ(pb.string(), "again") << "a type written twice keeps the last";
    pb.clearContents();
    EXPECT_EQ(pb.string(), std::nullopt);
    EXPECT_TRUE(pb.fileNames().empty());
}

} // namespace

TEST(Pasteboard, NamedPasteboardRoundTrip) {
    roundTrip(*Pasteboard::withName(Pasteboard::kDragName));
}

// The general pasteboard writes to and reads from the system clipboard (QClipboard). Under
// the offscreen platform the clipboard is the process's own, so this checks the mapping of
// every type to the clipboard's formats and back, not another program's view of it.
TEST(Pasteboard, GeneralPasteboardRoundTripThroughTheClipboard) {
    roundTrip(*Pasteboard::general());
}

TEST(Pasteboard, NamesAndUniqueNames) {
    auto a = Pasteboard::withName("zw.test.a");
    EXPECT_EQ(Pasteboard::withName("zw.test.a"), a);
    EXPECT_EQ(Pasteboard::withName(Pasteboard::kGeneralName), Pasteboard::general());
    auto u1 = Pasteboard::withUniqueName(), u2 = Pasteboard::withUniqueName();
    EXPECT_NE(u1->name(), u2->name());
    EXPECT_EQ(Pasteboard::withName(u1->name()), u1);

    a->setString("kept");
    a->releaseGlobally();
    auto fresh = Pasteboard::withName("zw.test.a");
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->string(), std::nullopt);
    EXPECT_EQ(a->string(), "kept") << "holders keep the released one";
    fresh->releaseGlobally();
    u1->releaseGlobally();
    u2->releaseGlobally();
}

TEST(Pasteboard, RefusedWrites) {
    auto pb = Pasteboard::withUniqueName();
    EXPECT_FALSE(pb->setData("", {1}));
    EXPECT_FALSE(pb->setFileNames({"relative/path"}));
    EXPECT_FALSE(pb->setFileNames({std::string("/a\0b", 4)}));
    EXPECT_TRUE(pb->types().empty());
    pb->releaseGlobally();
}

TEST(Pasteboard, URIListsFromOutside) {
    struct Case {
        const char* list;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"file:///a/b\r\nfile:///c%20d\r\n", {"/a/b", "/c d"}},
        {"file:///a\nfile://localhost/b\n", {"/a", "/b"}}, // bare LF, localhost
        {"# comment\r\nfile:///x\r\n\r\n", {"/x"}},
        {"FILE:///up", {"/up"}},                     // no final newline
        {"file:/short", {"/short"}},                 // no authority
        {"http://host/x\r\nfile://other/y\r\n", {}}, // not a local file
        {"file:///bad%2\r\nfile:///bad%zz\r\nfile:///%", {}},
        {"file:///nul%00cut", {}}, // would cut the path
        {"file:///q?x=1#frag", {"/q"}},
        {"file://", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pasteboard::fileNamesFromURIList(c.list), c.paths) << c.list;
    const std::vector<std::string> odd = {"/%41/#?/\r\n/ü"};
    EXPECT_EQ(Pasteboard::fileNamesFromURIList(Pasteboard::fileNamesToURIList(odd)), odd);
}

TEST(Pasteboard, GeneralPasteboardFollowsOtherClipboardWriters) {
    auto general = Pasteboard::general();
    general->clearContents();
    general->setString("mine");
    const int64_t count = general->changeCount();
    // Another client of the system clipboard (here, in this process) takes it over.
    auto other = Pasteboard::makeSystemStore();
    ASSERT_NE(other, nullptr);
    const std::string theirs = "theirs";
    other->write(std::string(Type::String), std::vector<uint8_t>(theirs.begin(), theirs.end()));
    EXPECT_EQ(general->string(), "theirs");
    EXPECT_EQ(general->changeCount(), count + 1);
    // Writing without a clear after losing the clipboard does not bring back the old data.
    general->setData("application/x-zw-test", {7});
    EXPECT_EQ(general->data("application/x-zw-test"), (std::vector<uint8_t>{7}));
    EXPECT_FALSE(general->hasType(Type::String));
    general->clearContents();
}

// What other programs see of a type, and back.
TEST(Pasteboard, MimeTypesOfTypes) {
    struct Case {
        std::string type, mime;
    } cases[] = {
        {"text/plain", "text/plain"},
        {"image/png", "image/png"},
        {"application/vnd.example+json", "application/vnd.example+json"},
        {"ZWViewList_DragType{{0, 0}, {300, 200}}",
         "application/x-zw-type.ZWViewList_DragType%7B%7B0%2C%200%7D%2C%20%7B300%2C%20200%7D%7D"},
        {"test.drag", "application/x-zw-type.test.drag"},
        {"a/b/c", "application/x-zw-type.a%2Fb%2Fc"},
        {"/x", "application/x-zw-type.%2Fx"},
        {"text/", "application/x-zw-type.text%2F"},
        {"", "application/x-zw-type."},
        {"100%", "application/x-zw-type.100%25"},
        // Our own prefix is never taken as it stands: it would read back as another type.
        {"application/x-zw-type.abc", "application/x-zw-type.application%2Fx-zw-type.abc"},
        {"ünï", "application/x-zw-type.%C3%BCn%C3%AF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pasteboard::mimeTypeForType(c.type), c.mime) << c.type;
        EXPECT_EQ(Pasteboard::typeForMimeType(c.mime), c.type) << c.mime;
    }
    // Malformed escapes are kept as they stand; other MIME types are types of their own.
    for (std::string odd : {"application/x-zw-type.%4", "application/x-zw-type.%zz", "image/gif"})
        EXPECT_EQ(Pasteboard::typeForMimeType(odd), odd);
}
