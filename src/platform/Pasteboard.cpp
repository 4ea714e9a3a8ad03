// Named pasteboards holding typed data; the general one is the system clipboard.
#include "platform/Pasteboard.h"

#include "platform/Application.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace platform {

namespace {

class MemoryStore final : public Pasteboard::Store {
public:
    void clear() override { m_items.entries.clear(); }
    bool write(const std::string& type, const std::vector<uint8_t>& bytes) override {
        m_items.put(type, bytes);
        return true;
    }
    std::vector<std::string> types() const override { return m_items.types(); }
    std::optional<std::vector<uint8_t>> read(const std::string& type) const override {
        if (auto* bytes = m_items.find(type)) return *bytes;
        return std::nullopt;
    }

private:
    Pasteboard::Items m_items;
};

std::map<std::string, std::shared_ptr<Pasteboard>, std::less<>>& registry() {
    static auto* pasteboards = new std::map<std::string, std::shared_ptr<Pasteboard>, std::less<>>;
    return *pasteboards;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of one file URI, nullopt for anything else or a malformed one.
std::optional<std::string> pathFromFileURI(std::string_view uri) {
    constexpr std::string_view kScheme = "file:";
    if (uri.size() < kScheme.size()) return std::nullopt;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(uri[i])) != kScheme[i]) return std::nullopt;
    uri.remove_prefix(kScheme.size());
    if (uri.starts_with("//")) {
        uri.remove_prefix(2);
        // Only this machine's files: an empty host or "localhost".
        size_t slash = uri.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        std::string_view host = uri.substr(0, slash);
        if (!host.empty() && host != "localhost") return std::nullopt;
        uri.remove_prefix(slash);
    }
    if (!uri.starts_with('/')) return std::nullopt;
    std::string path;
    for (size_t i = 0; i < uri.size(); ++i) {
        char c = uri[i];
        if (c == '?' || c == '#') break; // a query or fragment is not part of the path
        if (c == '%') {
            if (i + 2 >= uri.size()) return std::nullopt;
            int hi = hexValue(uri[i + 1]), lo = hexValue(uri[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (c == '\0') return std::nullopt; // would cut the path short
        path += c;
    }
    return path;
}

} // namespace

// ---- Items ----

void Pasteboard::Items::put(const std::string& type, const std::vector<uint8_t>& bytes) {
    for (auto& [name, data] : entries)
        if (name == type) {
            data = bytes;
            return;
        }
    entries.emplace_back(type, bytes);
}

const std::vector<uint8_t>* Pasteboard::Items::find(const std::string& type) const {
    for (const auto& [name, data] : entries)
        if (name == type) return &data;
    return nullptr;
}

std::vector<std::string> Pasteboard::Items::types() const {
    std::vector<std::string> result;
    for (const auto& entry : entries)
        result.push_back(entry.first);
    return result;
}

// ---- Registry ----

Pasteboard::Pasteboard(std::string name, std::unique_ptr<Store> store)
    : m_name(std::move(name)), m_store(std::move(store)) {}

Pasteboard::~Pasteboard() = default;

std::shared_ptr<Pasteboard> Pasteboard::systemPasteboard(std::string_view name, bool primary) {
    auto& pasteboards = registry();
    auto it = pasteboards.find(name);
    if (it == pasteboards.end()) {
        auto store = makeSystemStore(primary);
        if (!store) store = std::make_unique<MemoryStore>();
        auto pasteboard =
            std::shared_ptr<Pasteboard>(new Pasteboard(std::string(name), std::move(store)));
        it = pasteboards.emplace(std::string(name), pasteboard).first;
    } else if (Application::isInitialized() &&
               dynamic_cast<MemoryStore*>(it->second->m_store.get())) {
        // Made before the application started: move to the system's store now.
        if (auto store = makeSystemStore(primary)) it->second->m_store = std::move(store);
    }
    return it->second;
}

std::shared_ptr<Pasteboard> Pasteboard::general() {
    return systemPasteboard(kGeneralName, false);
}

std::shared_ptr<Pasteboard> Pasteboard::selection() {
    return systemPasteboard(kSelectionName, true);
}

std::shared_ptr<Pasteboard> Pasteboard::withName(std::string_view name) {
    if (name == kGeneralName) return general();
    if (name == kSelectionName) return selection();
    auto& pasteboards = registry();
    if (auto it = pasteboards.find(name); it != pasteboards.end()) return it->second;
    auto pasteboard = std::shared_ptr<Pasteboard>(
        new Pasteboard(std::string(name), std::make_unique<MemoryStore>()));
    pasteboards.emplace(std::string(name), pasteboard);
    return pasteboard;
}

std::shared_ptr<Pasteboard> Pasteboard::withUniqueName() {
    static uint64_t counter = 0;
    std::string name;
    do {
        name = "zw.pasteboard.unique." + std::to_string(++counter);
    } while (registry().count(name));
    return withName(name);
}

void Pasteboard::releaseGlobally() {
    if (m_name == kGeneralName) return;
    auto& pasteboards = registry();
    auto it = pasteboards.find(m_name);
    if (it != pasteboards.end() && it->second.get() == this) pasteboards.erase(it);
}

// ---- Contents ----

int64_t Pasteboard::clearContents() {
    m_store->clear();
    ++m_clears;
    return changeCount();
}

int64_t Pasteboard::changeCount() const {
    return m_clears + m_store->outsideChanges();
}

bool Pasteboard::setData(std::string_view type, const std::vector<uint8_t>& bytes) {
    if (type.empty()) return false;
    return m_store->write(std::string(type), bytes);
}

bool Pasteboard::setString(std::string_view type, std::string_view text) {
    return setData(type, std::vector<uint8_t>(text.begin(), text.end()));
}

bool Pasteboard::setFileNames(const std::vector<std::string>& paths) {
    for (const auto& path : paths)
        if (!path.starts_with('/') || path.find('\0') != std::string::npos) return false;
    return setString(PasteboardType::FileNames, fileNamesToURIList(paths));
}

bool Pasteboard::setImage(const Image& image) {
    if (!image.isValid()) return false;
    auto bytes = image.encode(ImageFormat::PNG);
    if (bytes.empty()) return false;
    return setData(PasteboardType::PNG, bytes);
}

std::vector<std::string> Pasteboard::types() const {
    return m_store->types();
}

bool Pasteboard::hasType(std::string_view type) const {
    auto all = types();
    return std::find(all.begin(), all.end(), type) != all.end();
}

std::optional<std::string>
Pasteboard::availableType(const std::vector<std::string>& preferred) const {
    auto all = types();
    for (const auto& type : preferred)
        if (std::find(all.begin(), all.end(), type) != all.end()) return type;
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Pasteboard::data(std::string_view type) const {
    return m_store->read(std::string(type));
}

std::optional<std::string> Pasteboard::string(std::string_view type) const {
    auto bytes = data(type);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> Pasteboard::fileNames() const {
    auto list = string(PasteboardType::FileNames);
    return list ? fileNamesFromURIList(*list) : std::vector<std::string>{};
}

std::shared_ptr<Image> Pasteboard::image() const {
    for (auto type : {PasteboardType::PNG, PasteboardType::TIFF})
        if (auto bytes = data(type); bytes && !bytes->empty())
            if (auto image = Image::fromData(*bytes)) return image;
    return nullptr;
}

// ---- MIME types and file URIs ----

namespace {

// Appends s with every byte `keep` refuses written as %XX.
void appendPercentEncoded(std::string& out, std::string_view s, bool (*keep)(unsigned char)) {
    static const char* kHex = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if (keep(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

constexpr std::string_view kPrivateMimePrefix = "application/x-zw-type.";

bool isMimeTokenChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$&^_.+-").find(static_cast<char>(c)) != std::string_view::npos;
}

// "type/subtype" with one slash and token characters on both sides.
bool isMimeType(std::string_view s) {
    size_t slash = s.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (i != slash && !isMimeTokenChar(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

bool keepsInPrivateName(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

} // namespace

std::string Pasteboard::mimeTypeForType(std::string_view type) {
    if (isMimeType(type) && !type.starts_with(kPrivateMimePrefix)) return std::string(type);
    std::string mime(kPrivateMimePrefix);
    appendPercentEncoded(mime, type, keepsInPrivateName);
    return mime;
}

std::string Pasteboard::typeForMimeType(std::string_view mimeType) {
    if (!mimeType.starts_with(kPrivateMimePrefix)) return std::string(mimeType);
    std::string_view name = mimeType.substr(kPrivateMimePrefix.size());
    std::string type;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '%') {
            if (i + 2 >= name.size()) return std::string(mimeType);
            int hi = hexValue(name[i + 1]), lo = hexValue(name[i + 2]);
            if (hi < 0 || lo < 0) return std::string(mimeType);
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        type += c;
    }
    return type;
}

std::string Pasteboard::fileURIForPath(std::string_view path) {
    std::string uri = "file://";
    appendPercentEncoded(uri, path, isUnreserved);
    return uri;
}

std::string Pasteboard::fileNamesToURIList(const std::vector<std::string>& paths) {
    std::string list;
    for (const auto& path : paths) {
        list += fileURIForPath(path);
        list += "\r\n";
    }
    return list;
}

std::vector<std::string> Pasteboard::fileNamesFromURIList(std::string_view list) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue; // comments, as the format allows
        if (auto path = pathFromFileURI(line)) paths.push_back(std::move(*path));
    }
    return paths;
}

} // namespace platform
