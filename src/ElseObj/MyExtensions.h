// Array additions on std::vector: identity search and inserting a run of members.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace MyExtensions {

// Whether the very object (the same pointer, not an equal value) is in the array.
template <class T>
bool containsObjectIdenticalTo(const std::vector<std::shared_ptr<T>>& array, const T* object) {
    return std::any_of(array.begin(), array.end(),
                       [object](const std::shared_ptr<T>& p) { return p.get() == object; });
}
template <class T>
bool containsObjectIdenticalTo(const std::vector<std::shared_ptr<T>>& array,
                               const std::shared_ptr<T>& object) {
    return containsObjectIdenticalTo(array, object.get());
}
template <class T> bool containsObjectIdenticalTo(const std::vector<T*>& array, const T* object) {
    return std::find(array.begin(), array.end(), object) != array.end();
}

// Inserts the members of `items`, in their order, starting at `index` (index == size appends).
// An index outside 0..size changes nothing and returns false. `items` may be the receiver.
template <class T>
bool insertObjectsFromArray(std::vector<T>& receiver, const std::vector<T>& items, int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) > receiver.size()) return false;
    const std::vector<T> copy = items; // the receiver itself may be the source
    receiver.insert(receiver.begin() + static_cast<std::ptrdiff_t>(index), copy.begin(),
                    copy.end());
    return true;
}

} // namespace MyExtensions
