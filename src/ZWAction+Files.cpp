// ZWAction's file, folder and size helpers.
#include "ZWAction.h"

#include "ElseObj/ZWLogger.h"
#include "platform/AppIdentity.h"
#include "platform/Process.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Finds free file names, creates, removes and opens files and folders, and measures sizes. File
// system errors are mostly swallowed through error codes, so callers see a neutral result such as
// false, 0 or nullopt, or nothing at all. Of the three folder measures, getFolderSizeByStart and
// getFolderSizeByFsReg add up the lengths of regular files, while getFolderSizeByDu reports the
// disk space in use, so their results can differ for the same folder.
bool exists(const std::string& path) {
    std::error_code ec;
    // Looks at a link itself and not at its target, so a dangling link counts as present and its
    // name as taken.
    return !path.empty() && fs::exists(fs::symlink_status(path, ec));
}

// Sums the sizes of regular files below the folder with opendir/readdir and lstat (links are
// not followed), folder by folder from a list of its own rather than by recursion, so a
// deep tree cannot exhaust the stack. Running out of memory ends the walk (logged), not the
// process.
uint64_t walkSize(const std::string& root) {
    uint64_t total = 0;
    try {
        std::vector<std::string> pending{root};
        while (!pending.empty()) {
            const std::string dir = std::move(pending.back());
            pending.pop_back();
            DIR* d = opendir(dir.c_str());
            // A folder that cannot be opened adds nothing and the walk goes on; a root that is no
            // folder therefore gives 0.
            if (!d) continue;
            while (dirent* e = readdir(d)) {
                if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
                std::string path = dir;
                // The test avoids a doubled slash when the folder is "/" itself.
                if (path.empty() || path.back() != '/') path += '/';
                path += e->d_name;
                struct stat st {};
                // An entry may vanish between being listed and being examined; it is then left
                // out.
                if (lstat(path.c_str(), &st) != 0) continue;
                if (S_ISDIR(st.st_mode))
                    pending.push_back(std::move(path));
                else if (S_ISREG(st.st_mode) && st.st_size > 0)
                    total += static_cast<uint64_t>(st.st_size);
            }
            closedir(d);
        }
    } catch (const std::bad_alloc&) {
        ZW_LOG_DEBUG("out of memory while measuring " + root + "; the size is incomplete");
    }
    return total;
}

} // namespace

std::string ZWAction::getOnlyFileName(const std::string& folder, const std::string& name,
                                      const std::optional<std::string>& extension) {
    auto candidate = [&](std::optional<int> i) {
        std::string c = folder + "/" + name;
        if (i) c += "_" + std::to_string(*i);
        if (extension) c += "." + *extension;
        return c;
    };
    std::string path = candidate(std::nullopt);
    // Tries the plain name first and then _1, _2 and so on: if a.txt and a_1.txt exist, the result
    // is a_2. Nothing is created here, so the name stays free only until someone else takes it.
    for (int i = 1; exists(path); ++i) {
        path = candidate(i);
        // Leaves before ++i would overflow the int; the last candidate is then returned untested.
        if (i == std::numeric_limits<int>::max()) break;
    }
    // The last component without its extension: the bare name.
    return fs::path(path).filename().stem().string();
}

std::string ZWAction::getOnlyFileNameByPath(const std::string& path) {
    const fs::path p(path);
    std::string ext = p.extension().string();
    // The extension comes with its dot, and getOnlyFileName adds one of its own.
    if (!ext.empty()) ext.erase(0, 1);
    return getOnlyFileName(p.parent_path().string(), p.stem().string(), ext);
}

void ZWAction::creatDirectoryPro(const std::string& path) {
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec)) return;
    // Creates the last level only, so the parent must already exist. A failure is not reported.
    fs::create_directory(path, ec);
}

void ZWAction::openDirectoryPro(const std::optional<std::string>& path) {
    if (path && exists(*path)) platform::WorkspaceService::shared().openFile(*path);
}

void ZWAction::selectFileByDir(const std::string& path) {
    if (exists(path)) platform::WorkspaceService::shared().selectFile(path);
}

void ZWAction::removeDirectory(const std::string& path) {
    if (!exists(path)) return;
    std::error_code ec;
    // Deletes a folder with everything below it; for a link only the link goes, not its target.
    fs::remove_all(path, ec);
}

std::optional<std::string> ZWAction::getSysPath() {
    const std::string& id = platform::appIdentity().identifier;
    const auto home = platform::dataHome();
    // Without an identifier the "support folder" would be the data home itself.
    if (id.empty() || !home) return std::nullopt;
    const std::string path = (fs::path(*home) / id).lexically_normal().string();
    ZW_LOG_DEBUG("SysPath = " + path);
    // The path is returned whether or not the folder could be created.
    creatDirectoryPro(path);
    return path;
}

std::string ZWAction::getSysVersion() {
    return platform::appIdentity().version;
}

bool ZWAction::checkAddCopyFileFromResourceWithPath(const std::string& folder,
                                                    const std::string& fileName) {
    if (folder.empty() || fileName.empty()) return false;
    const fs::path target = fs::path(folder) / fileName;
    // An existing target is kept as it is and not refreshed from the resources. A copy that fails
    // outright shows in the final check, since the error code is not examined.
    if (!exists(target.string())) {
        const fs::path source = fs::path(platform::appIdentity().resourcePath) / fileName;
        std::error_code ec;
        fs::copy(source, target, fs::copy_options::recursive, ec);
    }
    return exists(target.string());
}

std::optional<std::string> ZWAction::getAppPathByid(const std::string& identifier) {
    if (identifier.empty()) return std::nullopt;
    return platform::WorkspaceService::shared().applicationPath(identifier);
}

void ZWAction::openPage(const std::optional<std::string>& address) {
    if (!address) return;
    if (!platform::isOpenableURL(*address)) {
        ZW_LOG_DEBUG("not opening \"" + *address +
                     "\": only absolute URLs of the allowed schemes are opened");
        return;
    }
    platform::WorkspaceService::shared().openURL(*address);
}

void ZWAction::openFile(const std::optional<std::string>& path) {
    if (path) platform::WorkspaceService::shared().openFile(*path);
}

ZWFileRef* convertNSStringToFSRef(ZWFileRef* ref, const std::string& path) {
    if (!ref) return ref;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    // A path that does not exist leaves the reference untouched; valid is set only together with
    // an absolute path.
    if (!ec && exists(path)) {
        ref->path = absolute.lexically_normal().string();
        ref->valid = true;
    }
    return ref;
}

uint64_t ZWAction::getFolderSizeByStart(const std::string& path) {
    return walkSize(path);
}

uint64_t ZWAction::getFolderSizeByFsReg(const std::string& path) {
    ZWFileRef ref;
    // The conversion returns the pointer it was given, which is never null here, so the result can
    // be dereferenced directly.
    return fastFolderSizeAtFSRef(*convertNSStringToFSRef(&ref, path));
}

uint64_t ZWAction::fastFolderSizeAtFSRef(const ZWFileRef& ref) {
    if (!ref.valid) return 0;
    // The recursive iterator does not follow links to folders; links themselves add nothing.
    uint64_t total = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(ref.path, fs::directory_options::skip_permission_denied,
                                        ec);
    // An error while advancing ends the walk with the sum reached so far. Errors on a single entry
    // go to a separate code and only skip that entry.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        const auto status = it->symlink_status(sec);
        if (!sec && fs::is_regular_file(status)) {
            const auto size = it->file_size(sec);
            if (!sec) total += size;
        }
    }
    return total;
}

uint64_t ZWAction::getFolderSizeByDu(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        // "--" ends the options: a path beginning with "-" stays a path.
        auto r = platform::runProcess("/usr/bin/du", {"-k", "-d", "0", "--", path});
        if (!r) return 0;
        const std::string& out = r->output;
        const std::string head = out.substr(0, out.find(' '));
        long long kib = 0;
        // Parsing stops at the first character that is not a digit, so a tab after the number ends
        // it as well: a line starting with 12 and a tab gives 12, hence 12288 bytes. Output
        // without a leading number leaves 0.
        std::from_chars(head.data(), head.data() + head.size(), kib);
        if (kib <= 0) return 0;
        const uint64_t k = static_cast<uint64_t>(kib);
        // Saturates instead of wrapping when the byte count would exceed 64 bits.
        return k > UINT64_MAX / 1024 ? UINT64_MAX : k * 1024;
    }
    struct stat st {};
    // Anything but a folder is measured by its own length in bytes, following links, and not by
    // the disk space it takes up.
    if (stat(path.c_str(), &st) != 0 || st.st_size < 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

float ZWAction::getDiskFreeSizeGStr() {
    const auto free = platform::freeDiskSpace("/");
    if (!free) return 0;
    // Divides by 2^30, so 5368709120 free bytes give 5. An unavailable figure also reads as 0,
    // which callers cannot tell from a full disk.
    return static_cast<float>(static_cast<double>(*free) / 1073741824.0);
}
