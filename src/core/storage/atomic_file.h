#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnimo::storage {

// Writes the whole content to a temporary file in the target's folder, flushes it and renames
// it over the target, so the old file stays intact on any failure. A path that is a symbolic
// link writes the file the link points to (in that file's folder, with its permissions); the
// link itself is kept. Returns the system's error text on failure, nothing on success.
// A write-protected file (its owner took away the write permission) is not replaced:
// "<path>: the file is write-protected". A link in a sticky, world-writable folder is followed
// only as followSymlinks() allows.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view content);

// The path with every symbolic link in its last component followed, or nothing (errno set) for
// a link loop or an unreadable link. A link to a missing file gives that file's path.
// As the kernel's protected-symlinks rule: a link in a sticky, world-writable folder (/tmp) is
// followed only when it belongs to the user or to the folder's owner, and a chain through such
// a folder that ends at no file is refused. A refusal gives nothing, errno EACCES and, when
// `refusal` is given, a sentence naming the path and the reason.
std::optional<std::filesystem::path> followSymlinks(const std::filesystem::path& path,
                                                    std::string* refusal = nullptr);

// Reads a whole file as bytes. Nothing when it cannot be opened or read (a folder or a device
// is not read), and then errno says why.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// The system's text for why the last readWholeFile failed.
std::string readFailureText();

// A hash of a file's bytes (FNV-style, a 64-bit word at a time), kept only in memory: two
// contents that hash alike are taken as the same, whatever their times say.
std::uint64_t contentHash(std::string_view bytes);
// The hash of the file's bytes now; nothing when it cannot be read (missing, a folder).
std::optional<std::uint64_t> fileContentHash(const std::filesystem::path& path);

} // namespace varnimo::storage
