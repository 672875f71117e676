#pragma once

#include <string>
#include <vector>

namespace Engine {

class NetworkProbe {
public:
    // The addresses a name resolves to, as text ("127.0.0.1", "::1"), IPv4 and IPv6 in the
    // resolver's order; on failure none, and the resolver's message.
    struct Lookup {
        std::vector<std::string> addresses;
        std::string error;
    };
    static Lookup ResolveHost(const std::string& host);

    // One echo (ICMP, or ICMPv6 for an IPv6 address) to a numeric address, over an
    // unprivileged datagram socket; true when the reply came within the timeout. A name is
    // not looked up: false. False, never an error, when the kernel refuses the socket
    // (net.ipv4.ping_group_range excludes our group; it governs IPv6 too).
    static bool Ping(const std::string& address, int timeoutMs);

    // Whether this process may open the ICMP datagram socket at all.
    static bool CanPing();

    // In a browser, which has no ICMP: whether the page says it is online (`navigator.onLine`).
    static bool BrowserOnline();
};

}  // namespace Engine
