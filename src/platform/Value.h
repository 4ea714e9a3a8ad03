// A small dynamically typed value for notification payloads and other loose key/value data.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

namespace platform {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A reference to an object: its identity (the address, for comparison) and, when it was made
// from a shared_ptr, a weak link and the type it was made with, to get the object back.
struct ObjectRef {
    const void* identity = nullptr;
    std::weak_ptr<const void> weak;
    std::type_index type = typeid(void);

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.identity == b.identity;
    }
};

class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Object, List, Map };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_data(b) {}
    // Every integer type; unsigned values above the int64 range saturate.
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I i) : m_data(toInt64(i)) {}
    Value(double d) : m_data(d) {}
    Value(float f) : m_data(double(f)) {}
    Value(const char* s) : m_data(std::string(s ? s : "")) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(ValueList list);
    Value(ValueMap map);
    Value(ObjectRef ref) : m_data(std::move(ref)) {}

    // A weak reference to a shared object: compares by address, gives the object back
    // through object<T>() while it lives.
    template <typename T> static Value object(const std::shared_ptr<T>& p) {
        ObjectRef ref;
        ref.identity = static_cast<const void*>(p.get());
        ref.weak = std::static_pointer_cast<const void>(std::shared_ptr<const T>(p));
        ref.type = typeid(std::remove_cv_t<T>);
        return Value(std::move(ref));
    }
    // An address used as a tag: identity only, never dereferenced by the framework.
    static Value pointer(const void* p) {
        ObjectRef ref;
        ref.identity = p;
        return Value(std::move(ref));
    }

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Readers convert between numbers (and bools) where it makes sense; anything else
    // gives the fallback. Double to int saturates; NaN gives the fallback.
    bool toBool(bool fallback = false) const;
    int64_t toInt(int64_t fallback = 0) const;
    double toDouble(double fallback = 0) const;
    // The string, or an empty one.
    const std::string& toString() const;
    const ValueList& toList() const;
    const ValueMap& toMap() const;
    // The object's address, nullptr when this is not an object.
    const void* objectIdentity() const;
    // The object while it lives, when it was stored as a shared_ptr<T> of exactly this T.
    template <typename T> std::shared_ptr<T> object() const {
        auto* ref = std::get_if<ObjectRef>(&m_data);
        if (!ref || ref->type != std::type_index(typeid(std::remove_cv_t<T>))) return nullptr;
        auto locked = ref->weak.lock();
        if (!locked) return nullptr;
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(locked));
    }

    // A key of a map value (null when absent or not a map).
    const Value& operator[](const std::string& key) const;

    friend bool operator==(const Value& a, const Value& b);

private:
    template <std::integral I> static int64_t toInt64(I i) {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
            if (i > static_cast<uint64_t>(INT64_MAX)) return INT64_MAX;
        }
        return static_cast<int64_t>(i);
    }

    std::variant<std::monostate, bool, int64_t, double, std::string, ObjectRef,
                 std::shared_ptr<const ValueList>, std::shared_ptr<const ValueMap>>
        m_data;
};

// The value under key, or a null value when the map has none (std::map::at would throw).
const Value& valueForKey(const ValueMap& map, const std::string& key);

} // namespace platform
