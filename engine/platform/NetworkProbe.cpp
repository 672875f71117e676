/*
 * Answers whether a host name resolves and whether a host replies to an ICMP echo. Ping looks up
 * an IPv4 address, sends one echo request and waits until its own reply arrives or the deadline
 * passes. CanPing opens the same kind of socket without sending anything. The calls block the
 * calling thread, and name lookup is not covered by Ping's timeout.
 */
#include "engine/platform/NetworkProbe.h"

#include "engine/core/Log.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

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

int OpenIcmpSocket() { return socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP); }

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

bool NetworkProbe::ResolveHost(const std::string& host) {
    if (host.empty()) {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (found) {
        freeaddrinfo(found);
    }
    return rc == 0;
}

bool NetworkProbe::CanPing() {
    Socket probe(OpenIcmpSocket());
    return probe.Fd() >= 0;
}

bool NetworkProbe::Ping(const std::string& host, int timeoutMs) {
    if (host.empty()) {
        return false;
    }
    addrinfo hints{};
    // Only IPv4 is asked for, so a host with just IPv6 addresses fails here although ResolveHost
    // accepts it.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        return false;
    }
    sockaddr_in target{};
    std::memcpy(&target, found->ai_addr, sizeof target);
    freeaddrinfo(found);

    Socket icmp(OpenIcmpSocket());
    if (icmp.Fd() < 0) {
        // Logged once per process, since a refusal would likely repeat with every ping. The
        // exchange lets a single thread win.
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) {
            Log::Info("Ping unavailable: ICMP datagram socket refused ({})", std::strerror(errno));
        }
        return false;
    }

    // Shared by all threads, so pings running together carry different numbers; after 65535 it
    // wraps to 0.
    static std::atomic<uint16_t> nextSequence{1};
    const uint16_t sequence = nextSequence++;
    unsigned char packet[sizeof(icmphdr) + 16] = {};
    auto* header = reinterpret_cast<icmphdr*>(packet);
    header->type = ICMP_ECHO;
    header->un.echo.sequence = htons(sequence);
    std::memcpy(packet + sizeof(icmphdr), "vorn-probe-echo!", 16);
    // Computed last, while the checksum field is still zero from the initializer, as the algorithm
    // requires.
    header->checksum = Checksum(packet, sizeof packet);
    if (sendto(icmp.Fd(), packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&target), sizeof target) < 0) {
        return false;
    }

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Measured afresh on each round, so stray packets and signals do not extend the wait. Less
        // than a whole millisecond left rounds down to 0 and ends it.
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
        // The signed comparison also catches recv's -1; as an unsigned number it would pass for a
        // huge packet.
        if (size < static_cast<ssize_t>(sizeof(icmphdr))) {
            continue;
        }
        // Datagram ICMP sockets deliver the ICMP message without the IP header, and the
        // kernel already filters replies to our identifier.
        const auto* answer = reinterpret_cast<const icmphdr*>(reply);
        if (answer->type == ICMP_ECHOREPLY && ntohs(answer->un.echo.sequence) == sequence) {
            return true;
        }
    }
}

}  // namespace Engine
