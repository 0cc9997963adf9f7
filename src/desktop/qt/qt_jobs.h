#pragma once

#include "core/platform/jobs.h"

#include <QObject>
#include <QThreadPool>

#include <memory>
#include <mutex>
#include <vector>

namespace varnimo::qtdesktop {

// Jobs on a thread pool of their own. Progress and ends are queued to the thread that made
// this object (the window's), which must also be the one that starts the jobs.
class QtJobs : public platform::Jobs {
public:
    QtJobs();
    // Cancels what still runs and waits for it; ends not yet delivered are dropped.
    ~QtJobs() override;
    QtJobs(const QtJobs&) = delete;
    QtJobs& operator=(const QtJobs&) = delete;

    std::shared_ptr<platform::Job> start(std::function<void(platform::JobContext&)> work,
                                         std::function<void()> finished) override;

private:
    QThreadPool m_pool;
    // Lives on the starting thread: whatever is queued to it runs there.
    std::unique_ptr<QObject> m_receiver;
    std::mutex m_mutex;
    std::vector<std::weak_ptr<platform::Job>> m_running;
};

} // namespace varnimo::qtdesktop
