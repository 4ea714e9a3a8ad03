// The keyed archive on pugixml. An archive reads
//   <zwarchive version="1"><object class="Name"> values… </object></zwarchive>
// where each value is an element named after its kind (string, int, double, bool, data,
// object, list) carrying its key.
#include "ElseObj/ZWKeyedArchive.h"

#include "ElseObj/ZWLogger.h"
#include "platform/FileIO.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// Turns an object and everything nested in it into an XML document and rebuilds it from one. Both
// directions recurse: each object gets an element of its own and a short-lived coder bound to that
// element, through which it writes or reads its values and hands nested objects back to the same
// code. Decoding picks a factory by the class attribute from one process-wide map, so a class has
// to be registered before its archives are read. The map has no lock of its own.
std::map<std::string, ZWKeyedArchive::Factory>& registry() {
    static std::map<std::string, ZWKeyedArchive::Factory> classes;
    return classes;
}

} // namespace

struct ZWKeyedArchiver::Impl {
    pugi::xml_node node;
    void encodeInto(pugi::xml_node parent, const ZWArchiving& object, const char* key);
};

struct ZWKeyedUnarchiver::Impl {
    pugi::xml_node node;
    // Number of objects already entered: 0 at the archive's root element, 1 while the root object
    // reads its values.
    int depth;
    bool* tooDeep; // set when any object nests deeper than kMaxDepth: the whole archive fails
    // The first match in document order wins, so a duplicate key of the same kind is never
    // reached. The same key under another kind does not match.
    pugi::xml_node find(const char* kind, const std::string& key) const {
        for (pugi::xml_node c = node.child(kind); c; c = c.next_sibling(kind))
            if (key == c.attribute("key").value()) return c;
        return {};
    }
    ZWArchivingPtr decode(pugi::xml_node objectNode) const;
};

void ZWKeyedArchiver::Impl::encodeInto(pugi::xml_node parent, const ZWArchiving& object,
                                       const char* key) {
    pugi::xml_node n = parent.append_child("object");
    // The root object and list members pass nullptr and get no key attribute; they are found by
    // position instead.
    if (key) n.append_attribute("key") = key;
    n.append_attribute("class") = object.archiveClassName().c_str();
    // The coder only points at this local, so an object must not keep the coder beyond its
    // encodeWithCoder call.
    Impl inner{n};
    ZWKeyedArchiver coder(&inner);
    object.encodeWithCoder(coder);
}

namespace {
pugi::xml_node value(pugi::xml_node parent, const char* kind, const std::string& key) {
    pugi::xml_node n = parent.append_child(kind);
    n.append_attribute("key") = key.c_str();
    return n;
}
std::string toHex(const std::vector<uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        // High half first, the order fromHex expects: byte 0x4F becomes "4f".
        s += kHex[b >> 4];
        s += kHex[b & 0xF];
    }
    return s;
}
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// Strings are stored as hex digits of their bytes: XML text cannot carry every byte (control
// characters, a lone carriage return), and an archive must give back exactly what it got.
void ZWKeyedArchiver::encodeString(const std::string& key, const std::string& v) {
    value(m_impl->node, "string", key).text() =
        toHex(std::vector<uint8_t>(v.begin(), v.end())).c_str();
}
void ZWKeyedArchiver::encodeInt(const std::string& key, int64_t v) {
    value(m_impl->node, "int", key).text() = std::to_string(v).c_str();
}
void ZWKeyedArchiver::encodeDouble(const std::string& key, double v) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that parses back to the same double.
    // It adds no terminating zero, hence the explicit end at r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    value(m_impl->node, "double", key).text() = std::string(buf, r.ptr).c_str();
}
void ZWKeyedArchiver::encodeBool(const std::string& key, bool v) {
    value(m_impl->node, "bool", key).text() = v ? "true" : "false";
}
void ZWKeyedArchiver::encodeData(const std::string& key, const std::vector<uint8_t>& v) {
    value(m_impl->node, "data", key).text() = toHex(v).c_str();
}
void ZWKeyedArchiver::encodeObject(const std::string& key, const ZWArchiving* object) {
    if (object) m_impl->encodeInto(m_impl->node, *object, key.c_str());
}
void ZWKeyedArchiver::encodeObjects(const std::string& key,
                                    const std::vector<ZWArchivingPtr>& objects) {
    pugi::xml_node list = value(m_impl->node, "list", key);
    // Null members are skipped without a placeholder, so later members move up in the decoded
    // list. An empty list still leaves its element behind.
    for (const auto& o : objects)
        if (o) m_impl->encodeInto(list, *o, nullptr);
}

namespace {
std::optional<std::vector<uint8_t>> fromHex(const char* text) {
    const size_t len = std::strlen(text);
    // Two digits make one byte, so an odd length is damaged data. Empty text passes and gives an
    // empty result, not nullopt.
    if (len % 2 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(len / 2);
    for (size_t i = 0; i < len; i += 2) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "4f", hi is 4 and lo is 15, giving 64 + 15 = 79. One bad digit rejects the whole
        // value.
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return out;
}
} // namespace

std::optional<std::string> ZWKeyedUnarchiver::decodeString(const std::string& key) const {
    pugi::xml_node n = m_impl->find("string", key);
    if (!n) return std::nullopt;
    auto bytes = fromHex(n.text().get());
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}
namespace {
// The whole text as a number of type T; nullopt when any of it is not.
template <class T> std::optional<T> parseNumber(pugi::xml_node n) {
    if (!n) return std::nullopt;
    const char* t = n.text().get();
    T v{};
    auto r = std::from_chars(t, t + std::strlen(t), v);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with r.ptr at the
    // x and is refused here. Empty text and out-of-range numbers set r.ec.
    if (r.ec != std::errc() || *r.ptr != '\0') return std::nullopt;
    return v;
}
} // namespace

std::optional<int64_t> ZWKeyedUnarchiver::decodeInt(const std::string& key) const {
    return parseNumber<int64_t>(m_impl->find("int", key));
}
std::optional<double> ZWKeyedUnarchiver::decodeDouble(const std::string& key) const {
    return parseNumber<double>(m_impl->find("double", key));
}
std::optional<bool> ZWKeyedUnarchiver::decodeBool(const std::string& key) const {
    pugi::xml_node n = m_impl->find("bool", key);
    if (!n) return std::nullopt;
    const std::string t = n.text().get();
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}
std::optional<std::vector<uint8_t>> ZWKeyedUnarchiver::decodeData(const std::string& key) const {
    pugi::xml_node n = m_impl->find("data", key);
    if (!n) return std::nullopt;
    return fromHex(n.text().get());
}

ZWArchivingPtr ZWKeyedUnarchiver::Impl::decode(pugi::xml_node objectNode) const {
    // With a limit of 64, depth 63 still admits an object, whose own children then see 65 > 64.
    // Callers take a plain nullptr for an absent object, so the shared flag is what carries this
    // failure up to unarchiveObject.
    if (depth + 1 > ZWKeyedArchive::kMaxDepth) {
        *tooDeep = true;
        return nullptr;
    }
    const std::string name = objectNode.attribute("class").value();
    auto it = registry().find(name);
    if (it == registry().end()) {
        ZW_LOG_DEBUG("archive names a class not registered for decoding: " + name);
        return nullptr;
    }
    ZWArchivingPtr object = it->second();
    if (!object) return nullptr;
    Impl inner{objectNode, depth + 1, tooDeep};
    ZWKeyedUnarchiver coder(&inner);
    // A half-filled object is dropped here. For a nested object the enclosing one just receives
    // nullptr and decides in its own initWithCoder whether that is acceptable.
    if (!object->initWithCoder(coder)) return nullptr;
    return object;
}

ZWArchivingPtr ZWKeyedUnarchiver::decodeAnyObject(const std::string& key) const {
    pugi::xml_node n = m_impl->find("object", key);
    return n ? m_impl->decode(n) : nullptr;
}

std::vector<ZWArchivingPtr> ZWKeyedUnarchiver::decodeObjects(const std::string& key) const {
    std::vector<ZWArchivingPtr> out;
    pugi::xml_node list = m_impl->find("list", key);
    // A missing list is a null node, which has no children, so the result is empty. Members that
    // fail to decode are left out, and positions can shift.
    for (pugi::xml_node o = list.child("object"); o; o = o.next_sibling("object"))
        if (auto object = m_impl->decode(o)) out.push_back(std::move(object));
    return out;
}

bool ZWKeyedUnarchiver::containsValueForKey(const std::string& key) const {
    // Looks at elements of every kind, unlike find, so true does not promise that a particular
    // decode call will succeed.
    for (pugi::xml_node c = m_impl->node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && key == c.attribute("key").value()) return true;
    return false;
}

void ZWKeyedArchive::registerClass(const std::string& name, Factory factory) {
    // An empty factory is ignored and leaves an earlier registration in place; a usable one
    // replaces it.
    if (factory) registry()[name] = std::move(factory);
}

void ZWKeyedArchive::unregisterClass(const std::string& name) {
    registry().erase(name);
}

std::string ZWKeyedArchive::archivedData(const ZWArchiving& object) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("zwarchive");
    root.append_attribute("version") = 1;
    ZWKeyedArchiver::Impl impl{root};
    impl.encodeInto(root, object, nullptr);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

ZWArchivingPtr ZWKeyedArchive::unarchiveObject(const std::string& data) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8))
        return nullptr;
    pugi::xml_node root = doc.child("zwarchive");
    // A missing version attribute reads as 0 and is refused too. The number must stay in step with
    // the one archivedData writes.
    if (!root || root.attribute("version").as_int() != 1) return nullptr;
    pugi::xml_node object = root.child("object");
    if (!object) return nullptr;
    bool tooDeep = false;
    ZWKeyedUnarchiver::Impl impl{root, 0, &tooDeep};
    auto result = impl.decode(object);
    // Checked even when decode returned an object, since its parents may have accepted the nullptr
    // and come out incomplete.
    if (tooDeep) {
        ZW_LOG_DEBUG("archive nests objects too deeply");
        return nullptr;
    }
    return result;
}

bool ZWKeyedArchive::archiveRootObject(const ZWArchiving& object, const std::string& path) {
    if (path.empty()) return false;
    return platform::writeFileAtomically(path, archivedData(object));
}

ZWArchivingPtr ZWKeyedArchive::unarchiveObjectWithFile(const std::string& path) {
    // The limit of 256 << 20 is 268,435,456 bytes.
    auto data = platform::readRegularFile(path, kMaxFileBytes);
    if (!data) return nullptr;
    return unarchiveObject(*data);
}
