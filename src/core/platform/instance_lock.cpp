/*
 * Takes a non-blocking exclusive flock at construction and releases it by closing the descriptor.
 */
#include "core/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace varnimo::platform {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    const auto file = folder / ".varnimo.lock";
    m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        // Makes acquired() false and keeps the destructor from closing the descriptor again.
        m_fd = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace varnimo::platform
