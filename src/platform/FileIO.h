// Reading and saving files safely. Every reader of a path goes through readRegularFile: the
// path is opened once, the descriptor is checked to be a regular file, and no more than the
// caller's limit is read, so a FIFO, a device such as /dev/zero or a link to one neither
// blocks nor fills memory. Every save goes through writeFileAtomically: a failed save leaves
// the old file as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class FileReadError {
    None,
    NotFound,       // nothing at the path (or a link to nothing)
    NotRegularFile, // a directory, FIFO, socket or device
    TooLarge,       // more bytes than the limit
    Unreadable,     // permissions, I/O errors
};

// A descriptor (close-on-exec) open for reading on the regular file the path names, links
// followed; -1 otherwise, with the reason in *error. Never blocks on a FIFO and never opens
// a device. The caller closes it. Failures other than NotFound are logged at debug level.
int openRegularFile(const std::string& path, FileReadError* error = nullptr);

// The whole content of the regular file at path when it has at most maxBytes bytes;
// nullopt otherwise, with the reason in *error (logged as openRegularFile does).
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes,
                                           FileReadError* error = nullptr);

// Replaces the file at path with bytes, or creates it: the bytes go to a new file in the
// same folder, which is flushed to disk and renamed over the path, then the folder is
// flushed. It keeps the mode of the file it replaces; a new file gets 0666 less the process
// umask, which is never changed. A link is followed: its target is replaced and the link
// stays. false (logged) when anything fails; the old file is then untouched and no
// temporary file is left. A path naming a directory, FIFO or device is refused.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace platform
