// Bounded reads of regular files and saves through a temporary file renamed into place.
#include "platform/FileIO.h"

#include "platform/DebugLog.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

void setError(FileReadError* out, FileReadError e) {
    if (out) *out = e;
}

std::string describe(const char* what, const std::string& path, int err) {
    return std::string(what) + " " + path + ": " + std::strerror(err);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Six characters from [A-Za-z0-9] for a temporary name nobody guesses.
std::string randomSuffix() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[6];
    if (getrandom(raw, sizeof raw, GRND_NONBLOCK) != ssize_t(sizeof raw)) {
        static std::atomic<uint64_t> counter{0};
        uint64_t v = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     (uint64_t(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
        for (auto& b : raw) {
            b = static_cast<unsigned char>(v);
            v = (v >> 8) | (v << 56);
        }
    }
    std::string s;
    for (unsigned char b : raw)
        s += kChars[b % (sizeof kChars - 1)];
    return s;
}

void flushFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0)
        ZW_PLATFORM_DEBUG(describe("cannot flush the folder", folder, errno));
    if (dir >= 0) ::close(dir);
}

} // namespace

int openRegularFile(const std::string& path, FileReadError* error) {
    setError(error, FileReadError::None);
    if (path.empty() || path.find('\0') != std::string::npos) {
        setError(error, FileReadError::NotFound);
        return -1;
    }
    // A look before opening, so that no device is ever opened (opening one can act on it);
    // the check that counts is the one on the descriptor below.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        setError(error, err == ENOENT || err == ENOTDIR ? FileReadError::NotFound
                                                        : FileReadError::Unreadable);
        if (err != ENOENT && err != ENOTDIR) ZW_PLATFORM_DEBUG(describe("cannot read", path, err));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, FileReadError::NotRegularFile);
        ZW_PLATFORM_DEBUG("not reading " + path + ": " + kindOf(st.st_mode));
        return -1;
    }
    // Non-blocking: if a FIFO took the file's place meanwhile, the open returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        setError(error, err == ENOENT ? FileReadError::NotFound : FileReadError::Unreadable);
        if (err != ENOENT) ZW_PLATFORM_DEBUG(describe("cannot open", path, err));
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        setError(error, FileReadError::Unreadable);
        ZW_PLATFORM_DEBUG(describe("cannot read", path, err));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(error, FileReadError::NotRegularFile);
        ZW_PLATFORM_DEBUG("not reading " + path + ": " + kindOf(st.st_mode));
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes,
                                           FileReadError* error) {
    const int fd = openRegularFile(path, error);
    if (fd < 0) return std::nullopt;
    auto tooLarge = [&] {
        ::close(fd);
        setError(error, FileReadError::TooLarge);
        ZW_PLATFORM_DEBUG("not reading " + path + ": larger than " + std::to_string(maxBytes) +
                          " bytes");
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && uintmax_t(st.st_size) > maxBytes)
        return tooLarge();
    std::string data;
    // The size may change while reading (or be 0 for files the kernel makes up as they are
    // read): read to the end, one byte past the limit at most.
    if (st.st_size > 0) data.reserve(std::size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        const std::size_t room = maxBytes - data.size() + 1; // data.size() <= maxBytes here
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            setError(error, FileReadError::Unreadable);
            ZW_PLATFORM_DEBUG(describe("cannot read", path, err));
            return std::nullopt;
        }
        if (n == 0) break;
        if (std::size_t(n) > maxBytes - data.size()) return tooLarge();
        data.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return data;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::string target = path;
    mode_t keepMode = 0;
    bool replacing = false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Through a link to a file: replace the file, keep the link.
        if (::stat(path.c_str(), &st) == 0) {
            char* real = ::realpath(path.c_str(), nullptr);
            if (!real) {
                ZW_PLATFORM_DEBUG(describe("cannot resolve", path, errno));
                return false;
            }
            target = real;
            std::free(real);
        } else {
            st = {}; // a dangling link: the new file takes its place
        }
    }
    if (st.st_mode != 0) {
        if (!S_ISREG(st.st_mode)) {
            ZW_PLATFORM_DEBUG("not saving over " + path + ": " + kindOf(st.st_mode));
            return false;
        }
        replacing = true;
        keepMode = st.st_mode & 07777;
    }

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? "/"
                                                          : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string prefix =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." + name +
        ".";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix + randomSuffix();
        // A new file is made with 0666 and the kernel applies the umask; a replacement is
        // made private first and given the old file's mode before anything is in it.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    replacing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        ZW_PLATFORM_DEBUG(describe("cannot create a file beside", target, errno));
        return false;
    }
    bool ok = !replacing || ::fchmod(fd, keepMode) == 0;
    ok = ok && writeAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        ZW_PLATFORM_DEBUG(describe("cannot save", path, err));
        return false;
    }
    // The rename is on disk only once the folder is.
    flushFolder(folder);
    return true;
}

} // namespace platform
