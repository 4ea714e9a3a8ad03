// The root of the payload objects the framework carries for its hosts (tree node data,
// view list items), with identity, an ordering of their own and a readable description.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

// The index answered when something is not in a list: the largest signed 64-bit integer.
inline constexpr int64_t ZWNotFound = std::numeric_limits<int64_t>::max();

enum class ZWComparisonResult { orderedAscending = -1, orderedSame = 0, orderedDescending = 1 };

class ZWObject {
public:
    virtual ~ZWObject() = default;

    // How this object orders against another (nullptr allowed). The default knows no order
    // and answers orderedSame, so sorting keeps such objects in their current order.
    virtual ZWComparisonResult compare(const ZWObject* other) const {
        return ZWComparisonResult::orderedSame;
    }
    // The generic description: "<ClassName: 0xADDRESS>".
    virtual std::string description() const;
    // The class name used in descriptions (the demangled dynamic type).
    std::string className() const;

protected:
    ZWObject() = default;
    ZWObject(const ZWObject&) = default;
    ZWObject& operator=(const ZWObject&) = default;
};

using ZWObjectPtr = std::shared_ptr<ZWObject>;

// The description of an object that may be null, "(null)" for none.
std::string ZWDescription(const ZWObject* object);
inline std::string ZWDescription(const ZWObjectPtr& object) {
    return ZWDescription(object.get());
}

// A boxed value (a string, a number, any type with <), so hosts can hand plain values to
// the framework. Two boxes compare by their values when they box the same type.
template <class T> class ZWValue : public ZWObject {
public:
    explicit ZWValue(T v) : value(std::move(v)) {}
    static std::shared_ptr<ZWValue> make(T v) { return std::make_shared<ZWValue>(std::move(v)); }

    ZWComparisonResult compare(const ZWObject* other) const override {
        auto* o = dynamic_cast<const ZWValue*>(other);
        if (!o) return ZWComparisonResult::orderedSame;
        if (value < o->value) return ZWComparisonResult::orderedAscending;
        if (o->value < value) return ZWComparisonResult::orderedDescending;
        return ZWComparisonResult::orderedSame;
    }
    std::string description() const override {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(value);
        } else if constexpr (requires(std::ostream & out, const T& v) { out << v; }) {
            std::ostringstream out;
            out << value;
            return out.str();
        } else {
            return ZWObject::description();
        }
    }

    T value;
};
