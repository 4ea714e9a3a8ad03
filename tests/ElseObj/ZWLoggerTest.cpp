// The logger: line text, the level filter, and how the log file is continued and reloaded.
#include "ElseObj/ZWLogger.h"
#include "ZWAction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A fresh logger writing its console lines into `console`, and an empty folder.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "zwlog-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        logger.setConsoleWriter([this](std::string_view l) { console.emplace_back(l); });
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    ZWLogger logger;
    std::vector<std::string> console;
};

} // namespace

TEST_F(LoggerTest, LineText) {
    struct Case {
        bool isLine;
        int level;
        std::optional<std::string_view> file;
        int line;
        std::string_view message;
        std::string expected;
    };
    const Case cases[] = {
        {true, 3, "F", 119, "M", "{F:119} [ZWDebugInfo] ----- M"},
        {true, 1, "a.cpp", 7, "up", "{a.cpp:7} [ZWSystemInfo] ----- up"},
        {true, 2, "b.cpp", -3, "", "{b.cpp:-3} [ZWArchive] ----- "},
        {true, 0, "c.cpp", 1, "zero", "{c.cpp:1} [(null)] ----- zero"},
        {true, 4, std::nullopt, 2, "t", "{(null):2} [ZWTempInfo] ----- t"},
        {false, 4, "d.cpp", 9, "plain", "[ZWTempInfo] ----- plain"},
        // A message is data: format directives are written as they stand, control
        // characters escaped so that the message stays one line.
        {false, 3, "e.cpp", 1, "%@ %d %s %n\nnext", "[ZWDebugInfo] ----- %@ %d %s %n\\nnext"},
        {false, 3, "e.cpp", 1, "a\r\x1b[2Jb\x7f\t\x01",
         "[ZWDebugInfo] ----- a\\r\\x1b[2Jb\\x7f\t\\x01"},
        {false, 3, "e.cpp", 1, "nel\u0085csi\u009b é ✓",
         "[ZWDebugInfo] ----- nel\\u0085csi\\u009b é ✓"},
        {true, 3, "f\nx.cpp", 1, "m", "{f\\nx.cpp:1} [ZWDebugInfo] ----- m"},
    };
    for (const Case& c : cases) {
        console.clear();
        logger.setIsLine(c.isLine);
        logger.log(c.message, c.level, c.file, c.line);
        ASSERT_EQ(console.size(), 1u) << c.expected;
        EXPECT_EQ(console[0], c.expected);
    }
}

TEST_F(LoggerTest, LevelFilterComparesUnsigned) {
    struct Case {
        int selLevel;
        int level;
        bool written;
    };
    const Case cases[] = {
        {4, 1, true},   {4, 4, true},   {4, 5, false}, {5, 5, true},    {1, 1, true},
        {1, 2, false},  {1, 4, false},  {1, 0, true},  {0, 0, true},    {0, 1, false},
        {4, -1, false}, {-1, -1, true}, {-1, 4, true}, {-2, -1, false},
    };
    for (const Case& c : cases) {
        console.clear();
        logger.setSelLevel(c.selLevel);
        logger.log("m", c.level, "f", 1);
        EXPECT_EQ(console.size(), c.written ? 1u : 0u)
            << "selLevel " << c.selLevel << " level " << c.level;
    }
}

TEST_F(LoggerTest, LevelNamesAndShortcuts) {
    EXPECT_EQ(ZWLogger::getLevelName(1), "ZWSystemInfo");
    EXPECT_EQ(ZWLogger::getLevelName(4), "ZWTempInfo");
    EXPECT_EQ(ZWLogger::getLevelName(0), std::nullopt);
    EXPECT_EQ(ZWLogger::getLevelName(5), std::nullopt);
    logger.system("s", "f", 1);
    logger.archive("a", "f", 2);
    logger.debug("d", "f", 3);
    logger.temp("t", "f", 4);
    EXPECT_EQ(console, (std::vector<std::string>{
                           "{f:1} [ZWSystemInfo] ----- s", "{f:2} [ZWArchive] ----- a",
                           "{f:3} [ZWDebugInfo] ----- d", "{f:4} [ZWTempInfo] ----- t"}));
}

// The ZWAction shortcuts and the macro act on the shared logger.
TEST_F(LoggerTest, SharedLoggerThroughActionsAndMacro) {
    ZWLogger& shared = ZWLogger::getLogger();
    EXPECT_EQ(&shared, &ZWLogger::getLogger());
    const int savedLevel = shared.selLevel();
    shared.setConsoleWriter([this](std::string_view l) { console.emplace_back(l); });

    ZWAction::setLoggerSysLevel();
    ZW_LOG_ARCHIVE("a");
    ZW_LOG_DEBUG("d");
    ZW_LOG_TEMP("t");
    EXPECT_TRUE(console.empty());
    const int line = __LINE__ + 1;
    ZW_LOG_SYSTEM("s");
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], "{ZWLoggerTest.cpp:" + std::to_string(line) + "} [ZWSystemInfo] ----- s");

    ZWAction::setLoggerTempLevel();
    console.clear();
    ZW_LOG_SYSTEM("s");
    ZW_LOG_ARCHIVE("a");
    ZW_LOG_DEBUG("d");
    ZW_LOG_TEMP("t");
    EXPECT_EQ(console.size(), 4u);
    ZWAction::setLoggerDebugLevel();
    EXPECT_EQ(shared.selLevel(), 3);
    ZWAction::setLoggerArcLevel();
    EXPECT_EQ(shared.selLevel(), 2);

    const auto savedPath = shared.logfilePath();
    ZWAction::setLoggerFilePath(std::nullopt);
    EXPECT_EQ(shared.logfilePath(), savedPath);
    ZWAction::setLoggerFilePath(dir.string());
    EXPECT_EQ(shared.logfilePath(), (dir / "ZWLog.txt").string());
    ZWAction::setLoggerHasFile(true);
    ZW_LOG_ARCHIVE("to file");
    ZWAction::setLoggerHasFile(false);
    EXPECT_NE(readFile(dir / "ZWLog.txt").find("[ZWArchive] ----- to file\n"), std::string::npos);

    shared.setLogfilePath(savedPath);
    shared.setSelLevel(savedLevel);
    shared.setConsoleWriter(nullptr);
}

TEST_F(LoggerTest, FileContinuesExistingLogOneLinePerMessage) {
    const fs::path file = dir / "app.log";
    writeFile(file, "old 1\nold 2\n");
    logger.setLogfilePath(file.string());
    logger.debug("first", "F", 1);
    EXPECT_EQ(readFile(file), "old 1\nold 2\n"); // file logging still off
    EXPECT_EQ(logger.logfileStr(), std::nullopt);

    logger.setIsLogFile(true);
    logger.debug("first", "F", 1);
    EXPECT_EQ(readFile(file), "old 1\nold 2\n{F:1} [ZWDebugInfo] ----- first\n");
    logger.setIsLine(false);
    logger.temp("second", "F", 2);
    EXPECT_EQ(readFile(file),
              "old 1\nold 2\n{F:1} [ZWDebugInfo] ----- first\n[ZWTempInfo] ----- second\n");
    EXPECT_EQ(logger.logfileStr(), readFile(file));
    logger.setSelLevel(3);
    logger.temp("filtered", "F", 3);
    EXPECT_EQ(logger.logfileStr(), readFile(file));
}

// Lines another writer added to the file while we log are kept: the file is extended,
// never rewritten from memory.
TEST_F(LoggerTest, WritingNeverDiscardsWhatTheFileHolds) {
    const fs::path file = dir / "ZWLog.txt";
    logger.setLogfilePath(dir.string());
    logger.setIsLine(false);
    logger.setIsLogFile(true);
    logger.temp("a", "F", 1);
    std::ofstream(file, std::ios::app) << "other\n";
    logger.temp("b", "F", 1);
    EXPECT_EQ(readFile(file), "[ZWTempInfo] ----- a\nother\n[ZWTempInfo] ----- b\n");
}

TEST_F(LoggerTest, SwitchingOnAgainReloadsTheFile) {
    const fs::path file = dir / "ZWLog.txt";
    logger.setLogfilePath(file.string());
    logger.setIsLine(false);
    logger.setIsLogFile(true);
    EXPECT_EQ(logger.logfileStr(), "");
    logger.temp("a", "F", 1);
    logger.setIsLogFile(false);
    logger.temp("while off", "F", 1);
    EXPECT_EQ(logger.logfileStr(), "[ZWTempInfo] ----- a\n"); // kept in memory while off
    writeFile(file, "replaced\n");
    logger.setIsLogFile(true);
    EXPECT_EQ(logger.logfileStr(), "replaced\n");
    logger.temp("b", "F", 1);
    EXPECT_EQ(readFile(file), "replaced\n[ZWTempInfo] ----- b\n");
}

TEST_F(LoggerTest, DirectoryAsLogPath) {
    logger.setLogfilePath(dir.string());
    EXPECT_EQ(logger.logfilePath(), (dir / "ZWLog.txt").string());
    logger.setLogfilePath(dir.string() + "/");
    EXPECT_EQ(logger.logfilePath(), (dir / "ZWLog.txt").string());
    const std::string missing = (dir / "not-yet").string();
    logger.setLogfilePath(missing);
    EXPECT_EQ(logger.logfilePath(), missing); // a path that does not exist is the file itself

    // When the file name itself is taken by a directory, file logging stays silent and the
    // directory is left alone; the console still gets every line.
    fs::create_directory(dir / "ZWLog.txt");
    logger.setLogfilePath(dir.string());
    logger.setIsLogFile(true);
    EXPECT_EQ(logger.logfileStr(), std::nullopt);
    logger.temp("x", "F", 1);
    EXPECT_EQ(console.size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir / "ZWLog.txt"));
    EXPECT_TRUE(fs::is_empty(dir / "ZWLog.txt"));
}

TEST_F(LoggerTest, FileNotUtf8KeepsFileLoggingSilentUntilReadable) {
    const fs::path file = dir / "ZWLog.txt";
    const std::string binary = "ok\n\xff\xfe bytes\n";
    writeFile(file, binary);
    logger.setLogfilePath(file.string());
    logger.setIsLogFile(true);
    EXPECT_EQ(logger.logfileStr(), std::nullopt);
    logger.temp("x", "F", 1);
    EXPECT_EQ(readFile(file), binary);

    writeFile(file, "fixed\n");
    logger.setIsLine(false);
    logger.setIsLogFile(true);
    logger.temp("y", "F", 1);
    EXPECT_EQ(readFile(file), "fixed\n[ZWTempInfo] ----- y\n");
}

// A class name read from an archive that holds a line end cannot add an entry of its own.
TEST_F(LoggerTest, MessageWithLineEndsStaysOneLineInTheFile) {
    const fs::path file = dir / "ZWLog.txt";
    logger.setLogfilePath(file.string());
    logger.setIsLogFile(true);
    logger.debug("unregistered class Evil\n{Fake.cpp:1} [ZWSystemInfo] ----- forged\r", "A", 2);
    EXPECT_EQ(readFile(file), "{A:2} [ZWDebugInfo] ----- unregistered class "
                              "Evil\\n{Fake.cpp:1} [ZWSystemInfo] ----- forged\\r\n");
}

// A log path naming a FIFO, a device or a link to one: switching file logging on neither
// blocks nor reads without end, and lines never go there (a FIFO with a reader would take
// them, a device is no log).
TEST_F(LoggerTest, LogPathThatIsNoRegularFileKeepsFileLoggingSilent) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.log");
    fs::create_symlink(fifo, dir / "fifo.log");
    for (const fs::path& path : {fifo, dir / "zero.log", dir / "fifo.log"}) {
        SCOPED_TRACE(path.string());
        logger.setLogfilePath(path.string());
        logger.setIsLogFile(true);
        EXPECT_EQ(logger.logfileStr(), std::nullopt);
        console.clear();
        logger.temp("x", "F", 1);
        EXPECT_EQ(console.size(), 1u);
        logger.setIsLogFile(false);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    // Larger than the logger continues (a sparse file): left alone too.
    const fs::path big = dir / "big.log";
    writeFile(big, "");
    fs::resize_file(big, ZWLogger::kMaxLogFileBytes + 1);
    logger.setLogfilePath(big.string());
    logger.setIsLogFile(true);
    EXPECT_EQ(logger.logfileStr(), std::nullopt);
    logger.temp("x", "F", 1);
    EXPECT_EQ(fs::file_size(big), ZWLogger::kMaxLogFileBytes + 1);
}

// A failed write loses nothing: the lines go out with the next message that can be written.
TEST_F(LoggerTest, FailedWriteIsRetriedWithTheNextLine) {
    const fs::path sub = dir / "later";
    logger.setLogfilePath((sub / "ZWLog.txt").string());
    logger.setIsLine(false);
    logger.setIsLogFile(true);
    logger.temp("a", "F", 1);
    EXPECT_FALSE(fs::exists(sub));
    fs::create_directory(sub);
    logger.temp("b", "F", 1);
    EXPECT_EQ(readFile(sub / "ZWLog.txt"), "[ZWTempInfo] ----- a\n[ZWTempInfo] ----- b\n");
}

TEST_F(LoggerTest, NewPathReceivesTheTextInMemory) {
    const fs::path a = dir / "a.log", b = dir / "b.log", c = dir / "c.log";
    writeFile(a, "old\n");
    logger.setIsLine(false);
    logger.setLogfilePath(a.string());
    logger.setIsLogFile(true);
    logger.temp("1", "F", 1);

    logger.setLogfilePath(b.string());
    logger.temp("2", "F", 1);
    EXPECT_EQ(readFile(b), "old\n[ZWTempInfo] ----- 1\n[ZWTempInfo] ----- 2\n");
    EXPECT_EQ(readFile(a), "old\n[ZWTempInfo] ----- 1\n");

    // Back to a file that holds the start of the text: it is continued, nothing doubled.
    logger.setLogfilePath(a.string());
    logger.temp("3", "F", 1);
    EXPECT_EQ(readFile(a),
              "old\n[ZWTempInfo] ----- 1\n[ZWTempInfo] ----- 2\n[ZWTempInfo] ----- 3\n");

    // A file with other lines keeps them; the text in memory follows.
    writeFile(c, "c's own\n");
    logger.setLogfilePath(c.string());
    logger.temp("4", "F", 1);
    EXPECT_EQ(readFile(c), "c's own\nold\n[ZWTempInfo] ----- 1\n[ZWTempInfo] ----- 2\n"
                           "[ZWTempInfo] ----- 3\n[ZWTempInfo] ----- 4\n");
}

TEST_F(LoggerTest, DefaultPathIsUnderTheStateFolderAndCreatedOnWrite) {
    const char* saved = std::getenv("XDG_STATE_HOME");
    const std::optional<std::string> savedValue =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_STATE_HOME", dir.c_str(), 1);
    ZWLogger fresh;
    if (savedValue)
        setenv("XDG_STATE_HOME", savedValue->c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");

    ASSERT_TRUE(fresh.logfilePath());
    const fs::path path = *fresh.logfilePath();
    EXPECT_EQ(path.filename(), "ZWLog.txt");
    EXPECT_EQ(path.parent_path().parent_path(), dir);
    EXPECT_EQ(fresh.selLevel(), 4);
    EXPECT_TRUE(fresh.isLine());
    EXPECT_FALSE(fresh.isLogFile());

    fresh.setConsoleWriter([](std::string_view) {});
    fresh.setIsLogFile(true);
    fresh.temp("t", "F", 1);
    EXPECT_EQ(readFile(path), "{F:1} [ZWTempInfo] ----- t\n");
}
