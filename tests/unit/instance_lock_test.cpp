/*
 * Checks who may hold an InstanceLock on a file, and how a lock held by someone else is told from
 * a lock file that cannot be used. In the first case heldElsewhere is true, in the second both it
 * and acquired are false. A lock lasts as long as its object, so the tests keep the first holder
 * in a unique_ptr and reset it at the moment the lock has to become free.
 */
#include "core/platform/instance_lock.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
namespace instance_lock_test {

using varnimo::platform::InstanceLock;

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
    varnimo::fakes::TempFolder dir;
    const auto file = dir.path() / "varnimo_1.lock";
    auto first = std::make_unique<InstanceLock>(file);
    ASSERT_TRUE(first->acquired());
    // Both objects live in one process, so the lock has to conflict between objects and not just
    // between processes.
    InstanceLock second(file);
    EXPECT_FALSE(second.acquired());
    EXPECT_TRUE(second.heldElsewhere());
    first.reset();
    EXPECT_TRUE(InstanceLock(file).acquired());
}

TEST(InstanceLock, AProgramStartedByTheHolderDoesNotKeepTheLock) {
    varnimo::fakes::TempFolder dir;
    const auto file = dir.path() / "varnimo_1.lock";
    auto holder = std::make_unique<InstanceLock>(file);
    ASSERT_TRUE(holder->acquired());
    // As a browser started from a link outlives the program that started it.
    pid_t child = 0;
    char sleepName[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleepName, seconds, nullptr};
    // With no file actions given, the child inherits each descriptor not marked close-on-exec. It
    // is still asleep when the lock is taken again below, so an inherited lock would show as a
    // refusal.
    ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    holder.reset();
    EXPECT_TRUE(InstanceLock(file).acquired());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(InstanceLock, AFolderWithoutRoomForTheLockIsNotAnotherInstance) {
    varnimo::fakes::TempFolder dir;
    const InstanceLock missing(dir.path() / "no such folder" / "varnimo.lock");
    EXPECT_FALSE(missing.acquired());
    EXPECT_FALSE(missing.heldElsewhere());
    // A link planted where the lock goes is not followed.
    ::symlink((dir.path() / "elsewhere").c_str(), (dir.path() / "planted.lock").c_str());
    const InstanceLock planted(dir.path() / "planted.lock");
    EXPECT_FALSE(planted.acquired());
    EXPECT_FALSE(planted.heldElsewhere());
    struct stat st {};
    // The link's target must not exist afterwards: opening the lock through the link would have
    // created it.
    EXPECT_NE(::stat((dir.path() / "elsewhere").c_str(), &st), 0);
}

} // namespace instance_lock_test
} // namespace
