// Keyed archives from outside: unarchiving any bytes must not crash, leak or recurse without
// bound, and what decodes must archive again and decode to the same archive.
#include "ElseObj/ZWKeyedArchive.h"
#include "FuzzConsole.h"

#include <cstdint>
#include <string>

namespace {

// Next lets input build chains of nodes, and list can hold any registered class, so decoding meets
// nesting of both kinds.
struct Node : ZWArchiving {
    std::string text;
    int64_t number = 0;
    std::shared_ptr<Node> next;
    std::vector<ZWArchivingPtr> list;
    std::string archiveClassName() const override { return "Node"; }
    void encodeWithCoder(ZWKeyedArchiver& c) const override {
        c.encodeString("text", text);
        c.encodeInt("number", number);
        c.encodeObject("next", next.get());
        c.encodeObjects("list", list);
    }
    bool initWithCoder(const ZWKeyedUnarchiver& c) override {
        text = c.decodeString("text").value_or("");
        number = c.decodeInt("number").value_or(0);
        // encodeWithCoder writes none of these three keys and the results are dropped; the calls
        // only run the typed readers on whatever the input stored there.
        c.decodeDouble("d");
        c.decodeBool("b");
        c.decodeData("data");
        next = c.decodeObject<Node>("next");
        list = c.decodeObjects("list");
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zwfuzz::silenceConsole();
    // The same name archiveClassName returns, so that an archive written from a Node decodes to a
    // Node again.
    ZWKeyedArchive::registerClass<Node>("Node");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto object =
        ZWKeyedArchive::unarchiveObject(std::string(reinterpret_cast<const char*>(data), size));
    if (!object) return 0;
    // The second archive is compared with this one, not with the input, which may differ: a
    // missing number decodes to 0 and is then written out.
    const std::string again = ZWKeyedArchive::archivedData(*object);
    auto second = ZWKeyedArchive::unarchiveObject(again);
    if (!second || ZWKeyedArchive::archivedData(*second) != again) __builtin_trap();
    return 0;
}
