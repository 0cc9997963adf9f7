/*
 * Checks that a job's work runs on another thread while its posted steps and its end come back to
 * the thread that started it. Each test starts one job on its own QtJobs, and the callbacks leave
 * what they saw in locals of the test. Deliveries need a running event loop, which QTRY_VERIFY
 * turns until its condition holds or its time is up. The last test destroys the QtJobs instead and
 * checks what must then stay undelivered.
 */
#include "desktop/qt/qt_jobs.h"

#include <QThread>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

using namespace varnimo;

namespace {

// Blocks the worker until the job is cancelled; true when it was.
bool waitForCancel(const platform::JobContext& job) {
    std::mutex mutex;
    // The plain std::condition_variable has no wait that takes a stop token.
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    std::stop_token token = job.job->stopToken();
    // The predicate never holds, so a stray wake-up goes back to sleep; a stop request or the
    // twenty seconds end the wait.
    return !wake.wait_for(lock, token, std::chrono::seconds(20), [] { return false; });
}

} // namespace

class JobsTest : public QObject {
    Q_OBJECT

private slots:
    void theWorkRunsElsewhereAndTheEndComesBackToTheStartingThread() {
        qtdesktop::QtJobs jobs;
        QThread* workThread = nullptr;
        QThread* endThread = nullptr;
        std::optional<int> result;
        const std::shared_ptr<platform::Job> job = jobs.run<int>(
            [&workThread](platform::JobContext&) {
                workThread = QThread::currentThread();
                return 42;
            },
            [&](int value) {
                endThread = QThread::currentThread();
                result = value;
            });
        // Nothing is delivered before the window's loop runs again.
        QVERIFY(!result);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, 42);
        QVERIFY(workThread != nullptr);
        QVERIFY(workThread != QThread::currentThread());
        QCOMPARE(endThread, QThread::currentThread());
        QVERIFY(job->finished());
    }

    void progressArrivesInOrderOnTheStartingThreadBeforeTheEnd() {
        qtdesktop::QtJobs jobs;
        std::vector<int> steps;
        std::vector<int> stepsAtTheEnd;
        bool allOnThisThread = true;
        QThread* const here = QThread::currentThread();
        bool ended = false;
        jobs.start(
            [&, here](platform::JobContext& job) {
                for (int i = 1; i <= 50; ++i)
                    job.post([&, i, here] {
                        // Once false it stays false, so a single step on a wrong thread fails the
                        // test.
                        allOnThisThread = allOnThisThread && QThread::currentThread() == here;
                        steps.push_back(i);
                    });
            },
            [&] {
                // Copied here, so a step delivered after the end would be missing from the copy.
                stepsAtTheEnd = steps;
                ended = true;
            });
        QTRY_VERIFY(ended);
        QCOMPARE(stepsAtTheEnd.size(), std::size_t{50});
        // Position 0 must hold 1 and position 49 must hold 50, which shows a lost, doubled or
        // swapped step.
        for (std::size_t i = 0; i < stepsAtTheEnd.size(); ++i)
            QCOMPARE(stepsAtTheEnd[i], static_cast<int>(i) + 1);
        QVERIFY(allOnThisThread);
    }

    void aCancelFromTheWindowStopsTheWorkAndTheEndStillComes() {
        qtdesktop::QtJobs jobs;
        bool sawStop = false;
        bool ended = false;
        std::shared_ptr<platform::Job> job;
        job = jobs.start(
            [&sawStop](platform::JobContext& context) {
                // Tells the window it runs, then waits for the window's cancel.
                context.post([self = context.job] { self->cancel(); });
                sawStop = waitForCancel(context) && context.stopRequested();
            },
            [&ended] { ended = true; });
        QTRY_VERIFY(ended);
        QVERIFY(sawStop);
        QVERIFY(job->stopRequested());
    }

    void goingAwayCancelsWhatRunsAndDropsItsEnd() {
        // These live outside the inner block because the callbacks refer to them while the QtJobs
        // is being destroyed.
        bool sawStop = false;
        bool ended = false;
        bool stepRan = false;
        {
            qtdesktop::QtJobs jobs;
            jobs.start(
                [&](platform::JobContext& context) {
                    sawStop = waitForCancel(context);
                    context.post([&stepRan] { stepRan = true; });
                },
                [&ended] { ended = true; });
        }
        // Gives anything still queued its chance to run; without it the two checks for false would
        // prove little.
        QCoreApplication::processEvents();
        QVERIFY(sawStop);
        QVERIFY(!ended);
        QVERIFY(!stepRan);
    }
};

QTEST_MAIN(JobsTest)
#include "jobs_test.moc"
