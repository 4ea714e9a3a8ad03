// A small dynamically typed value for notification payloads and other loose key/value data.
#include "platform/Value.h"

#include <cmath>

namespace platform {

// Reads a variant through accessors that give a fallback when the stored type doesn't fit. type()
// is the variant's index cast to the enum, so the order of Type and of the variant's alternatives
// must match. Lists and maps sit behind pointers to const, so copies of a Value share one
// container. The accessors returning references fall back on static empty objects, which lets
// lookups such as v["a"]["b"] be chained through missing keys.
Value::Value(ValueList list) : m_data(std::make_shared<const ValueList>(std::move(list))) {}

Value::Value(ValueMap map) : m_data(std::make_shared<const ValueMap>(std::move(map))) {}

bool Value::toBool(bool fallback) const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_data);
    case Type::Int:
        return std::get<int64_t>(m_data) != 0;
    case Type::Double: {
        double d = std::get<double>(m_data);
        // NaN != 0 is true, so without this test NaN would read as true.
        return std::isnan(d) ? fallback : d != 0;
    }
    default:
        return fallback;
    }
}

int64_t Value::toInt(int64_t fallback) const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_data) ? 1 : 0;
    case Type::Int:
        return std::get<int64_t>(m_data);
    case Type::Double: {
        double d = std::get<double>(m_data);
        if (std::isnan(d)) return fallback;
        // 2^63 is exactly representable; anything at or above it saturates.
        if (d >= 9223372036854775808.0) return INT64_MAX;
        // Casting an out-of-range double to an integer is undefined, so both ends are cut off
        // first; the cast then truncates toward zero, -2.7 to -2.
        if (d <= -9223372036854775808.0) return INT64_MIN;
        return static_cast<int64_t>(d);
    }
    default:
        return fallback;
    }
}

double Value::toDouble(double fallback) const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_data) ? 1 : 0;
    case Type::Int:
        // Integers beyond 2^53 in magnitude may be rounded.
        return static_cast<double>(std::get<int64_t>(m_data));
    case Type::Double:
        // NaN is passed on here, not replaced by the fallback as in toInt.
        return std::get<double>(m_data);
    default:
        return fallback;
    }
}

const std::string& Value::toString() const {
    // Allocated once and never freed, so the returned reference stays valid even during static
    // destruction at exit.
    static const std::string* empty = new std::string;
    auto* s = std::get_if<std::string>(&m_data);
    return s ? *s : *empty;
}

const ValueList& Value::toList() const {
    static const ValueList* empty = new ValueList;
    auto* p = std::get_if<std::shared_ptr<const ValueList>>(&m_data);
    // The pointer itself can be null after the Value was moved from; that reads as an empty list.
    return p && *p ? **p : *empty;
}

const ValueMap& Value::toMap() const {
    static const ValueMap* empty = new ValueMap;
    auto* p = std::get_if<std::shared_ptr<const ValueMap>>(&m_data);
    return p && *p ? **p : *empty;
}

const void* Value::objectIdentity() const {
    auto* ref = std::get_if<ObjectRef>(&m_data);
    return ref ? ref->identity : nullptr;
}

const Value& Value::operator[](const std::string& key) const {
    return valueForKey(toMap(), key);
}

const Value& valueForKey(const ValueMap& map, const std::string& key) {
    static const Value* null = new Value;
    auto it = map.find(key);
    return it == map.end() ? *null : it->second;
}

bool operator==(const Value& a, const Value& b) {
    // No numeric conversion: Int 1 and Double 1.0 are unequal.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Value::Type::List:
        // Compares contents; comparing the variants would compare the shared pointers' addresses,
        // making equal lists built separately differ.
        return a.toList() == b.toList();
    case Value::Type::Map:
        return a.toMap() == b.toMap();
    default:
        // Objects compare by identity alone, and a NaN double is unequal even to itself.
        return a.m_data == b.m_data;
    }
}

} // namespace platform
