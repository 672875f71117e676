/*
 * Checks name lookup and ping using only local names, so no outside network is needed. Ping
 * depends on a kernel permission, so two tests split on CanPing.
 */
#include "engine/platform/NetworkProbe.h"

#include <gtest/gtest.h>

using Engine::NetworkProbe;

namespace {

TEST(NetworkProbeTest, ResolvesLocalNamesOnly) {
    EXPECT_TRUE(NetworkProbe::ResolveHost("localhost"));
    EXPECT_TRUE(NetworkProbe::ResolveHost("127.0.0.1"));
    EXPECT_FALSE(NetworkProbe::ResolveHost(""));
    // Spaces cannot occur in a host name, so this fails whatever the resolver is set up to do.
    EXPECT_FALSE(NetworkProbe::ResolveHost("no such host"));
}

TEST(NetworkProbeTest, PingWithoutPermissionIsFalseNotFatal) {
    if (NetworkProbe::CanPing()) {
        GTEST_SKIP() << "this kernel allows ICMP datagram sockets";
    }
    // Even loopback must give false here.
    EXPECT_FALSE(NetworkProbe::Ping("127.0.0.1", 200));
}

TEST(NetworkProbeTest, PingsLoopback) {
    if (!NetworkProbe::CanPing()) {
        GTEST_SKIP() << "ICMP datagram sockets forbidden (net.ipv4.ping_group_range)";
    }
    EXPECT_TRUE(NetworkProbe::Ping("127.0.0.1", 1000));
    EXPECT_TRUE(NetworkProbe::Ping("localhost", 1000));
}

TEST(NetworkProbeTest, PingOfUnresolvableHostIsFalse) {
    EXPECT_FALSE(NetworkProbe::Ping("", 100));
    EXPECT_FALSE(NetworkProbe::Ping("no such host", 100));
}

}  // namespace
