// ZWAction's XML helpers on pugixml.
#include "ZWAction.h"

#include <pugixml.hpp>

namespace {
// Every text and CDATA section below the node, in document order.
void appendText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        // Depth first without recursion: a deep document cannot exhaust the stack.
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != node)
            n = n.parent();
        if (!n || n == node) break;
        n = n.next_sibling();
    }
}
} // namespace

std::shared_ptr<pugi::xml_document> ZWAction::loadXmlFromPath(const std::string& path) {
    if (path.empty()) return nullptr;
    auto doc = std::make_shared<pugi::xml_document>();
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    if (!doc->load_file(path.c_str(), options)) return nullptr;
    return doc;
}

std::string ZWAction::getNodeValue(const pugi::xml_node& element, const std::string& name) {
    std::string out;
    if (pugi::xml_node child = element.child(name.c_str())) appendText(child, out);
    return out;
}

std::string ZWAction::getNodeAtrValue(const pugi::xml_node& element, const std::string& name) {
    return element.attribute(name.c_str()).value();
}

pugi::xml_node ZWAction::getFirstSubNode(const pugi::xml_node& element, const std::string& name) {
    return element.child(name.c_str());
}
