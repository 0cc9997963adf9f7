/*
 * Finds the program's own folder and its installed documents, starting from the path of the
 * running executable.
 */
#include "core/platform/program_folder.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace varnimo::platform {

std::filesystem::path chooseProgramFolder(const std::filesystem::path& executableFolder,
                                          const std::string& xdgConfigHome,
                                          const std::string& home) {
    // Creating files in a folder needs both write and search permission, so both are tested.
    if (!executableFolder.empty() && ::access(executableFolder.c_str(), W_OK | X_OK) == 0)
        return executableFolder;
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules demand.
    if (!xdgConfigHome.empty() && std::filesystem::path(xdgConfigHome).is_absolute())
        base = xdgConfigHome;
    else
        base = std::filesystem::path(home.empty() ? "/tmp" : home) / ".config";
    std::filesystem::path folder = base / "varnimo";
    std::error_code ec;
    // The error code keeps this from throwing; the path is returned whether or not the folder
    // could be made.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

namespace {

std::filesystem::path executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

} // namespace

std::filesystem::path programFolder() {
    // Worked out on the first call only, so later changes to the environment have no effect.
    static const std::filesystem::path kFolder = [] {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        return chooseProgramFolder(executableFolder(), xdg ? xdg : "", home ? home : "");
    }();
    return kFolder;
}

// An executable in /usr/bin gives /usr/share/doc/varnimo.
std::filesystem::path installedDocumentFolder(const std::filesystem::path& executableFolder) {
    return executableFolder.parent_path() / "share" / "doc" / "varnimo";
}

// An unknown executable folder stays empty here instead of turning into the relative path
// share/doc/varnimo.
std::filesystem::path installedDocumentFolder() {
    const std::filesystem::path folder = executableFolder();
    return folder.empty() ? folder : installedDocumentFolder(folder);
}

} // namespace varnimo::platform
