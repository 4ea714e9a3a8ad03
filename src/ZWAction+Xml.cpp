// ZWAction's XML helpers on pugixml. pugixml is lenient (it keeps undefined entities as
// text, takes several roots, drops text outside the root, and checks neither characters nor
// repeated attributes), so a document is checked for being well formed before it is used.
#include "ZWAction.h"

#include "ElseObj/ZWLogger.h"
#include "platform/Utf8.h"
#include "platform/FileIO.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace {

constexpr std::size_t kMaxXmlFileBytes = std::size_t(64) << 20;

// The parse for checking: every node kept (top-level text too), references left as written.
constexpr unsigned kCheckOptions = pugi::parse_fragment | pugi::parse_cdata |
                                   pugi::parse_wconv_attribute | pugi::parse_eol |
                                   pugi::parse_ws_pcdata | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi;
constexpr unsigned kLoadOptions = pugi::parse_default | pugi::parse_ws_pcdata;

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// UTF-8 holding only characters XML allows.
bool isXmlText(std::string_view text) {
    if (!platform::utf8::isValid(text)) return false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        if (!isXmlChar(platform::utf8::decode(text, i, &len))) return false;
        i += len;
    }
    return true;
}

// Text as written, before references are replaced: each & starts one of the five
// predefined entities or a character reference to a character XML allows.
bool referencesAreDefined(std::string_view text) {
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at)) {
        const std::size_t end = text.find(';', at);
        if (end == std::string_view::npos) return false;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        at = end + 1;
        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
            continue;
        if (name.size() < 2 || name[0] != '#') return false;
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) return false;
        char32_t value = 0;
        for (char d : digits) {
            int v = -1;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                v = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                v = d - 'A' + 10;
            if (v < 0) return false;
            value = value * (hex ? 16 : 10) + char32_t(v);
        }
        if (!isXmlChar(value)) return false;
    }
    return true;
}

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Why the document (parsed with kCheckOptions) is not well formed; nullptr when it is.
const char* malformation(const pugi::xml_document& doc) {
    int roots = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) ++roots;
        if ((n.type() == pugi::node_pcdata && !isBlank(n.value())) || n.type() == pugi::node_cdata)
            return "text outside the root element";
    }
    if (roots != 1) return roots == 0 ? "no root element" : "more than one root element";
    std::unordered_set<std::string_view> names;
    // Every node, depth first without recursion.
    for (pugi::xml_node n = doc.first_child(); n;) {
        if (!isXmlText(n.name()) || (n.type() != pugi::node_doctype && !isXmlText(n.value())))
            return "characters XML does not allow";
        if (n.type() == pugi::node_pcdata && !referencesAreDefined(n.value()))
            return "an undefined entity";
        if (n.type() == pugi::node_element) {
            names.clear();
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                if (!names.insert(a.name()).second) return "a repeated attribute";
                if (!isXmlText(a.name()) || !isXmlText(a.value()))
                    return "characters XML does not allow";
                if (!referencesAreDefined(a.value())) return "an undefined entity";
            }
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling())
            n = n.parent();
        if (n) n = n.next_sibling();
    }
    return nullptr;
}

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
    const auto bytes = platform::readRegularFile(path, kMaxXmlFileBytes);
    if (!bytes) return nullptr;
    {
        pugi::xml_document check;
        const pugi::xml_parse_result parsed =
            check.load_buffer(bytes->data(), bytes->size(), kCheckOptions);
        const char* why = parsed ? malformation(check) : parsed.description();
        if (why) {
            ZW_LOG_DEBUG("not well-formed XML in " + path + ": " + why);
            return nullptr;
        }
    }
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(bytes->data(), bytes->size(), kLoadOptions)) return nullptr;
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
