#include "core/capture/file_search.h"

#include "core/model/link_services.h"

#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <sys/stat.h>

namespace varnimo::capture {

namespace {
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

} // namespace

std::vector<std::string> searchAllDrives(platform::Services& services, const std::string& path,
                                         const std::vector<std::string>& roots) {
    std::vector<std::string> found;
    if (roots.empty())
        return found;
    const std::string mask(model::fileNamePart(path));
    std::unique_ptr<platform::SearchProgress> progress =
        services.dialogs.showSearchProgress("Search (" + mask + ")");
    bool stopped = false;
    for (const std::string& root : roots) {
        progress->setCaption("Search (" + model::shortenCaption(mask, 28, 1) + "), Scan: " + root +
                             ", Total: " + std::to_string(found.size()));
        struct stat rootStat {};
        if (::lstat(root.c_str(), &rootStat) != 0)
            continue;
        std::vector<std::string> pending{root.back() == '/' ? root : root + "/"};
        while (!pending.empty() && !stopped) {
            const std::string folder = std::move(pending.back());
            pending.pop_back();
            progress->setFolder(model::shortenCaption(folder, 55, 2));
            std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
            if (!dir)
                continue; // unreadable folders are skipped
            std::vector<std::string> subfolders;
            while (dirent* entry = ::readdir(dir.get())) {
                services.pump.processEvents();
                if (progress->stopRequested()) {
                    stopped = true;
                    break;
                }
                const std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                const std::string full = folder + name;
                struct stat st {};
                if (::lstat(full.c_str(), &st) != 0)
                    continue;
                if (S_ISDIR(st.st_mode)) {
                    if (st.st_dev == rootStat.st_dev)
                        subfolders.push_back(full + "/");
                } else if (!mask.empty() && ::fnmatch(mask.c_str(), name.c_str(), 0) == 0) {
                    found.push_back(full);
                }
            }
            // Depth first, in listing order.
            pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
        }
        if (stopped)
            break;
    }
    return found;
}

std::vector<std::string> searchAllDrives(platform::Services& services, const std::string& path) {
    return searchAllDrives(services, path, services.desktop.driveRoots());
}

} // namespace varnimo::capture
