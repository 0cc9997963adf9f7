/*
 * Checks isValidHandle at the edges of its range: 0 and 31 must be refused, while 32 and
 * UINT64_MAX, the largest 64-bit value, must be accepted.
 */
#include "core/model/link_services.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
namespace link_services_test {

using namespace varnimo;
using namespace varnimo::model;
using fakes::FakeServices;

TEST(LinkServices, ValidHandles) {
    EXPECT_FALSE(isValidHandle(0));
    EXPECT_FALSE(isValidHandle(31));
    EXPECT_TRUE(isValidHandle(32));
    EXPECT_TRUE(isValidHandle(UINT64_MAX));
}

} // namespace link_services_test
} // namespace
