#pragma once

#include <string>
#include <vector>

namespace varnimo::model {

// A file here is anything on disk that is not a folder (symbolic links followed).
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);

// The executable named at the start of a command line, as far as it exists on disk.
std::string extractCommandExe(const std::string& command);

// The mounted volumes' root folders.
std::vector<std::string> listDriveRoots();

} // namespace varnimo::model
