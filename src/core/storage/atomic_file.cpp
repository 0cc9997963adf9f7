#include "core/storage/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnimo::storage {

namespace {
std::string errnoText(int error) {
    return std::strerror(error);
}

// A sticky folder anyone may write to (/tmp): another user may have planted a link there.
bool isSharedStickyFolder(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && (folder.st_mode & S_ISVTX) != 0 &&
           (folder.st_mode & S_IWOTH) != 0;
}

// By the mode bits for the user's own files, not access(): root may write anything, yet a file
// its owner made read-only is meant to stay as it is. Another user's file the user may not write
// is protected too, as renaming over it would bypass that.
bool isWriteProtected(const std::filesystem::path& file, const struct stat& st) {
    const uid_t user = ::geteuid();
    if (st.st_uid == user)
        return (st.st_mode & S_IWUSR) == 0;
    if (user == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

} // namespace

std::optional<std::filesystem::path> followSymlinks(const std::filesystem::path& path,
                                                    std::string* refusal) {
    // As the kernel does: at most 40 links, a relative link counts from the link's own folder.
    // Also as its protected-symlinks rule: in a sticky, world-writable folder a link is followed
    // only when it belongs to the user or to the folder's owner, and never when it dangles.
    const uid_t user = ::geteuid();
    bool throughSharedFolder = false;
    std::filesystem::path current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            if (throughSharedFolder && ::stat(current.c_str(), &st) != 0) {
                if (refusal != nullptr)
                    *refusal =
                        path.string() + ": the symbolic link in a shared folder points to no file";
                errno = EACCES;
                return std::nullopt;
            }
            return current;
        }
        const std::filesystem::path linkFolder =
            current.has_parent_path() ? current.parent_path() : std::filesystem::path(".");
        struct stat folder {};
        if (::stat(linkFolder.c_str(), &folder) == 0 && isSharedStickyFolder(folder)) {
            if (st.st_uid != user && st.st_uid != folder.st_uid) {
                if (refusal != nullptr)
                    *refusal = path.string() +
                               ": the symbolic link in a shared folder belongs to another user";
                errno = EACCES;
                return std::nullopt;
            }
            throughSharedFolder = true;
        }
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error)
            return std::nullopt;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view content) {
    // Through a symbolic link the file it points to is replaced and the link stays a link.
    std::string refusal;
    const std::optional<std::filesystem::path> resolved = followSymlinks(path, &refusal);
    if (!resolved)
        return refusal.empty() ? errnoText(errno) : refusal;
    const std::filesystem::path& target = *resolved;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISREG(existing.st_mode) && isWriteProtected(target, existing))
        return path.string() + ": the file is write-protected";
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return errnoText(errno);

    // Keep the permissions of the file being replaced; a new file gets the usual 0644.
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : 0644);

    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            ::unlink(pattern.c_str());
            return errnoText(error);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int error = errno;
        ::unlink(pattern.c_str());
        return errnoText(error);
    }
    if (::rename(pattern.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(pattern.c_str());
        return errnoText(error);
    }
    return std::nullopt;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Whatever failed, errno says why when this returns.
        const int error = !S_ISREG(st.st_mode) && st.st_mode != 0
                              ? (S_ISDIR(st.st_mode) ? EISDIR : EINVAL)
                              : errno;
        ::close(fd);
        errno = error;
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint; the loop reads until end of file, even if the file has grown since.
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

std::string readFailureText() {
    // An errno of 0 would read as success, so EIO stands in.
    return errnoText(errno != 0 ? errno : EIO);
}

std::uint64_t contentHash(std::string_view bytes) {
    // Eight bytes a step: Save hashes the whole page, and reading it byte by byte cost more
    // than writing it.
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash = 14695981039346656037ULL ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 32;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    return hash;
}

std::optional<std::uint64_t> fileContentHash(const std::filesystem::path& path) {
    std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return contentHash(*bytes);
}

} // namespace varnimo::storage
