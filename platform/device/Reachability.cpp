/*
 * Works out whether a network is reachable, and whether through a cellular modem, from the
 * system's interface list and routing table. SystemProbe finds the local address that outgoing
 * traffic would use, matches it to an interface name and leaves the decision to FromInterfaces,
 * which needs no system calls. Current does not run that by itself: it returns the override if
 * there is one, else asks the probe it was given. Override and probe share one mutex, taken by
 * each function that reads or changes them.
 */
#include "platform/device/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserDevice.h"
#endif

namespace rw {

namespace {

struct ReachabilityState {
    std::mutex lock;
    Reachability::Probe probe;
    std::optional<Reachability::State> override;
};

ReachabilityState& Shared() {
    static ReachabilityState state;
    return state;
}

// Compares family and address bytes only. The ports are left out because the socket's side carries
// one picked by the system, while an interface entry has none to match. Families other than IPv4
// are read as IPv6, so callers must pass one of these two.
bool SameAddress(const sockaddr* a, const sockaddr_storage& b) {
    if (a == nullptr || a->sa_family != b.ss_family) {
        return false;
    }
    if (a->sa_family == AF_INET) {
        return std::memcmp(&reinterpret_cast<const sockaddr_in*>(a)->sin_addr,
                           &reinterpret_cast<const sockaddr_in*>(&b)->sin_addr, sizeof(in_addr)) == 0;
    }
    return std::memcmp(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr,
                       &reinterpret_cast<const sockaddr_in6*>(&b)->sin6_addr, sizeof(in6_addr)) == 0;
}

// The local address a datagram socket would send from towards a documentation address (nothing is sent: connecting
// such a socket only picks a route); nullopt without a route.
std::optional<sockaddr_storage> RoutedLocalAddress(int family) {
    const int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    sockaddr_storage remote{};
    socklen_t remoteLength = 0;
    if (family == AF_INET) {
        auto* in4 = reinterpret_cast<sockaddr_in*>(&remote);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(9);
        ::inet_pton(AF_INET, "192.0.2.1", &in4->sin_addr);
        remoteLength = sizeof(sockaddr_in);
    } else {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&remote);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(9);
        ::inet_pton(AF_INET6, "2001:db8::1", &in6->sin6_addr);
        remoteLength = sizeof(sockaddr_in6);
    }
    // Stays empty when connect finds no route or the name can't be read; the socket is closed on
    // either path.
    std::optional<sockaddr_storage> local;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&remote), remoteLength) == 0) {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            local = address;
        }
    }
    ::close(fd);
    return local;
}

}  // namespace

Reachability::State Reachability::Current() {
    // The probe is copied out and called without the lock, so a slow one doesn't block the
    // setters, and one that calls back into this class doesn't lock the mutex twice.
    Probe probe;
    {
        std::lock_guard guard(Shared().lock);
        if (Shared().override) {
            return *Shared().override;
        }
        probe = Shared().probe;
    }
    // Calling an empty std::function throws, so a cleared probe is answered here with the local
    // network.
    return probe ? probe() : State::ViaLocalAreaNetwork;
}

void Reachability::SetProbe(Probe probe) {
    std::lock_guard guard(Shared().lock);
    Shared().probe = std::move(probe);
}

void Reachability::SetOverride(std::optional<State> state) {
    std::lock_guard guard(Shared().lock);
    Shared().override = state;
}

std::optional<Reachability::State> Reachability::override() {
    std::lock_guard guard(Shared().lock);
    return Shared().override;
}

void Reachability::Reset() {
    std::lock_guard guard(Shared().lock);
    Shared().probe = nullptr;
    Shared().override.reset();
}

bool Reachability::IsCellularName(const std::string& name) {
    // Matched at the start of the name only: "rmnet_data0" matches "rmnet", while "wlan0" matches
    // none of these and counts as a local network.
    static constexpr std::array<std::string_view, 6> Prefixes = {"wwan", "wwp", "rmnet", "ccmni", "ppp", "pdp"};
    for (const std::string_view prefix : Prefixes) {
        if (std::string_view(name).starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

Reachability::State Reachability::FromInterfaces(std::span<const Interface> interfaces,
                                                 const std::optional<std::string>& routed) {
    const Interface* chosen = nullptr;
    for (const Interface& candidate : interfaces) {
        if (!candidate.usable) {
            continue;
        }
        if (routed && candidate.name == *routed) {
            chosen = &candidate;
            break;
        }
        // The first usable interface is only a fallback, so the loop goes on looking for the
        // routed one. With usable "wlan0" and "rmnet0" in that order, a routed "rmnet0" gives the
        // carrier network; with no routed name, "wlan0" stays chosen and gives the local network.
        if (chosen == nullptr) {
            chosen = &candidate;
        }
    }
    if (chosen == nullptr) {
        return State::NotReachable;
    }
    return IsCellularName(chosen->name) ? State::ViaCarrierDataNetwork : State::ViaLocalAreaNetwork;
}

Reachability::State Reachability::SystemProbe() {
#ifdef __EMSCRIPTEN__
    // A page sees no network interfaces; the browser's own online state is the system's answer there.
    return BrowserDevice::Online() ? State::ViaLocalAreaNetwork : State::NotReachable;
#endif
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return State::NotReachable;
    }
    std::optional<sockaddr_storage> routedAddress = RoutedLocalAddress(AF_INET);
    // IPv6 is asked only when IPv4 has no route, so with both present the IPv4 route decides.
    if (!routedAddress) {
        routedAddress = RoutedLocalAddress(AF_INET6);
    }
    std::vector<Interface> interfaces;
    std::optional<std::string> routed;
    // getifaddrs lists an entry per address, so one interface may appear several times, and an
    // entry may have no address at all. Entries without an IP address stay in the list but are
    // marked unusable.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const sockaddr* address = entry->ifa_addr;
        const bool hasAddress = address != nullptr && (address->sa_family == AF_INET || address->sa_family == AF_INET6);
        const unsigned flags = entry->ifa_flags;
        const bool usable =
            hasAddress && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
        // The name is copied into a string, so it remains valid after the system's list is freed.
        interfaces.push_back(Interface{entry->ifa_name != nullptr ? entry->ifa_name : "", usable});
        if (usable && routedAddress && SameAddress(address, *routedAddress)) {
            routed = interfaces.back().name;
        }
    }
    ::freeifaddrs(list);
    return FromInterfaces(interfaces, routed);
}

}  // namespace rw
