// The shared logger. The log file only ever grows by appends, so a crash in the middle of
// a write can cost at most the line being written, never the lines before it.
#include "ElseObj/ZWLogger.h"

#include "platform/Utf8.h"
#include "platform/DebugLog.h"
#include "platform/FileIO.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLogFileName = "ZWLog.txt";

std::string programName() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.filename().empty()) return exe.filename().string();
    return "ZWDodOzoriroz";
}

// NSLog-style console line: local date and time with milliseconds, program[pid], text.
void writeToStderr(std::string_view text) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&secs, &tm);
    char stamp[64];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    static const std::string name = programName();
    std::string line(stamp, n);
    char tail[32];
    std::snprintf(tail, sizeof tail, ".%03d ", static_cast<int>(ms));
    line += tail;
    line += name;
    line += '[' + std::to_string(::getpid()) + "] ";
    line += text;
    line += '\n';
    // One write per line so lines from several threads do not interleave.
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t w = ::write(STDERR_FILENO, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        left -= static_cast<std::size_t>(w);
    }
}

// Appends bytes to the file; returns how many reached it. Only a regular file (or a new
// one) is written: a FIFO would block the program and a device is no log.
std::size_t appendToFile(const std::string& path, std::string_view bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 0;
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return 0;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    ::close(fd);
    return done;
}

void logToolkitDebugLine(std::string_view message, const char* file, int line) {
    ZWLogger::getLogger().debug(message,
                                file ? std::optional<std::string_view>(file) : std::nullopt, line);
}

// The toolkit's debug lines go to the shared logger as soon as the logger is linked in.
[[maybe_unused]] const bool kToolkitLinesInstalled =
    (platform::setDebugLogHandler(&logToolkitDebugLine), true);

// Control characters would let a message start a line of its own (a forged entry) or
// drive the terminal: each is written as an escape instead. Tab stays.
void appendEscaped(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // C1 controls (U+0080..U+009F): NEL ends a line for some readers, CSI starts a
            // terminal command.
            const auto c1 = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[c1 >> 4];
            out += kHex[c1 & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}

} // namespace

ZWLogger& ZWLogger::getLogger() {
    // Never destroyed, so code running from static destructors can still log.
    static ZWLogger* const shared = new ZWLogger;
    return *shared;
}

ZWLogger::ZWLogger() {
    setLogfilePath(defaultLogfilePath());
    m_pathIsDefault = m_logfilePath.has_value();
}

std::optional<std::string> ZWLogger::defaultLogfilePath() {
    fs::path base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "state";
    } else {
        return std::nullopt;
    }
    return (base / programName() / kLogFileName).string();
}

std::optional<std::string> ZWLogger::getLevelName(int level) {
    switch (level) {
    case 1:
        return "ZWSystemInfo";
    case 2:
        return "ZWArchive";
    case 3:
        return "ZWDebugInfo";
    case 4:
        return "ZWTempInfo";
    default:
        return std::nullopt;
    }
}

std::string ZWLogger::formatLine(std::string_view message, int level,
                                 std::optional<std::string_view> file, int line) const {
    const std::string name = getLevelName(level).value_or("(null)");
    std::string text;
    if (m_isLine) {
        text += '{';
        appendEscaped(text, file ? *file : std::string_view("(null)"));
        text += ':' + std::to_string(line) + "} ";
    }
    text += '[' + name + "] ----- ";
    appendEscaped(text, message);
    return text;
}

void ZWLogger::log(std::string_view message, int level, std::optional<std::string_view> file,
                   int line) {
    if (static_cast<uint32_t>(level) > static_cast<uint32_t>(m_selLevel)) return;
    const std::string text = formatLine(message, level, file, line);
    if (m_console)
        m_console(text);
    else
        writeToStderr(text);
    if (m_isLogFile && m_logfileStr) {
        *m_logfileStr += text;
        *m_logfileStr += '\n';
        writeToFile();
    }
}

void ZWLogger::system(std::string_view m, std::optional<std::string_view> f, int l) {
    log(m, 1, f, l);
}
void ZWLogger::archive(std::string_view m, std::optional<std::string_view> f, int l) {
    log(m, 2, f, l);
}
void ZWLogger::debug(std::string_view m, std::optional<std::string_view> f, int l) {
    log(m, 3, f, l);
}
void ZWLogger::temp(std::string_view m, std::optional<std::string_view> f, int l) {
    log(m, 4, f, l);
}

void ZWLogger::setIsLogFile(bool isLogFile) {
    m_isLogFile = isLogFile;
    if (!isLogFile) return;
    // Silent while reading: a line about the read must not go to the file being read.
    m_logfileStr.reset();
    m_written.reset();
    if (!m_logfilePath) {
        m_logfileStr = std::string();
        m_written = 0;
        return;
    }
    // A file that cannot be read, is too large, is not a regular file (a directory, a FIFO,
    // a device) or is not UTF-8 silences file logging rather than being overwritten or
    // extended with text of another kind. An absent file starts empty.
    platform::FileReadError error = platform::FileReadError::None;
    auto text = platform::readRegularFile(*m_logfilePath, kMaxLogFileBytes, &error);
    if (!text && error == platform::FileReadError::NotFound) text = std::string();
    if (text && !platform::utf8::isValid(*text)) {
        debug("not continuing " + *m_logfilePath + ": it is not UTF-8 text",
              sourceFileName(__FILE__), __LINE__);
        text.reset();
    }
    if (!text) return;
    m_written = text->size();
    m_logfileStr = std::move(text);
}

void ZWLogger::setLogfilePath(const std::optional<std::string>& path) {
    std::optional<std::string> resolved = path;
    std::error_code ec;
    if (resolved && !resolved->empty() && fs::is_directory(*resolved, ec))
        resolved = (fs::path(*resolved) / kLogFileName).string();
    if (resolved != m_logfilePath) m_written.reset();
    m_logfilePath = std::move(resolved);
    m_pathIsDefault = false;
}

void ZWLogger::setConsoleWriter(ConsoleWriter writer) {
    m_console = std::move(writer);
}

void ZWLogger::writeToFile() {
    if (!m_logfilePath || !m_logfileStr) return;
    const std::string& text = *m_logfileStr;
    if (!m_written) {
        // First write to this path: if the file already holds the start of our text (the
        // same file again), continue it; otherwise keep what it has and add our whole text.
        const auto existing = platform::readRegularFile(*m_logfilePath, kMaxLogFileBytes);
        if (existing && existing->size() <= text.size() &&
            text.compare(0, existing->size(), *existing) == 0)
            m_written = existing->size();
        else
            m_written = 0;
    }
    if (*m_written > text.size()) m_written = 0;
    if (m_pathIsDefault) {
        std::error_code ec;
        fs::create_directories(fs::path(*m_logfilePath).parent_path(), ec);
    }
    // Whatever failed to reach the file before goes out with this line.
    *m_written += appendToFile(*m_logfilePath, std::string_view(text).substr(*m_written));
}
