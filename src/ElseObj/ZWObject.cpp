// Descriptions of payload objects.
#include "ElseObj/ZWObject.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

// Builds an object's default text from its run-time type and address, keeping the mangled type
// name when demangling fails.
std::string ZWObject::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = (status == 0 && name) ? name : mangled;
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // the null of a failed call.
    std::free(name);
    return result;
}

std::string ZWObject::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    std::string text = "<";
    text.append(className()).append(": ").append(address).append(">");
    return text;
}

std::string ZWDescription(const ZWObject* object) {
    return object ? object->description() : std::string("(null)");
}
