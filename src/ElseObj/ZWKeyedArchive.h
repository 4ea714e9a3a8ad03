// The framework's keyed archive: objects that implement ZWArchiving write named values
// (text, numbers, bytes, nested objects, lists of objects) into an XML document, and only
// classes registered for decoding are ever made from one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZWKeyedArchiver;
class ZWKeyedUnarchiver;

class ZWArchiving {
public:
    virtual ~ZWArchiving() = default;
    // The name the class is registered under (ZWKeyedArchive::registerClass).
    virtual std::string archiveClassName() const = 0;
    virtual void encodeWithCoder(ZWKeyedArchiver& coder) const = 0;
    // Fills a freshly made object from the archive; false when the values do not fit.
    virtual bool initWithCoder(const ZWKeyedUnarchiver& coder) = 0;
};

using ZWArchivingPtr = std::shared_ptr<ZWArchiving>;

class ZWKeyedArchiver {
public:
    void encodeString(const std::string& key, const std::string& value);
    void encodeInt(const std::string& key, int64_t value);
    void encodeDouble(const std::string& key, double value);
    void encodeBool(const std::string& key, bool value);
    void encodeData(const std::string& key, const std::vector<uint8_t>& value);
    // nullptr encodes nothing (decoding the key gives nullptr).
    void encodeObject(const std::string& key, const ZWArchiving* object);
    void encodeObjects(const std::string& key, const std::vector<ZWArchivingPtr>& objects);

private:
    friend class ZWKeyedArchive;
    struct Impl;
    explicit ZWKeyedArchiver(Impl* impl) : m_impl(impl) {}
    Impl* m_impl;
};

class ZWKeyedUnarchiver {
public:
    // nullopt when the key is missing or holds another kind of value.
    std::optional<std::string> decodeString(const std::string& key) const;
    std::optional<int64_t> decodeInt(const std::string& key) const;
    std::optional<double> decodeDouble(const std::string& key) const;
    std::optional<bool> decodeBool(const std::string& key) const;
    std::optional<std::vector<uint8_t>> decodeData(const std::string& key) const;
    // The nested object when it is of a registered class and of class T; nullptr otherwise.
    template <class T> std::shared_ptr<T> decodeObject(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(decodeAnyObject(key));
    }
    ZWArchivingPtr decodeAnyObject(const std::string& key) const;
    // The listed objects of registered classes (others are left out).
    std::vector<ZWArchivingPtr> decodeObjects(const std::string& key) const;
    bool containsValueForKey(const std::string& key) const;

private:
    friend class ZWKeyedArchive;
    struct Impl;
    explicit ZWKeyedUnarchiver(const Impl* impl) : m_impl(impl) {}
    const Impl* m_impl;
};

class ZWKeyedArchive {
public:
    ZWKeyedArchive() = delete;

    using Factory = std::function<ZWArchivingPtr()>;
    // Lets archives make objects of the class; the name is what archiveClassName answers.
    static void registerClass(const std::string& name, Factory factory);
    template <class T> static void registerClass(const std::string& name) {
        registerClass(name, [] { return std::make_shared<T>(); });
    }
    static void unregisterClass(const std::string& name);

    // The archive's bytes (UTF-8 XML).
    static std::string archivedData(const ZWArchiving& object);
    // The root object; nullptr when the data is not an archive, names an unregistered class,
    // nests deeper than kMaxDepth or does not decode.
    static ZWArchivingPtr unarchiveObject(const std::string& data);

    // Writes the archive to the path atomically (a temporary file in the same folder, flushed
    // and renamed over the path, keeping the old file's mode); false on failure, the old file
    // left as it was.
    static bool archiveRootObject(const ZWArchiving& object, const std::string& path);
    // nullptr when the path is not a regular file of at most kMaxFileBytes, or does not
    // unarchive.
    static ZWArchivingPtr unarchiveObjectWithFile(const std::string& path);

    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;
};
