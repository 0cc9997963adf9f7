#include "core/format/shell_link.h"

#include <cstdint>
#include <liblnk.h>
#include <sys/mman.h>
#include <unistd.h>

namespace varnimo::format {

namespace {

// The bytes as a file of no name that only this process sees: the library's reading of memory
// runs past the end of a short link, its reading of files does not.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : m_fd(::memfd_create("shell-link", MFD_CLOEXEC)) {
        for (std::size_t done = 0; m_fd >= 0 && done < bytes.size();) {
            const ssize_t written = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (written <= 0) {
                ::close(m_fd);
                m_fd = -1;
            } else {
                done += static_cast<std::size_t>(written);
            }
        }
    }
    ~MemoryFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool ok() const { return m_fd >= 0; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether the target list and the location block fit in the bytes as their sizes say. The
// library takes the location block's size as it stands and allocates it before it reads; a
// link cut short cannot be read in any case.
bool declaredBlocksFit(std::string_view bytes) {
    constexpr std::size_t kHeaderSize = 0x4C;
    constexpr std::uint32_t kHasTargetList = 0x1;
    constexpr std::uint32_t kHasLocation = 0x2;
    if (bytes.size() < kHeaderSize)
        return false;
    const std::uint32_t flags = littleEndian(bytes, 0x14, 4);
    std::size_t at = kHeaderSize;
    if ((flags & kHasTargetList) != 0) {
        if (bytes.size() - at < 2)
            return false;
        at += 2 + littleEndian(bytes, at, 2);
        if (at > bytes.size())
            return false;
    }
    if ((flags & kHasLocation) != 0) {
        if (bytes.size() - at < 4)
            return false;
        if (littleEndian(bytes, at, 4) > bytes.size() - at)
            return false;
    }
    return true;
}

} // namespace

ShellLinkTarget readShellLink(std::string_view bytes) {
    if (!declaredBlocksFit(bytes))
        return {};
    const MemoryFile memory(bytes);
    if (!memory.ok())
        return {};
    liblnk_file_t* file = nullptr;
    struct Cleanup {
        liblnk_file_t*& file;
        bool opened = false;
        ~Cleanup() {
            if (opened)
                liblnk_file_close(file, nullptr);
            if (file)
                liblnk_file_free(&file, nullptr);
        }
    } cleanup{file};

    if (liblnk_file_initialize(&file, nullptr) != 1)
        return {};
    liblnk_file_set_ascii_codepage(file, LIBLNK_CODEPAGE_WINDOWS_1251, nullptr);
    if (liblnk_file_open(file, memory.path().c_str(), LIBLNK_OPEN_READ, nullptr) != 1)
        return {};
    cleanup.opened = true;

    const auto read = [&](auto sizeFn, auto getFn) -> std::string {
        std::size_t size = 0;
        if (sizeFn(file, &size, nullptr) != 1 || size <= 1)
            return {};
        std::string value(size, '\0');
        if (getFn(file, reinterpret_cast<std::uint8_t*>(value.data()), size, nullptr) != 1)
            return {};
        value.resize(value.find('\0'));
        return value;
    };
    ShellLinkTarget target;
    target.localPath = read(liblnk_file_get_utf8_local_path_size, liblnk_file_get_utf8_local_path);
    target.relativePath =
        read(liblnk_file_get_utf8_relative_path_size, liblnk_file_get_utf8_relative_path);
    return target;
}

} // namespace varnimo::format
