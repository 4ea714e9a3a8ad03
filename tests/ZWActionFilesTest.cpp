// ZWAction's file, folder and size helpers, on real folders made for each test.
#include "ZWAction.h"

#include "platform/AppIdentity.h"
#include "platform/testing/FakeSystemServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

TEST(ZWActionFiles, FreeFileNames) {
    zwtest::TempDir dir;
    for (const char* f : {"a.txt", "a_1.txt", "n", "n_1", "e.", "report.pdf"})
        dir.write(f, "x");
    const std::string d = dir.path().string();
    struct Case {
        std::string name;
        std::optional<std::string> extension;
        std::string expected;
    } cases[] = {
        {"a", "txt", "a_2"},
        {"free", "txt", "free"},
        {"n", std::nullopt, "n_2"},
        {"a", std::nullopt, "a"}, // a.txt is not a
        {"e", "", "e_1"},         // an empty extension counts: candidates end in a dot
        {"report", "pdf", "report_1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZWAction::getOnlyFileName(d, c.name, c.extension), c.expected) << c.name;
    EXPECT_EQ(ZWAction::getOnlyFileNameByPath(dir / "report.pdf"), "report_1");
    EXPECT_EQ(ZWAction::getOnlyFileNameByPath(dir / "n"), "n");   // "n." is free
    EXPECT_EQ(ZWAction::getOnlyFileNameByPath(dir / "e"), "e_1"); // "e." is taken
}

TEST(ZWActionFiles, FoldersAreMadeAndRemoved) {
    zwtest::TempDir dir;
    ZWAction::creatDirectoryPro(dir / "new");
    EXPECT_TRUE(fs::is_directory(dir / "new"));
    ZWAction::creatDirectoryPro(dir / "no/parents"); // parents are not made
    EXPECT_FALSE(fs::exists(dir / "no"));
    dir.write("new/inside/file", "x");
    ZWAction::removeDirectory(dir / "new");
    EXPECT_FALSE(fs::exists(dir / "new"));
}

TEST(ZWActionFiles, SupportFolderUnderTheDataHome) {
    zwtest::TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    const auto identity = platform::appIdentity();
    platform::setAppIdentity({"org.example.Viewer", "2.1", dir / "res", {}});

    EXPECT_EQ(ZWAction::getSysPath(), dir / "org.example.Viewer");
    EXPECT_TRUE(fs::is_directory(dir / "org.example.Viewer"));
    EXPECT_EQ(ZWAction::getSysVersion(), "2.1");

    // Copies a resource once; an existing target is left as it is.
    dir.write("res/skin.plist", "resource");
    dir.write("target/kept.plist", "mine");
    EXPECT_TRUE(ZWAction::checkAddCopyFileFromResourceWithPath(dir / "target", "skin.plist"));
    EXPECT_TRUE(fs::exists(dir / "target/skin.plist"));
    EXPECT_TRUE(ZWAction::checkAddCopyFileFromResourceWithPath(dir / "target", "kept.plist"));
    EXPECT_EQ(fs::file_size(dir / "target/kept.plist"), 4u);
    EXPECT_FALSE(ZWAction::checkAddCopyFileFromResourceWithPath(dir / "target", "missing"));
    EXPECT_FALSE(ZWAction::checkAddCopyFileFromResourceWithPath("", "skin.plist"));

    platform::setAppIdentity({});
    EXPECT_EQ(ZWAction::getSysPath(), std::nullopt); // never the data home itself

    platform::setAppIdentity(identity);
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(ZWActionFiles, WorkspaceRequestsOnlyForWhatExists) {
    platform::testing::ScopedFakeWorkspace workspace;
    zwtest::TempDir dir;
    const std::string file = dir.write("shown.txt", "x");
    ZWAction::selectFileByDir(file);
    ZWAction::selectFileByDir(dir / "missing");
    ZWAction::openDirectoryPro(dir.path().string());
    ZWAction::openDirectoryPro(std::nullopt);
    ZWAction::openPage("https://example.org/a%20b");
    ZWAction::openPage(std::nullopt);
    // Not absolute URLs of an allowed scheme: never reach the workspace.
    for (const char* refused : {"--version", "-h", "/etc/passwd", "https://example.org/a b",
                                "javascript:alert(1)", "x-unknown:thing"})
        ZWAction::openPage(std::string(refused));
    ZWAction::openFile(file);
    workspace->applications["org.example.App"] = "/usr/share/applications/org.example.App.desktop";
    EXPECT_EQ(ZWAction::getAppPathByid("org.example.App"),
              "/usr/share/applications/org.example.App.desktop");
    EXPECT_EQ(ZWAction::getAppPathByid(""), std::nullopt);
    EXPECT_EQ(workspace->requests,
              (std::vector<std::string>{"selectFile " + file, "openFile " + dir.path().string(),
                                        "openURL https://example.org/a%20b", "openFile " + file}));
}

// A folder of 100 + 20 bytes, a link to a 1000-byte file outside and a link to its own parent.
struct SizeFixture {
    zwtest::TempDir dir, outside;
    std::string root;
    SizeFixture() {
        dir.write("tree/a", std::string(100, 'a'));
        dir.write("tree/sub/b", std::string(20, 'b'));
        outside.write("big", std::string(1000, 'c'));
        root = dir / "tree";
        fs::create_symlink(outside / "big", root + "/link-to-big");
        fs::create_directory_symlink(root, root + "/sub/loop");
    }
};

TEST(ZWActionFiles, FolderSizesNeverFollowLinks) {
    SizeFixture f;
    EXPECT_EQ(ZWAction::getFolderSizeByStart(f.root), 120u);
    EXPECT_EQ(ZWAction::getFolderSizeByStart(f.root), 120u); // a fresh total each call
    EXPECT_EQ(ZWAction::getFolderSizeByStart(f.root + "/"), 120u);
    EXPECT_EQ(ZWAction::getFolderSizeByFsReg(f.root), 120u);
    EXPECT_EQ(ZWAction::getFolderSizeByStart(f.dir / "missing"), 0u);
    EXPECT_EQ(ZWAction::getFolderSizeByFsReg(f.dir / "missing"), 0u);

    ZWFileRef ref;
    EXPECT_EQ(convertNSStringToFSRef(&ref, f.dir / "missing"), &ref);
    EXPECT_FALSE(ref.valid);
}

TEST(ZWActionFiles, DiskUsageOfFoldersAndFiles) {
    SizeFixture f;
    // du counts whole KiB blocks of the folder (its entries and the two files).
    const uint64_t du = ZWAction::getFolderSizeByDu(f.root);
    EXPECT_GT(du, 0u);
    EXPECT_EQ(du % 1024, 0u);
    EXPECT_LT(du, 1000u * 1024);
    // A regular file: its size in bytes, not rounded.
    EXPECT_EQ(ZWAction::getFolderSizeByDu(f.root + "/a"), 100u);
    EXPECT_EQ(ZWAction::getFolderSizeByDu(f.dir / "missing"), 0u);

    // A folder whose name begins with "-" is measured, not taken as an option of du.
    const std::string dash = f.dir / "-k";
    fs::create_directory(dash);
    f.dir.write("-k/x", std::string(5000, 'x'));
    const auto cwd = fs::current_path();
    fs::current_path(f.dir.path());
    const uint64_t relative = ZWAction::getFolderSizeByDu("-k");
    fs::current_path(cwd);
    EXPECT_GE(relative, 5000u);
    EXPECT_EQ(relative, ZWAction::getFolderSizeByDu(dash));
}

TEST(ZWActionFiles, FreeSpaceIsPositive) {
    EXPECT_GT(ZWAction::getDiskFreeSizeGStr(), 0.0f);
}

} // namespace
