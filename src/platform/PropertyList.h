// Property lists from files (settings a skin author writes): XML or binary, read through the
// bounded regular-file reader and turned into plain values.
#pragma once

#include "platform/FileIO.h"
#include "platform/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Settings files are small; anything bigger than this is refused before it is parsed.
inline constexpr std::size_t kPropertyListMaxBytes = 4 * 1024 * 1024;
// Containers nested deeper than this make the whole list unreadable.
inline constexpr int kPropertyListMaxDepth = 256;

// The list in bytes (XML or binary, told apart by the binary header): dictionaries become
// maps, arrays lists, strings, booleans and reals stay as they are, integers are read as
// signed 64-bit; data, dates and other kinds become null. nullopt when the bytes are not a
// property list, are empty or nest too deeply.
std::optional<Value> parsePropertyList(std::string_view bytes);

// The list in the regular file at path, at most maxBytes long (FIFOs, devices and larger
// files are refused without being read; see readRegularFile). nullopt when the file cannot
// be read or is not a property list; the reason for a file that cannot be read is in *error
// (None when the file was read but did not parse).
std::optional<Value> readPropertyListFile(const std::string& path,
                                          std::size_t maxBytes = kPropertyListMaxBytes,
                                          FileReadError* error = nullptr);

} // namespace platform
