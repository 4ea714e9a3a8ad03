// The keyed archive: round trips, registered classes only, atomic files, hostile archives.
#include "ElseObj/ZWKeyedArchive.h"

#include "../support/TempDir.h"
#include "ZWAction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tests send small object graphs through the archive, in memory and through files, and check
// what comes back. Note writes one value of each kind under a key and reads it back under the same
// key; its text is required, while the other keys fall back to defaults. Other is registered but
// of a different type, and Secret is not registered, so together they show what decoding must turn
// down. The fixture registers the first two around each test, because decoding finds a class by
// its registered name.
struct Note : ZWArchiving {
    std::string text;
    int64_t count = 0;
    double weight = 0;
    bool done = false;
    std::vector<uint8_t> bytes;
    std::shared_ptr<Note> next;
    std::vector<ZWArchivingPtr> children;

    std::string archiveClassName() const override { return "Note"; }
    void encodeWithCoder(ZWKeyedArchiver& c) const override {
        c.encodeString("text", text);
        c.encodeInt("count", count);
        c.encodeDouble("weight", weight);
        c.encodeBool("done", done);
        c.encodeData("bytes", bytes);
        // next may be null, as it is at the end of a chain, so a raw pointer is handed over
        // without being dereferenced.
        c.encodeObject("next", next.get());
        c.encodeObjects("children", children);
    }
    bool initWithCoder(const ZWKeyedUnarchiver& c) override {
        // Returning false here rejects the object, so a Note without readable text is not decoded
        // at all. The keys below use value_or and cannot fail that way.
        auto t = c.decodeString("text");
        if (!t) return false;
        text = *t;
        count = c.decodeInt("count").value_or(0);
        weight = c.decodeDouble("weight").value_or(0);
        done = c.decodeBool("done").value_or(false);
        bytes = c.decodeData("bytes").value_or(std::vector<uint8_t>{});
        next = c.decodeObject<Note>("next");
        children = c.decodeObjects("children");
        return true;
    }
};

// Registered too, but not a Note.
struct Other : ZWArchiving {
    std::string archiveClassName() const override { return "Other"; }
    void encodeWithCoder(ZWKeyedArchiver&) const override {}
    bool initWithCoder(const ZWKeyedUnarchiver&) override { return true; }
};

// Never registered.
struct Secret : Other {
    // Deriving from Other does not help: the name reported here is the one looked up, and it has
    // no registration.
    std::string archiveClassName() const override { return "Secret"; }
};

class ZWKeyedArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWKeyedArchive::registerClass<Note>("Note");
        ZWKeyedArchive::registerClass<Other>("Other");
    }
    void TearDown() override {
        // Registration outlives the fixture object, so it is undone here to keep one test's
        // classes out of the next.
        ZWKeyedArchive::unregisterClass("Note");
        ZWKeyedArchive::unregisterClass("Other");
    }
};

TEST_F(ZWKeyedArchiveTest, ValuesComeBackExactly) {
    Note n;
    // Line ends, a control byte, markup characters and trailing space must all survive the XML
    // form. The length 20 keeps one of the literal's two final spaces.
    n.text = std::string("line\r\nnext \x01 <&> \xc3\xa9  ", 20);
    n.count = INT64_MIN;
    // The sum is not exactly the double 0.3, and the check below compares exactly, so writing too
    // few digits would show up.
    n.weight = 0.1 + 0.2;
    n.done = true;
    n.bytes = {0, 255, 10, 13};
    n.next = std::make_shared<Note>();
    n.next->text = "   ";
    // Secret sits in the middle, so leaving it out must move the last Note to index 1 without
    // ending the list early.
    n.children = {std::make_shared<Other>(), std::make_shared<Secret>(), std::make_shared<Note>()};
    auto copy = std::dynamic_pointer_cast<Note>(
        ZWKeyedArchive::unarchiveObject(ZWKeyedArchive::archivedData(n)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text, n.text);
    EXPECT_EQ(copy->count, INT64_MIN);
    EXPECT_EQ(copy->weight, n.weight);
    EXPECT_TRUE(copy->done);
    EXPECT_EQ(copy->bytes, n.bytes);
    ASSERT_TRUE(copy->next);
    EXPECT_EQ(copy->next->text, "   ");
    // The unregistered class is left out; the others decode.
    ASSERT_EQ(copy->children.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Other>(copy->children[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<Note>(copy->children[1]));
}

TEST_F(ZWKeyedArchiveTest, OnlyRegisteredClassesDecodeIntoTheExpectedReference) {
    zwtest::TempDir dir;
    Note note;
    note.text = "kept";
    ASSERT_TRUE(ZWAction::SaveObject(note, dir / "note.arc"));
    ASSERT_TRUE(ZWAction::SaveObject(Other(), dir / "other.arc"));
    ASSERT_TRUE(ZWAction::SaveObject(Secret(), dir / "secret.arc"));

    auto original = std::make_shared<Note>();
    // Both pointers share one object. Comparing them after the failed copies shows that the
    // reference was not replaced, not merely that the values look alike.
    auto ref = original;
    EXPECT_FALSE(ZWAction::CopyObject(ref, dir / "other.arc"));  // registered, wrong class
    EXPECT_FALSE(ZWAction::CopyObject(ref, dir / "secret.arc")); // not registered
    EXPECT_FALSE(ZWAction::CopyObject(ref, dir / "missing.arc"));
    EXPECT_EQ(ref, original);
    EXPECT_TRUE(ZWAction::CopyObject(ref, dir / "note.arc"));
    EXPECT_EQ(ref->text, "kept");

    std::shared_ptr<Note> empty;
    EXPECT_FALSE(ZWAction::CopyObject(empty, dir / "note.arc")); // holds no object: unchanged
    EXPECT_EQ(empty, nullptr);

    // A deep copy is a new object with the same values.
    auto dest = std::make_shared<Note>();
    EXPECT_TRUE(ZWAction::CopyObject(note, dest));
    EXPECT_EQ(dest->text, "kept");
    std::shared_ptr<Other> wrong = std::make_shared<Other>();
    // Both classes are registered; the copy fails because a Note does not fit a reference to
    // Other.
    EXPECT_FALSE(ZWAction::CopyObject(note, wrong));
}

TEST_F(ZWKeyedArchiveTest, WritingIsAtomic) {
    zwtest::TempDir dir;
    Note n;
    n.text = "first";
    ASSERT_TRUE(ZWAction::SaveObject(n, dir / "a.arc"));
    // A path in a missing folder fails and leaves nothing behind.
    EXPECT_FALSE(ZWAction::SaveObject(n, dir / "missing/a.arc"));
    // Replacing keeps no temporary files.
    n.text = "second";
    ASSERT_TRUE(ZWAction::SaveObject(n, dir / "a.arc"));
    // Counts every entry in the folder, so a temporary file left by the failed save or by the
    // replacement would raise it above 1.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
    auto back =
        std::dynamic_pointer_cast<Note>(ZWKeyedArchive::unarchiveObjectWithFile(dir / "a.arc"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, "second");
}

// Saving over an archive keeps its mode (a private one stays private), and files other
// threads create meanwhile get their usual mode: the save never changes the umask.
TEST_F(ZWKeyedArchiveTest, SavingKeepsTheModeAndLeavesTheUmaskAlone) {
    zwtest::TempDir dir;
    Note n;
    n.text = "secret";
    const std::string path = dir / "private.arc";
    ASSERT_TRUE(ZWAction::SaveObject(n, path));
    // The mode is narrowed after the first save, so each later save has to carry 0600 over to the
    // file it puts in place.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // The umask belongs to the whole process, not to a thread. With 022, a file requested as 0666
    // comes out as 0644, so another mode in the probe thread means that the mask was changed
    // during a save.
    const mode_t mask = ::umask(022); // the test's own setting, made before the threads run
    std::atomic<bool> saving{true};
    std::atomic<int> created{0}, wrong{0};
    std::thread other([&] {
        const std::string probe = dir / "probe";
        // Goes on while saves are running, and for at least 1000 rounds if they finish early.
        for (int i = 0; saving || i < 1000; ++i) {
            // O_EXCL makes each successful open a new file. This matters because the umask applies
            // only at creation; reusing an old probe would hide a change.
            const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) continue;
            struct stat st {};
            ::fstat(fd, &st);
            if ((st.st_mode & 0777) != 0644) ++wrong;
            ++created;
            ::close(fd);
            ::unlink(probe.c_str());
        }
    });
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(ZWAction::SaveObject(n, path));
    saving = false;
    // The thread must have ended before the old umask is restored, or its last probes could get
    // another mode and be counted as wrong.
    other.join();
    ::umask(mask);
    EXPECT_GT(created.load(), 1000);
    EXPECT_EQ(wrong.load(), 0) << "of " << created.load() << " files made meanwhile";
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(ZWKeyedArchiveTest, ReadingAFifoOrADeviceGivesNothingAtOnce) {
    zwtest::TempDir dir;
    const std::string fifo = dir / "a.arc";
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a plain
    // open and read would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.arc");
    for (const std::string& path : {fifo, dir / "zero.arc", std::string("/dev/zero")})
        EXPECT_EQ(ZWKeyedArchive::unarchiveObjectWithFile(path), nullptr) << path;
}

TEST_F(ZWKeyedArchiveTest, HostileArchivesGiveNothing) {
    std::string deep = "<zwarchive version=\"1\">";
    // Each level is a complete Note with its text, and the closing tags match, so the nesting
    // depth is what sets this input apart, not broken markup.
    for (int i = 0; i < 10000; ++i)
        deep += "<object key=\"next\" class=\"Note\"><string key=\"text\"></string>";
    for (int i = 0; i < 10000; ++i)
        deep += "</object>";
    deep += "</zwarchive>";
    const std::string cases[] = {
        "",
        "not xml",
        "<zwarchive version=\"2\"><object class=\"Note\"/></zwarchive>",
        "<zwarchive version=\"1\"><object class=\"Secret\"/></zwarchive>",
        "<zwarchive version=\"1\"><object class=\"Note\"><string "
        "key=\"text\">zz</string></object></zwarchive>",
        "<zwarchive version=\"1\"><object class=\"Note\"><string "
        "key=\"text\">abc</string></object></zwarchive>",
        deep,
    };
    // Only the first 80 characters are printed on failure, since the deep case is hundreds of
    // kilobytes long.
    for (const auto& c : cases)
        EXPECT_EQ(ZWKeyedArchive::unarchiveObject(c), nullptr) << c.substr(0, 80);
    // Bad values of optional keys decode as missing.
    auto n = std::dynamic_pointer_cast<Note>(ZWKeyedArchive::unarchiveObject(
        "<zwarchive version=\"1\"><object class=\"Note\"><string key=\"text\"></string>"
        "<int key=\"count\">99999999999999999999</int><double key=\"weight\">x</double>"
        "<bool key=\"done\">yes</bool></object></zwarchive>"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->count, 0);
    EXPECT_FALSE(n->done);
}

} // namespace
