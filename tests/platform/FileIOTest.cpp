// Bounded reads of regular files (FIFOs, devices and links to them are refused without
// blocking) and saves that never lose the old file: on a full disk, a read-only disk, over
// files of every mode, through links.
#include "platform/FileIO.h"
#include "platform/DebugLog.h"

#include "../support/TempDir.h"
#include "../support/TmpfsMount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FileReadError;

namespace {

// Uses a plain stream instead of the platform reader, so checks on saves don't rest on the code
// under test. A file that can't be opened gives an empty string, not an error, so compare the
// result with non-empty text.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Follows links, so a link reports its target's mode. The mask drops the file type bits and keeps
// setuid, setgid and sticky. The result of stat is not checked: a missing path leaves the zeroed
// struct and gives 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// The umask as the kernel reports it, read without changing it.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The value follows a tab, which stoul skips, and is octal: "0022" becomes 022.
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return mode_t(std::stoul(line.substr(6), nullptr, 8));
    // Fallback for a system whose status file can't be read or has no such line.
    return 022;
}

// Directory order is unspecified, hence the sort. Dot files are listed too, so a hidden temporary
// left by a save would show up in the comparison.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// captureLine is a plain function with no object of its own, so it finds the current collector
// through this pointer. Null means nobody is collecting and lines are dropped.
std::vector<std::string>* g_lines = nullptr;
void captureLine(std::string_view message, const char*, int) {
    if (g_lines) g_lines->emplace_back(message);
}

// Collects the toolkit's debug lines while it lives.
struct CapturedDebugLines {
    std::vector<std::string> lines;
    // Put back by the destructor. Only one collector may live at a time, because the destructor
    // sets g_lines to null and not to an earlier collector's vector.
    platform::DebugLogHandler previous;
    CapturedDebugLines() {
        // Set before the handler is installed, so that the first line already has somewhere to go.
        // The destructor undoes the two in reverse order.
        g_lines = &lines;
        previous = platform::setDebugLogHandler(&captureLine);
    }
    ~CapturedDebugLines() {
        platform::setDebugLogHandler(previous);
        g_lines = nullptr;
    }
};

} // namespace

TEST(FileIO, ReadsRegularFilesUpToTheLimit) {
    zwtest::TempDir dir;
    struct Case {
        std::size_t size, limit;
        bool read;
    };
    // The limit is inclusive: 10 bytes at limit 10 are read, 11 are refused, and an empty file
    // passes even at limit 0.
    const Case cases[] = {
        {0, 0, true},           {0, 10, true},           {10, 10, true}, {11, 10, false},
        {200000, 200000, true}, {200001, 200000, false}, {1, 0, false},
    };
    for (const Case& c : cases) {
        std::string content(c.size, '\0');
        // The bytes run through all 256 values, so shifted or lost data shows. Zero is among them
        // (i = 73 gives 512, which is 0 as a byte), so a read that stops at a NUL fails.
        for (std::size_t i = 0; i < c.size; ++i)
            content[i] = char(i * 7 + 1);
        const std::string path = dir.write("f", content);
        FileReadError error = FileReadError::None;
        const auto data = platform::readRegularFile(path, c.limit, &error);
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
        EXPECT_EQ(data.has_value(), c.read);
        EXPECT_EQ(error, c.read ? FileReadError::None : FileReadError::TooLarge);
        if (data) {
            EXPECT_EQ(*data, content);
        }
    }
    // A file whose size the kernel only knows once it is read (st_size 0).
    const auto status = platform::readRegularFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Umask:"), std::string::npos);
    // With st_size 0 a check of the reported size would let this through; the limit has to hold
    // for the bytes actually read.
    EXPECT_FALSE(platform::readRegularFile("/proc/self/status", 8));
}

// None of these may block or read without end: a FIFO with no writer would block an
// ordinary open for ever, /dev/zero gives gigabytes a second.
TEST(FileIO, RefusesWhatIsNotARegularFileAtOnce) {
    zwtest::TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink("/dev/zero", dir / "zero.png");
    fs::create_symlink(fifo, dir / "fifo-link.xml");
    fs::create_symlink(dir / "nothing", dir / "dangling");
    struct Case {
        std::string path;
        FileReadError error;
        const char* logged; // a word the debug line holds, or nullptr for no line
    };
    // Links are judged by what they point to: one to a device is refused like the device, and a
    // dangling one counts as not found, like a missing file.
    const Case cases[] = {
        {"/dev/zero", FileReadError::NotRegularFile, "device"},
        {dir / "zero.png", FileReadError::NotRegularFile, "device"},
        {fifo, FileReadError::NotRegularFile, "FIFO"},
        {dir / "fifo-link.xml", FileReadError::NotRegularFile, "FIFO"},
        {dir / "folder", FileReadError::NotRegularFile, "directory"},
        {dir / "missing", FileReadError::NotFound, nullptr},
        {dir / "dangling", FileReadError::NotFound, nullptr},
        {"", FileReadError::NotFound, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CapturedDebugLines debug;
        FileReadError error = FileReadError::None;
        // The limit is a full gigabyte, so the refusal has to come from the file's type and not
        // from its size.
        EXPECT_EQ(platform::readRegularFile(c.path, std::size_t(1) << 30, &error), std::nullopt);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(platform::openRegularFile(c.path), -1);
        if (c.logged) {
            // Fatal, because front() on an empty vector is undefined.
            ASSERT_FALSE(debug.lines.empty());
            EXPECT_NE(debug.lines.front().find(c.path), std::string::npos) << debug.lines.front();
            EXPECT_NE(debug.lines.front().find(c.logged), std::string::npos) << debug.lines.front();
        } else {
            EXPECT_TRUE(debug.lines.empty());
        }
    }
}

TEST(FileIO, OpenRegularFileGivesABlockingDescriptor) {
    zwtest::TempDir dir;
    const std::string path = dir.write("a", "abc");
    const int fd = platform::openRegularFile(path);
    ASSERT_GE(fd, 0);
    // Opening with O_NONBLOCK is how a FIFO is kept from blocking; the flag must not remain on the
    // descriptor the caller gets.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    // Close-on-exec keeps the descriptor from leaking into programs the process starts.
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    char buf[4] = {};
    EXPECT_EQ(::read(fd, buf, sizeof buf), 3);
    ::close(fd);
}

TEST(FileIO, SaveReplacesTheFileAndKeepsItsMode) {
    zwtest::TempDir dir;
    // An ordinary user can't open a 0444 file for writing, so that mode passes only if the save
    // replaces the file instead of writing into it.
    for (mode_t mode : {0600, 0640, 0644, 0755, 0444}) {
        SCOPED_TRACE(mode);
        const std::string path = dir.write("f", "old contents");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(platform::writeFileAtomically(path, "new"));
        EXPECT_EQ(slurp(path), "new");
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"f"}); // no temporary left
        fs::remove(path);
    }
    // A new file: 0666 under the umask, which is left alone.
    const mode_t mask = currentUmask();
    ASSERT_TRUE(platform::writeFileAtomically(dir / "new", std::string(100000, 'x')));
    // With the common umask 022 this is 0644.
    EXPECT_EQ(modeOf(dir / "new"), 0666 & ~mask);
    EXPECT_EQ(currentUmask(), mask);
    EXPECT_EQ(slurp(dir / "new"), std::string(100000, 'x'));
    // A relative path saves in the working folder.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    // Not an ASSERT: a failure must still reach the line that restores the working folder, which
    // the whole process shares.
    EXPECT_TRUE(platform::writeFileAtomically("relative", "r"));
    fs::current_path(cwd);
    EXPECT_EQ(slurp(dir / "relative"), "r");
}

TEST(FileIO, SaveThroughALinkReplacesItsTarget) {
    zwtest::TempDir dir;
    const std::string target = dir.write("sub/real.png", "old");
    ::chmod(target.c_str(), 0600);
    // The link's text is relative and resolves against the link's own folder, not the working
    // folder.
    fs::create_symlink("sub/real.png", dir / "link.png");
    ASSERT_TRUE(platform::writeFileAtomically(dir / "link.png", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(namesIn(dir.path() / "sub"), std::vector<std::string>{"real.png"});
}

TEST(FileIO, SaveRefusesFoldersFifosAndMissingFolders) {
    zwtest::TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(fifo, dir / "fifo-link");
    for (const std::string& path :
         {fifo, dir / "fifo-link", dir / "folder", dir / "no/such/folder/f", std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(platform::writeFileAtomically(path, "data"));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(dir / "fifo-link"));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    // The exact list also shows that the missing parent "no" was not created.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"fifo", "fifo-link", "folder"}));
}

TEST(FileIO, SaveOnAFullDiskKeepsTheOldFile) {
    zwtest::TmpfsMount disk(64 * 1024);
    ZW_REQUIRE_MOUNT(disk);
    const std::string path = disk / "image.png";
    const std::string good(10000, 'g');
    ASSERT_TRUE(platform::writeFileAtomically(path, good));
    // One MiB is sixteen times the disk, so the write must run out of space.
    EXPECT_FALSE(platform::writeFileAtomically(path, std::string(1 << 20, 'b')));
    EXPECT_EQ(slurp(path), good);
    // A partial temporary left here would also hold on to the space the next save needs.
    EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"image.png"});
    // Space again: the next save goes through.
    EXPECT_TRUE(platform::writeFileAtomically(path, "small"));
    EXPECT_EQ(slurp(path), "small");
}

TEST(FileIO, SaveOnAReadOnlyDiskKeepsTheOldFile) {
    zwtest::TmpfsMount disk(1 << 20);
    ZW_REQUIRE_MOUNT(disk);
    const std::string path = disk / "a.txt";
    ASSERT_TRUE(platform::writeFileAtomically(path, "kept"));
    ASSERT_TRUE(disk.makeReadOnly());
    // Starts after the successful save, so the count below covers just the two refused ones, one
    // line each.
    CapturedDebugLines debug;
    EXPECT_FALSE(platform::writeFileAtomically(path, "lost"));
    EXPECT_FALSE(platform::writeFileAtomically(disk / "new.txt", "lost"));
    EXPECT_EQ(slurp(path), "kept");
    EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"a.txt"});
    ASSERT_EQ(debug.lines.size(), 2u);
    EXPECT_NE(debug.lines[0].find("Read-only file system"), std::string::npos) << debug.lines[0];
}
