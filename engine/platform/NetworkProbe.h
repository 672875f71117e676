#pragma once

#include <string>

namespace Engine {

class NetworkProbe {
public:
    // True when the name resolves to at least one address.
    static bool ResolveHost(const std::string& host);

    // One ICMP echo over an unprivileged datagram socket; true when the reply came
    // within the timeout. False, never an error, when the kernel refuses the socket
    // (net.ipv4.ping_group_range excludes our group).
    static bool Ping(const std::string& host, int timeoutMs);

    // Whether this process may open the ICMP datagram socket at all.
    static bool CanPing();
};

}  // namespace Engine
