#pragma once

#include <filesystem>

namespace varnimo::platform {

// An exclusive lock on a file, held for the life of the object: the one decision, taken before
// any window exists, that makes two starts at the same moment give one instance.
class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    bool acquired() const { return m_fd >= 0; }
    // Another process holds the lock; false also when the file could not be made at all.
    bool heldElsewhere() const { return m_heldElsewhere; }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
};

} // namespace varnimo::platform
