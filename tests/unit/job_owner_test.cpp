/*
 * Ties the life of a background job to the object that adopted it. While hold is true, InlineJobs
 * keeps started jobs waiting until runHeld(), so a test can destroy the owner, or look at it,
 * between start and run.
 */
#include "core/platform/jobs.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {
namespace job_owner_test {

using namespace varnimo;

TEST(JobOwner, AnOwnerGoneBeforeTheEndCancelsItsJobAndItsEndDoesNothing) {
    fakes::InlineJobs jobs;
    jobs.hold = true;
    bool stopSeen = false;
    int endsRun = 0;
    std::shared_ptr<platform::Job> job;
    {
        platform::JobOwner owner;
        // Taken before the start because the end callback captures it by value. It expires with
        // the owner, which is how the end knows that it must not count.
        const std::weak_ptr<const bool> life = owner.life();
        job = jobs.start([&stopSeen](platform::JobContext& c) { stopSeen = c.stopRequested(); },
                         [life, &endsRun] {
                             if (!life.expired())
                                 ++endsRun;
                         });
        owner.adopt(job);
        EXPECT_TRUE(owner.busy());
        EXPECT_FALSE(job->stopRequested());
    }
    EXPECT_TRUE(job->stopRequested());
    jobs.runHeld();
    EXPECT_TRUE(stopSeen);
    EXPECT_EQ(endsRun, 0);
    EXPECT_TRUE(job->finished());
}

TEST(JobOwner, IsBusyUntilTheEndOfItsLastJob) {
    fakes::InlineJobs jobs;
    jobs.hold = true;
    platform::JobOwner owner;
    EXPECT_FALSE(owner.busy());
    std::optional<int> result;
    owner.adopt(jobs.run<int>([](platform::JobContext&) { return 7; },
                              [&result](int value) { result = value; }));
    // A second job does not push out the first: result is 7 after runHeld(), so the end of the
    // first one still ran.
    owner.adopt(jobs.run<int>([](platform::JobContext&) { return 8; }, [](int) {}));
    EXPECT_TRUE(owner.busy());
    jobs.runHeld();
    EXPECT_FALSE(owner.busy());
    EXPECT_EQ(result, 7);
}

} // namespace job_owner_test
} // namespace
