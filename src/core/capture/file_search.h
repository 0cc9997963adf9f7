#pragma once

#include "core/platform/services.h"

#include <chrono>
#include <dirent.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::capture {

// Walks a folder tree for files (or folders) whose names match a list of wildcard masks,
// reporting each folder it enters and each match. It runs on the GUI thread and keeps the
// window alive by letting pending events run, at most once a frame.
class FileSearch {
public:
    enum class Kind { Files, Folders };

    FileSearch(platform::EventPump& pump, const platform::Clock& clock)
        : m_pump(pump), m_clock(clock) {}

    Kind kind = Kind::Files;
    std::string firstFolder;
    // Masks separated by "," or ";", or with oneMask a single mask that may hold them.
    std::string masks;
    bool oneMask = false;
    bool subfolders = true;
    // Folders on other file systems (mounted inside the tree) are left out.
    bool sameFileSystem = false;
    // Every path found, in the order found; a new search appends.
    std::vector<std::string> results;
    // Called for every folder entered, its path ending in "/", and for every path found.
    std::function<void(const std::string& folder)> onFolder;
    std::function<void(const std::string& path)> onFound;

    // Runs the search; it returns when it is complete or stopped.
    void run();
    // Stops the running search at its next entry.
    void stop() { m_stop = true; }
    bool stopped() const { return m_stop; }

    // The masks of a mask text: cut at "," and ";", each piece trimmed, empty pieces included.
    static std::vector<std::string> maskList(std::string_view text);
    // Whether a name matches a mask, ignoring letter case: "*" is any run of characters, "?"
    // any one character, "**" counts as "*", and "*" alone matches every name.
    static bool matches(std::string_view name, std::string_view mask);

    // How often pending events run at most.
    static constexpr std::chrono::milliseconds kPumpInterval{16};

    // An open folder listing.
    struct DirCloser {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    using Dir = std::unique_ptr<DIR, DirCloser>;

private:
    // Opens a folder of the search and reports it (in the folder search, matching the folder
    // itself); nothing when it cannot be listed or lies on another file system than the first.
    Dir enter(const std::string& folder, unsigned long long& device);
    struct Mask {
        std::string folded;
        bool everything = false;
    };
    void searchFiles(const std::string& folder, unsigned long long device);
    void searchFolders(const std::string& folder, unsigned long long device);
    bool matchesAny(std::string_view name, const std::string& path);
    void found(const std::string& path);
    // Lets pending events run when a frame has passed; true when the search goes on.
    bool keepGoing();

    platform::EventPump& m_pump;
    const platform::Clock& m_clock;
    std::vector<Mask> m_masks;
    std::chrono::system_clock::time_point m_lastPump{};
    bool m_pumped = false;
    bool m_stop = false;
};

// Looks for files named like the path's file name (wildcards keep their meaning) on every
// given volume root, showing a progress window the user can close to stop. A volume is
// searched without descending into other volumes mounted inside it, so each file is found
// once. Returns the full paths found, in the order found.
std::vector<std::string> searchAllDrives(platform::Services& services, const std::string& path,
                                         const std::vector<std::string>& roots);

// The same over the desktop's mounted volumes, "/" first.
std::vector<std::string> searchAllDrives(platform::Services& services, const std::string& path);

} // namespace varnimo::capture
