#include "engine/platform/NetworkProbe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <system_error>

namespace Engine {
namespace {

// Owns a descriptor and closes it on every return path; a negative one means the open failed.
// Copying is off because two owners would close the same number twice.
class Socket {
public:
    explicit Socket(int fd) : _fd(fd) {}
    ~Socket() {
        if (_fd >= 0) {
            close(_fd);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return _fd; }

private:
    int _fd;
};

int OpenIcmpSocket(int family) {
    const int protocol = family == AF_INET6 ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP);
    return socket(family, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
}

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

AddressList Find(const std::string& host, int flags, int& rc) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = flags;
    addrinfo* found = nullptr;
    rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    return AddressList(rc == 0 ? found : nullptr, &freeaddrinfo);
}

// Internet checksum: the one's complement of the sum of big-endian 16-bit words. Bytes 0x08 0x00
// add 0x0800; an odd last byte counts as the high half of a word.
uint16_t Checksum(const unsigned char* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    }
    if (size % 2) {
        sum += static_cast<uint32_t>(data[size - 1] << 8);
    }
    // Folding can carry again, hence the loop: 0x1ffff becomes 0x10000, then 1.
    while (sum >> 16) {
        sum = (sum & 0xffff) + (sum >> 16);
    }
    // The caller stores the result straight into the packet, so it is put in network byte order
    // here.
    return htons(static_cast<uint16_t>(~sum));
}

}  // namespace

NetworkProbe::Lookup NetworkProbe::ResolveHost(const std::string& host) {
    Lookup lookup;
    if (host.empty()) {
        lookup.error = "no host name to look up";
        return lookup;
    }
    int rc = 0;
    AddressList found = Find(host, 0, rc);
    if (rc != 0) {
        lookup.error = rc == EAI_SYSTEM ? std::generic_category().message(errno) : gai_strerror(rc);
        return lookup;
    }
    for (const addrinfo* a = found.get(); a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
            lookup.addresses.emplace_back(text);
    }
    return lookup;
}

bool NetworkProbe::BrowserOnline() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return typeof navigator == 'object' && navigator.onLine ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

bool NetworkProbe::CanPing() {
    Socket probe(OpenIcmpSocket(AF_INET));
    return probe.Fd() >= 0;
}

bool NetworkProbe::Ping(const std::string& address, int timeoutMs) {
    if (address.empty()) {
        return false;
    }
    int rc = 0;
    AddressList found = Find(address, AI_NUMERICHOST, rc);
    if (!found) {
        return false;
    }
    const int family = found->ai_family;
    sockaddr_storage target{};
    std::memcpy(&target, found->ai_addr, found->ai_addrlen);
    const socklen_t targetSize = found->ai_addrlen;

    Socket icmp(OpenIcmpSocket(family));
    if (icmp.Fd() < 0) {
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) {
            Log::Info("Ping unavailable: ICMP datagram socket refused ({})", std::strerror(errno));
        }
        return false;
    }

    static std::atomic<uint16_t> nextSequence{1};
    const uint16_t sequence = nextSequence++;
    unsigned char packet[sizeof(icmphdr) + 16] = {};
    auto* header = reinterpret_cast<icmphdr*>(packet);
    // ICMPv6 echo has the same layout; the kernel fills in its checksum.
    header->type = family == AF_INET6 ? ICMP6_ECHO_REQUEST : ICMP_ECHO;
    header->un.echo.sequence = htons(sequence);
    std::memcpy(packet + sizeof(icmphdr), "vorn-probe-echo!", 16);
    if (family == AF_INET) header->checksum = Checksum(packet, sizeof packet);
    if (sendto(icmp.Fd(), packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&target), targetSize) < 0) {
        return false;
    }

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd waiting{icmp.Fd(), POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        unsigned char reply[1500];
        const ssize_t size = recv(icmp.Fd(), reply, sizeof reply, 0);
        if (size < static_cast<ssize_t>(sizeof(icmphdr))) {
            continue;
        }
        // Datagram ICMP sockets deliver the ICMP message without the IP header, and the
        // kernel already filters replies to our identifier.
        const auto* answer = reinterpret_cast<const icmphdr*>(reply);
        const int echoReply = family == AF_INET6 ? ICMP6_ECHO_REPLY : ICMP_ECHOREPLY;
        if (answer->type == echoReply && ntohs(answer->un.echo.sequence) == sequence) {
            return true;
        }
    }
}

}  // namespace Engine
