#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnimo::common {

// Writes the whole content to a temporary file in the target's folder, flushes it and renames
// it over the target, so the old file stays intact on any failure. Returns the system's error
// text on failure, nothing on success.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               std::string_view content);

// Reads a whole file as bytes. Nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace varnimo::common
