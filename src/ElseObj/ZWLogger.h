// The framework's process-wide logger: four levels, one line per message, to the console
// (stderr) and, when file logging is on, appended to a log file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ZWLogger {
public:
    // Receives each written line without a line end (the default writes it to stderr after a
    // date, the program name and the process id).
    using ConsoleWriter = std::function<void(std::string_view line)>;

    // The shared instance, created on first use and never destroyed (main thread only).
    static ZWLogger& getLogger();

    // A logger with the defaults: level 4, no file, file and line shown, the default path.
    ZWLogger();
    ZWLogger(const ZWLogger&) = delete;
    ZWLogger& operator=(const ZWLogger&) = delete;

    // "ZWSystemInfo", "ZWArchive", "ZWDebugInfo", "ZWTempInfo" for 1..4; nullopt otherwise.
    static std::optional<std::string> getLevelName(int level);

    // Writes the message when its level, taken as unsigned 32-bit, is not above selLevel.
    // The message is plain text (never a format); a missing file prints as "(null)".
    // Control characters in the message and the file name are written escaped (a line end
    // as \n, a carriage return as \r, others as \xHH, C1 controls as \u00HH), so a message
    // always stays on its own line and cannot pass for another entry.
    void log(std::string_view message, int level, std::optional<std::string_view> file, int line);
    void system(std::string_view message, std::optional<std::string_view> file, int line);
    void archive(std::string_view message, std::optional<std::string_view> file, int line);
    void debug(std::string_view message, std::optional<std::string_view> file, int line);
    void temp(std::string_view message, std::optional<std::string_view> file, int line);

    // The line a message becomes with the current isLine setting (no line end).
    std::string formatLine(std::string_view message, int level,
                           std::optional<std::string_view> file, int line) const;

    int selLevel() const { return m_selLevel; }
    void setSelLevel(int level) { m_selLevel = level; }
    bool isLine() const { return m_isLine; }
    void setIsLine(bool isLine) { m_isLine = isLine; }

    // On: (re)loads the log file's text (an absent file starts empty; a file that cannot be
    // read as UTF-8, is larger than kMaxLogFileBytes or is not a regular file leaves file
    // logging silent until it is switched on again). Off keeps the text in memory.
    bool isLogFile() const { return m_isLogFile; }
    void setIsLogFile(bool isLogFile);

    // The log file; an existing directory given here means its "ZWLog.txt". The text in
    // memory is kept: the next write brings the new file up to it.
    const std::optional<std::string>& logfilePath() const { return m_logfilePath; }
    void setLogfilePath(const std::optional<std::string>& path);

    // The whole log text as the logger knows it; nullopt before file logging was first
    // switched on and while it is silent.
    const std::optional<std::string>& logfileStr() const { return m_logfileStr; }

    // Where console lines go; an empty writer restores the default (stderr).
    void setConsoleWriter(ConsoleWriter writer);

    // The default log path: "ZWLog.txt" in a folder named after the program under
    // $XDG_STATE_HOME (~/.local/state when unset); nullopt when neither it nor $HOME is set.
    static std::optional<std::string> defaultLogfilePath();

    // The largest log file that file logging continues (64 MiB).
    static constexpr std::size_t kMaxLogFileBytes = std::size_t(64) << 20;

    // The last path component of a source file name, for the logging macros.
    static constexpr const char* sourceFileName(const char* path) {
        const char* name = path;
        for (const char* p = path; *p; ++p)
            if (*p == '/') name = p + 1;
        return name;
    }

private:
    void writeToFile();

    int m_selLevel = 4;
    bool m_isLogFile = false;
    bool m_isLine = true;
    bool m_pathIsDefault = false;
    std::optional<std::string> m_logfilePath;
    std::optional<std::string> m_logfileStr;
    // How many bytes of m_logfileStr the file at m_logfilePath already holds; nullopt when
    // the path changed and the file has not been looked at yet.
    std::optional<std::size_t> m_written;
    ConsoleWriter m_console;
};

// Log through the shared logger with this source file's name and line filled in. The
// message is a std::string_view-compatible text, written as it stands.
#define ZW_LOG(level, message)                                                                     \
    ZWLogger::getLogger().log((message), (level), ZWLogger::sourceFileName(__FILE__), __LINE__)
#define ZW_LOG_SYSTEM(message) ZW_LOG(1, message)
#define ZW_LOG_ARCHIVE(message) ZW_LOG(2, message)
#define ZW_LOG_DEBUG(message) ZW_LOG(3, message)
#define ZW_LOG_TEMP(message) ZW_LOG(4, message)
