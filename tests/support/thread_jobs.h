#pragma once

#include "core/platform/jobs.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace varnimo::fakes {

// Jobs on threads of their own, their progress and ends queued to the test's thread, which
// runs them in runUntil() as a window's event loop would. A worker's post waits until the
// step has run there, so a test can act at each step as a slow window would.
class ThreadJobs : public platform::Jobs {
public:
    ThreadJobs() = default;
    // Cancels the jobs still running and waits for their threads.
    ~ThreadJobs() override;
    ThreadJobs(const ThreadJobs&) = delete;
    ThreadJobs& operator=(const ThreadJobs&) = delete;

    std::shared_ptr<platform::Job> start(std::function<void(platform::JobContext&)> work,
                                         std::function<void()> finished) override;

    // Runs what the workers sent until `done` is true; false when that took over `limit`.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    struct Step {
        std::function<void()> run;
        bool ran = false;
    };
    // Queues a step and, unless it is an end, waits until the test's thread has run it.
    void post(std::function<void()> run, bool wait);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Step>> m_steps;
    bool m_closing = false;
    std::vector<std::shared_ptr<platform::Job>> m_jobs;
    std::vector<std::thread> m_threads;
};

} // namespace varnimo::fakes
