#include "core/model/link_services.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::model;
using fakes::FakeServices;

TEST(LinkServices, PauseWithMessagesLetsMessagesRunUntilTheTimeHasPassed) {
    FakeServices fake;
    fake.pump.hook = [&] { fake.clock.advance(std::chrono::milliseconds(20)); };
    pauseWithMessages(fake.services, 55);
    EXPECT_EQ(fake.pump.count, 0);

    pauseWithMessages(fake.services, 56);
    EXPECT_EQ(fake.pump.count, 3); // 20, 40, 60 ms

    // A clock set back ends the pause instead of stretching it.
    fake.pump.count = 0;
    fake.pump.hook = [&] { fake.clock.advance(std::chrono::milliseconds(-1000)); };
    pauseWithMessages(fake.services, 5000);
    EXPECT_EQ(fake.pump.count, 1);
}

TEST(LinkServices, ValidHandles) {
    EXPECT_FALSE(isValidHandle(0));
    EXPECT_FALSE(isValidHandle(31));
    EXPECT_TRUE(isValidHandle(32));
    EXPECT_TRUE(isValidHandle(UINT64_MAX));
}
