// Property-list files from outside (skin settings): any bytes, read from a real file through
// the bounded reader, give nothing or a value whose containers all come back intact, and a
// glide menu's attributes loaded from them stay sane.
#include "Component/ZWSGlideMenuView/ZWGlideMenuAtt.h"
#include "FuzzConsole.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
// The input goes to the settings file of a folder of our own, made by mkdtemp in $TMPDIR
// when set, removed at exit.
std::string g_folder;
std::string g_file;

void walk(const platform::Value& v) {
    // Every element reachable, without recursion through the value (the reader caps depth).
    std::vector<const platform::Value*> stack{&v};
    while (!stack.empty()) {
        const platform::Value* at = stack.back();
        stack.pop_back();
        for (const auto& item : at->toList())
            stack.push_back(&item);
        for (const auto& [key, item] : at->toMap())
            stack.push_back(&item);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zwfuzz::silenceConsole();
    const char* tmp = std::getenv("TMPDIR");
    g_folder = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/zw-plist-fuzz-XXXXXX";
    if (!mkdtemp(g_folder.data())) std::abort();
    g_folder += '/';
    g_file = g_folder + "ZWComponent-setting.plist";
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(g_file.c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) return 0;

    if (auto v = platform::readPropertyListFile(g_file)) walk(*v);

    ZWGlideMenuAtt att;
    att.loadDataFromPath(g_folder);
    for (const auto& c :
         {att.itemFameColor, att.itemSelFameColor, att.itemGroundColorA, att.itemGroundColorB,
          att.itemSelGroundColorA, att.itemSelGroundColorB, att.itemFontColor, att.backGroundColor})
        if (c)
            for (double x : {c->red, c->green, c->blue, c->alpha})
                if (!(x >= 0 && x <= 1)) __builtin_trap();
    return 0;
}
