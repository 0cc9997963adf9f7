#include "desktop/qt/qt_jobs.h"

#include <QMetaObject>

#include <exception>

namespace varnimo::qtdesktop {

QtJobs::QtJobs() : m_receiver(std::make_unique<QObject>()) {}

QtJobs::~QtJobs() {
    {
        const std::lock_guard lock(m_mutex);
        for (const std::weak_ptr<platform::Job>& running : m_running)
            if (const std::shared_ptr<platform::Job> job = running.lock())
                job->cancel();
    }
    m_pool.waitForDone();
    // Deleting the receiver drops what was queued to it.
    m_receiver.reset();
}

std::shared_ptr<platform::Job> QtJobs::start(std::function<void(platform::JobContext&)> work,
                                             std::function<void()> finished) {
    auto job = std::make_shared<platform::Job>();
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_running, [](const std::weak_ptr<platform::Job>& j) { return j.expired(); });
        m_running.push_back(job);
    }
    // The receiver outlives every worker: the destructor waits for them before it goes.
    QObject* receiver = m_receiver.get();
    auto post = [receiver](std::function<void()> step) {
        QMetaObject::invokeMethod(receiver, std::move(step), Qt::QueuedConnection);
    };
    m_pool.start([job, work = std::move(work), finished = std::move(finished), post]() mutable {
        platform::JobContext context{job, post};
        std::exception_ptr failure;
        try {
            work(context);
        } catch (...) {
            failure = std::current_exception();
        }
        // A failure surfaces where the job was started, as it would have done had the work
        // run there.
        post([job, finished = std::move(finished), failure] {
            job->markFinished();
            if (failure)
                std::rethrow_exception(failure);
            finished();
        });
    });
    return job;
}

} // namespace varnimo::qtdesktop
