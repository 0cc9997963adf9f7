#pragma once

#include "core/platform/services.h"

#include <chrono>
#include <dirent.h>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::capture {

// Walks a folder tree for files (or folders) whose names match a list of wildcard masks,
// reporting each folder it enters and each match. It runs as a job off the window's thread;
// onFrame tells it when to pass its progress on, at most once a frame.
class FileSearch {
public:
    enum class Kind { Files, Folders };

    explicit FileSearch(const platform::Clock& clock) : m_clock(clock) {}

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
    // Called at the first entry and then whenever a frame has passed since the last call.
    std::function<void()> onFrame;
    // A stop asked for from another thread; the search ends at its next entry.
    std::stop_token stopToken;

    // Runs the search; it returns when it is complete or stopped.
    void run();
    // Stops the running search at its next entry.
    void stop() { m_stop = true; }
    bool stopped() const { return m_stop || stopToken.stop_requested(); }

    // The masks of a mask text: cut at "," and ";", each piece trimmed, empty pieces included.
    static std::vector<std::string> maskList(std::string_view text);
    // Whether a name matches a mask, ignoring letter case: "*" is any run of characters, "?"
    // any one character, "**" counts as "*", and "*" alone matches every name.
    static bool matches(std::string_view name, std::string_view mask);

    // How often onFrame runs at most.
    static constexpr std::chrono::milliseconds kFrameInterval{16};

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
    // Calls onFrame when a frame has passed; true when the search goes on.
    bool keepGoing();

    const platform::Clock& m_clock;
    std::vector<Mask> m_masks;
    std::chrono::system_clock::time_point m_lastFrame{};
    bool m_framed = false;
    bool m_stop = false;
};

// Looks for files named like the path's file name (wildcards keep their meaning) on every
// given volume root, showing a progress window the user can close to stop. A volume is
// searched without descending into other volumes mounted inside it, so each file is found
// once. The search runs as a job; `done` gets the full paths found, in the order found, on
// the window's thread. Returns the job; none when there was nothing to search.
using SearchDone = std::function<void(std::vector<std::string> found)>;
std::shared_ptr<platform::Job> searchAllDrives(platform::Services& services,
                                               const std::string& path,
                                               const std::vector<std::string>& roots,
                                               SearchDone done);

// The same over the desktop's mounted volumes, "/" first.
std::shared_ptr<platform::Job> searchAllDrives(platform::Services& services,
                                               const std::string& path, SearchDone done);

} // namespace varnimo::capture
