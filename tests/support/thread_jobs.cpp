/*
 * Runs each job's work on a thread of its own and passes its steps and its end through one locked
 * queue to the thread that calls runUntil(). post() fills the queue, runUntil() takes one step at
 * a time, and m_changed wakes both sides. Once m_closing is set, post() queues nothing more and
 * waiting workers go on, so the destructor can join them.
 */
#include "support/thread_jobs.h"

#include <utility>

namespace varnimo::fakes {

ThreadJobs::~ThreadJobs() {
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
        for (const std::shared_ptr<platform::Job>& job : m_jobs)
            job->cancel();
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

std::shared_ptr<platform::Job> ThreadJobs::start(std::function<void(platform::JobContext&)> work,
                                                 std::function<void()> finished) {
    auto job = std::make_shared<platform::Job>();
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(job);
    }
    m_threads.emplace_back([this, job, work = std::move(work), finished = std::move(finished)] {
        platform::JobContext context{
            job, [this](std::function<void()> step) { post(std::move(step), true); }};
        work(context);
        // The end is posted without waiting, so the thread may exit before runUntil() has run
        // markFinished() and finished().
        post(
            [job, finished] {
                job->markFinished();
                finished();
            },
            false);
    });
    return job;
}

void ThreadJobs::post(std::function<void()> run, bool wait) {
    // Shared, because the waiting worker still reads `ran` after runUntil() has popped the step.
    auto step = std::make_shared<Step>();
    step->run = std::move(run);
    std::unique_lock lock(m_mutex);
    if (m_closing)
        return;
    m_steps.push_back(step);
    m_changed.notify_all();
    if (wait)
        m_changed.wait(lock, [&] { return step->ran || m_closing; });
}

bool ThreadJobs::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        std::shared_ptr<Step> step;
        {
            std::unique_lock lock(m_mutex);
            if (!m_changed.wait_until(lock, deadline, [&] { return !m_steps.empty(); }))
                return false;
            step = m_steps.front();
            m_steps.pop_front();
        }
        // Run with the mutex free, since a step may call start(), which locks it.
        step->run();
        {
            const std::lock_guard lock(m_mutex);
            step->ran = true;
        }
        m_changed.notify_all();
    }
    return true;
}

} // namespace varnimo::fakes
