#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace varnimo::platform {

// One piece of long work started through Jobs. The window's side keeps it to cancel it; the
// work's side asks it whether to go on.
class Job {
public:
    void cancel() { m_stop.request_stop(); }
    bool stopRequested() const { return m_stop.stop_requested(); }
    std::stop_token stopToken() const { return m_stop.get_token(); }
    // True once the end has been delivered.
    bool finished() const { return m_finished.load(); }
    void markFinished() { m_finished.store(true); }

private:
    std::stop_source m_stop;
    std::atomic<bool> m_finished{false};
};

// What the work sees while it runs off the window's thread.
struct JobContext {
    std::shared_ptr<Job> job;
    // Queues a step to run on the thread that started the job, before the job's end; the
    // work uses it for progress, never touching the window's data itself.
    std::function<void(std::function<void()>)> post;

    bool stopRequested() const { return job->stopRequested(); }
};

// Held by an object whose jobs call back into it. Its steps and ends look at life() first, so
// those delivered after the object is gone do nothing; its jobs still running are cancelled.
class JobOwner {
public:
    JobOwner() = default;
    ~JobOwner() {
        for (const std::weak_ptr<Job>& held : m_jobs)
            if (const std::shared_ptr<Job> job = held.lock())
                job->cancel();
    }
    JobOwner(const JobOwner&) = delete;
    JobOwner& operator=(const JobOwner&) = delete;

    void adopt(const std::shared_ptr<Job>& job) {
        std::erase_if(m_jobs, [](const std::weak_ptr<Job>& held) { return held.expired(); });
        m_jobs.push_back(job);
    }
    // Expired once the owner is gone; ask it only on the thread that started the jobs.
    std::weak_ptr<const bool> life() const { return m_life; }
    // A job of this owner has not delivered its end yet.
    bool busy() const {
        for (const std::weak_ptr<Job>& held : m_jobs)
            if (const std::shared_ptr<Job> job = held.lock(); job && !job->finished())
                return true;
        return false;
    }

private:
    std::shared_ptr<const bool> m_life = std::make_shared<const bool>(true);
    std::vector<std::weak_ptr<Job>> m_jobs;
};

// Runs long work (a file search, a write, a read over the bus) off the window's thread, so the
// window keeps repainting and taking keys meanwhile. Progress and the end come back on the
// thread that started the job, in the order posted; the end comes after a cancel too.
class Jobs {
public:
    virtual ~Jobs() = default;

    virtual std::shared_ptr<Job> start(std::function<void(JobContext&)> work,
                                       std::function<void()> finished) = 0;

    // The same with a result handed to the end.
    template <class Result, class Work, class Finished>
    std::shared_ptr<Job> run(Work work, Finished finished) {
        auto result = std::make_shared<std::optional<Result>>();
        return start([result, work = std::move(work)](
                         JobContext& context) mutable { result->emplace(work(context)); },
                     [result, finished = std::move(finished)]() mutable {
                         if (*result)
                             finished(std::move(**result));
                     });
    }
};

} // namespace varnimo::platform
