#pragma once

#include <filesystem>

namespace varnimo::platform {

// Single-instance guard where no window tree can be read: an exclusive lock on a file in the
// program folder, held for the life of the object.
class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // False when another process holds the lock.
    bool acquired() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace varnimo::platform
