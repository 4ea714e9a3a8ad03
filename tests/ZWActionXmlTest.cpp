// ZWAction's XML helpers on a small document.
#include "ZWAction.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>

#include <sys/stat.h>

namespace {

// Loads XML files and reads values, attributes and children from the resulting tree. Each test
// writes its documents to a temporary folder, loads them by path and expects either a document or
// null. Lookups on a loaded document are lenient, with an empty string for whatever is absent,
// whereas loading is strict and turns down a file for a single fault.
TEST(ZWActionXml, ValuesAttributesAndChildren) {
    zwtest::TempDir dir;
    const std::string path = dir.write("skin.xml", R"(<?xml version="1.0"?>
<skin name="dark">
  <title>Main <b>bold</b> tail<![CDATA[ <raw> ]]></title>
  <space>  </space>
  <empty/>
  <title>second</title>
</skin>)");
    auto doc = ZWAction::loadXmlFromPath(path);
    ASSERT_TRUE(doc);
    // Of the two title children the first is read. Its text is joined in document order: "Main ",
    // "bold", " tail" and then the CDATA text " <raw> ".
    pugi::xml_node skin = doc->child("skin");
    // All descendant text, CDATA included; white space kept.
    EXPECT_EQ(ZWAction::getNodeValue(skin, "title"), "Main bold tail <raw> ");
    EXPECT_EQ(ZWAction::getNodeValue(skin, "space"), "  ");
    // An empty element and a missing one both read as "", so a caller who must tell them apart
    // needs getFirstSubNode, as below.
    EXPECT_EQ(ZWAction::getNodeValue(skin, "empty"), "");
    EXPECT_EQ(ZWAction::getNodeValue(skin, "missing"), "");
    EXPECT_EQ(ZWAction::getNodeAtrValue(skin, "name"), "dark");
    EXPECT_EQ(ZWAction::getNodeAtrValue(skin, "missing"), "");
    EXPECT_TRUE(ZWAction::getFirstSubNode(skin, "empty"));
    EXPECT_FALSE(ZWAction::getFirstSubNode(skin, "missing"));
    // A null node is accepted as the parent, so lookups can be chained without a check at each
    // step.
    EXPECT_EQ(ZWAction::getNodeValue(pugi::xml_node(), "title"), "");
}

TEST(ZWActionXml, UnreadableOrBrokenFilesGiveNothing) {
    zwtest::TempDir dir;
    EXPECT_EQ(ZWAction::loadXmlFromPath(""), nullptr);
    EXPECT_EQ(ZWAction::loadXmlFromPath(dir / "missing.xml"), nullptr);
    EXPECT_EQ(ZWAction::loadXmlFromPath(dir.write("bad.xml", "<a><b></a>")), nullptr);
}

TEST(ZWActionXml, OnlyWellFormedDocumentsLoad) {
    zwtest::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        bool loads;
    };
    // Valid documents come first, then broken ones, each named after its fault. A character
    // reference is held to the same limits as a literal character: &#1; fails like the raw byte
    // 01, and &#x110000; is one past the last Unicode code point, 10FFFF.
    const Case cases[] = {
        {"entities and references", "<a t='&quot;&#x263A;'>&lt;&amp;&gt;&#233;&apos;</a>", true},
        {"declaration, doctype, comments, instructions",
         "<?xml version='1.0'?>\n<!DOCTYPE a>"
         "<!-- c --><a/>\n<?pi x?>\n<!-- e -->\n",
         true},
        {"tab, line ends", "<a>\t\r\n</a>", true},
        {"undefined entity", "<a>&foo;</a>", false},
        {"undefined entity in an attribute", "<a b='&nbsp;'/>", false},
        {"entity only the DTD defines", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", false},
        {"bare ampersand", "<a>fish & chips</a>", false},
        {"two roots", "<a/><b/>", false},
        {"text after the root", "<a/>tail", false},
        {"text before the root", "head<a/>", false},
        {"CDATA after the root", "<a/><![CDATA[x]]>", false},
        {"no root", "<!-- only -->", false},
        {"control character", std::string("<a>x\x01y</a>"), false},
        {"escape character in a name", "<a\x1b/>", false},
        {"reference to a control character", "<a>&#1;</a>", false},
        {"reference to NUL in hex", "<a v='&#x0;'/>", false},
        {"reference past Unicode", "<a>&#x110000;</a>", false},
        {"repeated attribute", "<a x='1' y='2' x='3'/>", false},
        {"repeated attribute deep down", "<a><b><c k='' k=''/></b></a>", false},
        {"not UTF-8", "<a>caf\xe9</a>", false},
        {"unclosed", "<a><b></a>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, so the trace name is what identifies a failing
        // document.
        auto doc = ZWAction::loadXmlFromPath(dir.write("doc.xml", c.text));
        EXPECT_EQ(doc != nullptr, c.loads);
    }
    // Loads the first case again to check what was decoded, so that entry must stay at index 0. In
    // its attribute &quot; becomes a quotation mark and &#x263A; the character U+263A; in its text
    // &#233; becomes é.
    auto doc = ZWAction::loadXmlFromPath(dir.write("doc.xml", cases[0].text));
    ASSERT_TRUE(doc);
    EXPECT_EQ(ZWAction::getNodeAtrValue(doc->child("a"), "t"), "\"\u263A");
    EXPECT_EQ(doc->child("a").text().get(), std::string("<&>\u00E9'"));
}

TEST(ZWActionXml, OnlyRegularFilesAreRead) {
    zwtest::TempDir dir;
    const std::string fifo = dir / "pipe.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The device never reaches an end of file, so reading it whole would not finish.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.xml");
    EXPECT_EQ(ZWAction::loadXmlFromPath(fifo), nullptr);
    EXPECT_EQ(ZWAction::loadXmlFromPath(dir / "zero.xml"), nullptr);
    // The file name is not UTF-8, yet it loads: the encoding rule applies to the content, not to
    // the path.
    EXPECT_TRUE(ZWAction::loadXmlFromPath(dir.write("caf\xe9.xml", "<a/>")));
}

TEST(ZWActionXml, DeepDocumentsDoNotExhaustTheStack) {
    zwtest::TempDir dir;
    std::string deep;
    // With 100000 nested elements, code that calls itself once per level risks running out of
    // stack, both while loading and while collecting text.
    for (int i = 0; i < 100000; ++i)
        deep += "<d>";
    deep += "x";
    for (int i = 0; i < 100000; ++i)
        deep += "</d>";
    auto doc = ZWAction::loadXmlFromPath(dir.write("deep.xml", "<r>" + deep + "</r>"));
    ASSERT_TRUE(doc);
    // The only text sits in the innermost element, so getting "x" from the outermost d proves that
    // the walk went all the way down.
    EXPECT_EQ(ZWAction::getNodeValue(doc->child("r"), "d"), "x");
}

} // namespace
