#include "core/capture/file_search.h"

#include "core/model/link_running.h"
#include "core/model/names.h"
#include "core/text/text_case.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace varnimo::capture {

namespace {

using Dir = FileSearch::Dir;

// The folder's listing and the file system it is on.
Dir openFolder(const std::string& folder, unsigned long long& device) {
    Dir dir(::opendir(folder.c_str()));
    if (!dir)
        return dir;
    struct stat st {};
    // If this fails, device keeps the caller's value, so enter() sees no change of file system.
    if (::fstat(::dirfd(dir.get()), &st) == 0)
        device = st.st_dev;
    return dir;
}

// Whether a listed entry is a folder; symbolic links are not followed.
bool isFolder(const std::string& folder, const dirent& entry) {
    // Some file systems leave d_type unknown, and only then is the extra lstat needed. A link to a
    // folder is no folder here, so the walk cannot loop through links; searchFiles matches such a
    // link by name, like a file.
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat st {};
    const std::string full = folder + entry.d_name;
    return ::lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t charLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The wildcard match on letter-case-folded texts; "*" may match nothing.
bool wildcard(std::string_view name, std::string_view mask) {
    // Only the last star is ever retried. "AAB" against "*AB": the star first takes nothing, A
    // matches, then the second A fails against B; the star takes one A, both positions go back,
    // and "AB" matches the rest.
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = ++m;
            starName = n;
        } else if (m < mask.size() && mask[m] == '?') {
            // "?" takes a whole UTF-8 character, not one byte; the minimum keeps n inside a name
            // whose last character is cut short.
            n += std::min(charLength(static_cast<unsigned char>(name[n])), name.size() - n);
            ++m;
        } else if (m < mask.size() && mask[m] == name[n]) {
            ++n;
            ++m;
        } else if (starMask != std::string_view::npos) {
            // Let the last star take one more character and try again after it.
            starName += std::min(charLength(static_cast<unsigned char>(name[starName])),
                                 name.size() - starName);
            n = starName;
            m = starMask;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may remain: "A" matches "A*" but not "A?".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// The walkers append entry names directly, so each folder must end with a slash. An empty folder
// becomes "/".
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::vector<std::string> FileSearch::maskList(std::string_view text) {
    std::vector<std::string> masks;
    if (text.empty())
        return masks;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find_first_of(",;", start);
        // For the last piece cut is npos and substr clamps the oversized length. "a;;b" gives
        // three masks, the middle one empty, which matches nothing.
        masks.push_back(text::trim(text.substr(start, cut - start)));
        if (cut == std::string_view::npos)
            break;
        start = cut + 1;
    }
    return masks;
}

bool FileSearch::matches(std::string_view name, std::string_view mask) {
    const std::string folded = text::upperCase(mask);
    if (folded == "*" || folded == "**")
        return true;
    if (name.empty() || mask.empty())
        return false;
    return wildcard(text::upperCase(name), folded);
}

void FileSearch::run() {
    m_stop = false;
    m_framed = false;
    m_masks.clear();
    const std::vector<std::string> list =
        oneMask ? std::vector<std::string>{masks} : maskList(masks);
    for (const std::string& mask : list) {
        std::string folded = text::upperCase(mask);
        // "**" is "*".
        for (std::size_t p = folded.find("**"); p != std::string::npos; p = folded.find("**"))
            folded.erase(p, 1);
        const bool everything = folded == "*";
        m_masks.push_back({std::move(folded), everything});
    }
    if (m_masks.empty())
        return;
    if (kind == Kind::Files)
        searchFiles(withSlash(firstFolder), 0);
    else
        searchFolders(withSlash(firstFolder), 0);
}

bool FileSearch::keepGoing() {
    const auto now = m_clock.now();
    if (!m_framed || now - m_lastFrame >= kFrameInterval || now < m_lastFrame) {
        m_framed = true;
        m_lastFrame = now;
        if (onFrame)
            onFrame();
    }
    return !stopped();
}

bool FileSearch::matchesAny(std::string_view name, const std::string& path) {
    bool any = false;
    std::string folded;
    for (const Mask& mask : m_masks) {
        bool hit = mask.everything;
        if (!hit && !name.empty() && !mask.folded.empty()) {
            // The name is folded at most once, and not at all when every mask is "*".
            if (folded.empty())
                folded = text::upperCase(name);
            hit = wildcard(folded, mask.folded);
        }
        // A path that matches two masks is reported twice.
        if (hit) {
            found(path);
            any = true;
        }
    }
    return any;
}

void FileSearch::found(const std::string& path) {
    results.push_back(path);
    if (onFound)
        onFound(path);
}

FileSearch::Dir FileSearch::enter(const std::string& folder, unsigned long long& device) {
    unsigned long long here = device;
    Dir dir = openFolder(folder, here);
    if (onFolder)
        onFolder(folder);
    // Folder masks are matched against the whole path.
    if (kind == Kind::Folders)
        matchesAny(folder, folder);
    // A folder that cannot be opened has still been announced and, in a folder search, matched.
    if (!dir)
        return dir;
    // The first folder sets the file system the others must be on.
    if (device == 0)
        device = here;
    if (sameFileSystem && here != device)
        return {};
    return dir;
}

void FileSearch::searchFiles(const std::string& folder, unsigned long long device) {
    const Dir dir = enter(folder, device);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!keepGoing())
            return;
        if (isDotOrDotDot(entry->d_name))
            continue;
        if (!isFolder(folder, *entry)) {
            matchesAny(entry->d_name, folder + entry->d_name);
        } else if (subfolders) {
            searchFiles(folder + entry->d_name + '/', device);
            if (stopped())
                return;
        }
    }
}

void FileSearch::searchFolders(const std::string& folder, unsigned long long device) {
    const Dir dir = enter(folder, device);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!keepGoing())
            return;
        if (isDotOrDotDot(entry->d_name) || !subfolders || !isFolder(folder, *entry))
            continue;
        searchFolders(folder + entry->d_name + '/', device);
        if (stopped())
            return;
    }
}

std::shared_ptr<platform::Job> searchAllDrives(platform::Services& services,
                                               const std::string& path,
                                               const std::vector<std::string>& roots,
                                               SearchDone done) {
    if (roots.empty()) {
        done({});
        return nullptr;
    }
    const std::string mask(model::fileNamePart(path));
    // The end owns the window; the worker and its steps only look it up, so it is never
    // destroyed off the window's thread.
    std::shared_ptr<platform::SearchProgress> progress =
        services.dialogs.showSearchProgress("Search (" + mask + ")");
    const std::weak_ptr<platform::SearchProgress> window = progress;
    const platform::Clock& clock = services.clock;
    auto work = [window, mask, roots, &clock](platform::JobContext& job) {
        FileSearch search(clock);
        search.kind = FileSearch::Kind::Files;
        // The file name is one mask, commas and all.
        search.masks = mask;
        search.oneMask = true;
        search.subfolders = true;
        search.sameFileSystem = true;
        search.stopToken = job.job->stopToken();
        std::string folder;
        search.onFolder = [&folder](const std::string& entered) { folder = entered; };
        search.onFrame = [&] {
            job.post([window, self = job.job,
                      shown = model::shortenCaption(folder, 55, model::LinkKind::Folder)] {
                if (const auto progress = window.lock()) {
                    progress->setFolder(shown);
                    if (progress->stopRequested())
                        self->cancel();
                }
            });
        };
        for (const std::string& root : roots) {
            job.post([window, caption = "Search (" +
                                        model::shortenCaption(mask, 28, model::LinkKind::File) +
                                        "), Scan: " + root +
                                        ", Total: " + std::to_string(search.results.size())] {
                if (const auto progress = window.lock())
                    progress->setCaption(caption);
            });
            struct stat st {};
            if (::lstat(root.c_str(), &st) != 0)
                continue;
            search.firstFolder = root;
            search.run();
            if (search.stopped())
                break;
        }
        return std::move(search.results);
    };
    return services.jobs.run<std::vector<std::string>>(
        std::move(work), [progress = std::move(progress),
                          done = std::move(done)](std::vector<std::string> found) mutable {
            progress.reset();
            done(std::move(found));
        });
}

std::shared_ptr<platform::Job> searchAllDrives(platform::Services& services,
                                               const std::string& path, SearchDone done) {
    return searchAllDrives(services, path, services.desktop.driveRoots(), std::move(done));
}

} // namespace varnimo::capture
