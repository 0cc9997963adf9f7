/*
 * Picks the one folder where this process keeps its settings and data, and finds the installed
 * documents. Data flows from the environment, the password and group databases and the
 * executable's path into a ProgramFolderInputs, through chooseProgramFolder, and into a
 * ProgramFolderChoice that thisProcessChoice computes once and keeps. The public accessors without
 * arguments mostly read parts of that kept choice, so their answers agree with each other. The
 * functions that take arguments hold the rules and can be run on made-up inputs, though they still
 * look at the real disk.
 */
#include "core/platform/program_folder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#ifndef VARNIMO_INSTALL_BINDIR
#define VARNIMO_INSTALL_BINDIR ""
#endif

namespace varnimo::platform {

namespace {

// An error while looking, such as a parent folder that may not be searched, counts as absent
// instead of throwing.
bool pathExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

bool isInstalledExecutableFolder(const std::filesystem::path& executableFolder,
                                 const std::filesystem::path& installedBinFolder) {
    if (executableFolder.empty())
        return false;
    std::error_code ec;
    // The textual comparison needs nothing on disk; equivalent() then catches the same folder
    // reached through a symbolic link. With an error code passed, a missing folder gives false
    // rather than an exception.
    if (!installedBinFolder.empty() &&
        (executableFolder.lexically_normal() == installedBinFolder.lexically_normal() ||
         std::filesystem::equivalent(executableFolder, installedBinFolder, ec)))
        return true;
    // For example /opt/x/bin counts as installed once /opt/x/share/doc/varnimo exists, while a
    // portable copy that merely sits in a folder named bin does not.
    if (executableFolder.filename() != "bin")
        return false;
    const std::filesystem::path share = executableFolder.parent_path() / "share";
    return pathExists(share / "doc" / "varnimo") ||
           pathExists(share / "applications" / "varnimo.desktop");
}

std::string programFolderProblem(const std::filesystem::path& folder, uid_t user,
                                 std::optional<gid_t> privateGroup) {
    struct stat st {};
    // stat follows symbolic links, so the checks below judge the folder a link leads to. A failed
    // creation in chooseProgramFolder also surfaces here.
    if (::stat(folder.c_str(), &st) != 0)
        return folder.string() + ": the program folder cannot be made: " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return folder.string() + ": the program folder is not a folder";
    if (st.st_uid != user)
        return folder.string() + ": the program folder belongs to another user";
    // An empty privateGroup equals no group id, so any group write permission then refuses the
    // folder. Mode 0775 with group 1000 passes only when privateGroup is 1000; mode 0777 is
    // refused either way.
    const bool groupMayWrite = (st.st_mode & S_IWGRP) != 0 && privateGroup != st.st_gid;
    if ((st.st_mode & S_IWOTH) != 0 || groupMayWrite)
        return folder.string() + ": the program folder is writable by other users";
    return {};
}

ProgramFolderChoice chooseProgramFolder(const ProgramFolderInputs& inputs) {
    std::filesystem::path folder;
    std::filesystem::path readOnly;
    const bool portable =
        !inputs.executableFolder.empty() &&
        !isInstalledExecutableFolder(inputs.executableFolder, inputs.installedBinFolder);
    // Creating files in a folder takes both write and search permission, hence the two flags.
    if (portable && ::access(inputs.executableFolder.c_str(), W_OK | X_OK) == 0) {
        folder = inputs.executableFolder;
    } else {
        // Recorded only for a portable copy; an installed executable leaves it empty, and so
        // causes no notice.
        if (portable)
            readOnly = inputs.executableFolder;
        std::filesystem::path base;
        // A relative value is ignored, since it would make the folder depend on the working
        // directory.
        if (!inputs.xdgConfigHome.empty() &&
            std::filesystem::path(inputs.xdgConfigHome).is_absolute())
            base = inputs.xdgConfigHome;
        else if (!inputs.home.empty())
            base = std::filesystem::path(inputs.home) / ".config";
        else
            return {{}, "no program folder: HOME is not set and the user has no home folder", {}};
        folder = base / "varnimo";
        std::error_code ec;
        // The error code is not looked at here because programFolderProblem examines the result,
        // whether the folder was just made or already existed.
        std::filesystem::create_directories(folder, ec);
    }
    std::string problem = programFolderProblem(folder, inputs.user, inputs.privateGroup);
    // A refusal ends the search: a writable executable folder that fails the check does not fall
    // back to the configuration folder.
    if (!problem.empty())
        return {{}, std::move(problem), {}};
    return {folder, {}, readOnly};
}

std::string readOnlyFolderNotice(const ProgramFolderChoice& choice) {
    if (choice.readOnlyFolder.empty() || choice.folder.empty())
        return {};
    return choice.readOnlyFolder.string() +
           ": the folder of the program is read-only; Setting.ini and the datafile are kept in " +
           choice.folder.string() + " instead";
}

std::string homeFolder(const char* homeVariable, uid_t user) {
    if (homeVariable != nullptr && *homeVariable != '\0')
        return homeVariable;
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // The entry's strings live in buffer, so the result must be copied into the returned string
    // before the function ends.
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return found->pw_dir != nullptr ? found->pw_dir : "";
}

namespace {

std::filesystem::path executableFolder() {
    std::error_code ec;
    // Linux keeps this link pointing at the running executable, so the answer depends on neither
    // argv[0] nor the working directory.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// The group named as the user with no other member, as a usergroups setup makes: its write
// permission gives no one else access.
std::optional<gid_t> privateGroupOf(uid_t user) {
    std::vector<char> userBuffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, userBuffer.data(), userBuffer.size(), &found) != 0 ||
        found == nullptr)
        return std::nullopt;
    // A second buffer is needed because found->pw_name still points into userBuffer while the
    // group is compared.
    std::vector<char> groupBuffer(65536);
    struct group groupEntry {};
    struct group* group = nullptr;
    if (::getgrgid_r(found->pw_gid, &groupEntry, groupBuffer.data(), groupBuffer.size(), &group) !=
            0 ||
        group == nullptr || std::strcmp(group->gr_name, found->pw_name) != 0)
        return std::nullopt;
    // The user's own name may appear in the member list; the first other name disqualifies the
    // group.
    for (char** member = group->gr_mem; member != nullptr && *member != nullptr; ++member)
        if (std::strcmp(*member, found->pw_name) != 0)
            return std::nullopt;
    return found->pw_gid;
}

const ProgramFolderChoice& thisProcessChoice() {
    // Initialised on the first call, even with several threads asking, and that call may create
    // the folder. Later changes to HOME or XDG_CONFIG_HOME have no effect.
    static const ProgramFolderChoice kChoice = [] {
        const uid_t user = ::geteuid();
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        ProgramFolderInputs inputs;
        inputs.executableFolder = executableFolder();
        inputs.installedBinFolder = VARNIMO_INSTALL_BINDIR;
        // A std::string must not be built from a null pointer, which getenv returns for an unset
        // variable.
        inputs.xdgConfigHome = xdg != nullptr ? xdg : "";
        inputs.home = homeFolder(std::getenv("HOME"), user);
        inputs.user = user;
        inputs.privateGroup = privateGroupOf(user);
        return chooseProgramFolder(inputs);
    }();
    return kChoice;
}

} // namespace

std::filesystem::path programFolder() {
    return thisProcessChoice().folder;
}

std::filesystem::path passedOverProgramFolder() {
    return thisProcessChoice().readOnlyFolder;
}

std::string programFolderNotice() {
    return readOnlyFolderNotice(thisProcessChoice());
}

std::optional<std::string> programFolderError() {
    const ProgramFolderChoice& choice = thisProcessChoice();
    if (choice.error.empty())
        return std::nullopt;
    return choice.error;
}

std::filesystem::path installedDocumentFolder(const std::filesystem::path& executableFolder) {
    return executableFolder.parent_path() / "share" / "doc" / "varnimo";
}

std::filesystem::path installedDocumentFolder() {
    const std::filesystem::path folder = executableFolder();
    // Without this test an unknown executable path would yield the relative path
    // share/doc/varnimo, resolved against the working directory.
    return folder.empty() ? folder : installedDocumentFolder(folder);
}

} // namespace varnimo::platform
