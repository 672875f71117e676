#include "engine/platform/NetworkProbe.h"

#include <gtest/gtest.h>

using Engine::NetworkProbe;

namespace {

TEST(NetworkProbeTest, ResolvesToAddressesOfEitherFamily) {
    EXPECT_EQ(NetworkProbe::ResolveHost("127.0.0.1").addresses, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(NetworkProbe::ResolveHost("::1").addresses, std::vector<std::string>{"::1"});
    NetworkProbe::Lookup local = NetworkProbe::ResolveHost("localhost");
    EXPECT_FALSE(local.addresses.empty());
    EXPECT_TRUE(local.error.empty());
}

TEST(NetworkProbeTest, AFailedLookupSaysWhy) {
    for (const char* host : {"", "no such host"}) {
        NetworkProbe::Lookup lookup = NetworkProbe::ResolveHost(host);
        EXPECT_TRUE(lookup.addresses.empty()) << host;
        EXPECT_FALSE(lookup.error.empty()) << host;
    }
}

TEST(NetworkProbeTest, PingWithoutPermissionIsFalseNotFatal) {
    if (NetworkProbe::CanPing()) {
        GTEST_SKIP() << "this kernel allows ICMP datagram sockets";
    }
    EXPECT_FALSE(NetworkProbe::Ping("127.0.0.1", 200));
    EXPECT_FALSE(NetworkProbe::Ping("::1", 200));
}

TEST(NetworkProbeTest, PingsLoopbackOverBothFamilies) {
    if (!NetworkProbe::CanPing()) {
        GTEST_SKIP() << "ICMP datagram sockets forbidden (net.ipv4.ping_group_range)";
    }
    EXPECT_TRUE(NetworkProbe::Ping("127.0.0.1", 1000));
    EXPECT_TRUE(NetworkProbe::Ping("::1", 1000));
}

// The ping goes to the address the lookup gave; it never looks a name up again.
TEST(NetworkProbeTest, PingTakesAnAddressNotAName) {
    EXPECT_FALSE(NetworkProbe::Ping("", 100));
    EXPECT_FALSE(NetworkProbe::Ping("localhost", 100));
    EXPECT_FALSE(NetworkProbe::Ping("no such host", 100));
}

}  // namespace
