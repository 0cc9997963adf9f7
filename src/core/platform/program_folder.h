#pragma once

#include <filesystem>
#include <string>

namespace varnimo::platform {

// The program's folder: the executable's folder when it is writable (a portable install),
// otherwise $XDG_CONFIG_HOME/varnimo (default ~/.config/varnimo), created when missing.
// The inputs are explicit so the rule can be tested.
std::filesystem::path chooseProgramFolder(const std::filesystem::path& executableFolder,
                                          const std::string& xdgConfigHome,
                                          const std::string& home);

// The rule applied to this process. Everything that needs the folder asks this one function.
std::filesystem::path programFolder();

// Where an install puts the manual: share/doc/varnimo beside the executable's bin folder.
std::filesystem::path installedDocumentFolder(const std::filesystem::path& executableFolder);
// That folder for this process; empty when the executable's path cannot be read.
std::filesystem::path installedDocumentFolder();

} // namespace varnimo::platform
