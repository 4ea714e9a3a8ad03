// ZWAction's XML helpers on a small document.
#include "ZWAction.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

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
    pugi::xml_node skin = doc->child("skin");
    // All descendant text, CDATA included; white space kept.
    EXPECT_EQ(ZWAction::getNodeValue(skin, "title"), "Main bold tail <raw> ");
    EXPECT_EQ(ZWAction::getNodeValue(skin, "space"), "  ");
    EXPECT_EQ(ZWAction::getNodeValue(skin, "empty"), "");
    EXPECT_EQ(ZWAction::getNodeValue(skin, "missing"), "");
    EXPECT_EQ(ZWAction::getNodeAtrValue(skin, "name"), "dark");
    EXPECT_EQ(ZWAction::getNodeAtrValue(skin, "missing"), "");
    EXPECT_TRUE(ZWAction::getFirstSubNode(skin, "empty"));
    EXPECT_FALSE(ZWAction::getFirstSubNode(skin, "missing"));
    EXPECT_EQ(ZWAction::getNodeValue(pugi::xml_node(), "title"), "");
}

TEST(ZWActionXml, UnreadableOrBrokenFilesGiveNothing) {
    zwtest::TempDir dir;
    EXPECT_EQ(ZWAction::loadXmlFromPath(""), nullptr);
    EXPECT_EQ(ZWAction::loadXmlFromPath(dir / "missing.xml"), nullptr);
    EXPECT_EQ(ZWAction::loadXmlFromPath(dir.write("bad.xml", "<a><b></a>")), nullptr);
}

TEST(ZWActionXml, DeepDocumentsDoNotExhaustTheStack) {
    zwtest::TempDir dir;
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<d>";
    deep += "x";
    for (int i = 0; i < 100000; ++i)
        deep += "</d>";
    auto doc = ZWAction::loadXmlFromPath(dir.write("deep.xml", "<r>" + deep + "</r>"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(ZWAction::getNodeValue(doc->child("r"), "d"), "x");
}

} // namespace
