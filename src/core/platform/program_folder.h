#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace varnimo::platform {

// What the choice of the program's folder depends on, explicit so the rule can be tested.
struct ProgramFolderInputs {
    std::filesystem::path executableFolder;
    std::filesystem::path installedBinFolder; // the install prefix's bin, as compiled in
    std::string xdgConfigHome;
    std::string home; // $HOME, else the password database's home folder
    uid_t user = 0;
    std::optional<gid_t> privateGroup; // the user's own group, which no one else is in
};

struct ProgramFolderChoice {
    std::filesystem::path folder; // empty when refused
    std::string error;            // why it was refused: "<folder>: the program folder ..."
    // A portable copy whose folder is read-only: that folder, which the choice passed over.
    std::filesystem::path readOnlyFolder;
};

// What to tell the user when the choice passed over a read-only executable folder.
std::string readOnlyFolderNotice(const ProgramFolderChoice& choice);

// The program's folder: the executable's folder when it is writable and not an install (a
// portable copy), otherwise $XDG_CONFIG_HOME/varnimo (default ~/.config/varnimo), created when
// missing. Either must belong to the user and be writable by no one else (a group-writable
// folder is accepted only for the user's private group), else it is refused with the reason.
ProgramFolderChoice chooseProgramFolder(const ProgramFolderInputs& inputs);

// Why `folder` may not be the program folder of `user`; empty when it may.
std::string programFolderProblem(const std::filesystem::path& folder, uid_t user,
                                 std::optional<gid_t> privateGroup);

// An installed executable never writes beside itself: its folder is the install prefix's bin,
// or a folder named bin with the installed layout beside it (share/doc/varnimo or the desktop
// entry), as in an unpacked package.
bool isInstalledExecutableFolder(const std::filesystem::path& executableFolder,
                                 const std::filesystem::path& installedBinFolder);

// The user's home folder: $HOME when set, else the password database's entry for the user.
std::string homeFolder(const char* homeVariable, uid_t user);

// The rule applied to this process. Everything that needs the folder asks this one function;
// it is empty when programFolderError() says why there is none.
std::filesystem::path programFolder();
// Why this process has no program folder; nothing when it has one. The program does not start
// without one.
std::optional<std::string> programFolderError();
// The read-only executable folder this process passed over; empty when it did not.
std::filesystem::path passedOverProgramFolder();
// readOnlyFolderNotice of this process's choice.
std::string programFolderNotice();

// Where an install puts the manual: share/doc/varnimo beside the executable's bin folder.
std::filesystem::path installedDocumentFolder(const std::filesystem::path& executableFolder);
// That folder for this process; empty when the executable's path cannot be read.
std::filesystem::path installedDocumentFolder();

} // namespace varnimo::platform
