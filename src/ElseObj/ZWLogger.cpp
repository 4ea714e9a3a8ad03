// The shared logger. The log file only ever grows by appends, so a crash in the middle of
// a write can cost at most the line being written, never the lines before it.
#include "ElseObj/ZWLogger.h"

#include "Extras/ZWUtf8.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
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

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

// Appends bytes to the file; returns how many reached it.
std::size_t appendToFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return 0;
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
        text += file ? *file : std::string_view("(null)");
        text += ':' + std::to_string(line) + "} ";
    }
    text += '[' + name + "] ----- ";
    text += message;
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
    std::error_code ec;
    if (m_logfilePath && fs::exists(*m_logfilePath, ec)) {
        // A file that cannot be read, or not as UTF-8 (a directory included), silences file
        // logging rather than being overwritten or extended with text of another kind.
        m_logfileStr = readWholeFile(*m_logfilePath);
        if (m_logfileStr &&
            (!fs::is_regular_file(*m_logfilePath, ec) || !ZWUtf8::isValid(*m_logfileStr)))
            m_logfileStr.reset();
        m_written = m_logfileStr ? std::optional<std::size_t>(m_logfileStr->size()) : std::nullopt;
    } else {
        m_logfileStr = std::string();
        m_written = 0;
    }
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
        std::error_code ec;
        const auto existing =
            fs::is_regular_file(*m_logfilePath, ec) ? readWholeFile(*m_logfilePath) : std::nullopt;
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
