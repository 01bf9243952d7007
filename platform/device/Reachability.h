#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace rw {

// Whether the device can reach a network, and how: the platform's own report, never a call to a server.
//
// Current() answers the override when one is set (`--offline`, a scenario's network, a test), otherwise the probe.
// Until a played run hands it the system's probe, the probe says "local network", so scenarios, the autoplayer,
// tests and tools never depend on the network of the machine they run on.
class Reachability {
public:
    enum class State : int32_t {
        NotReachable = 0,
        ViaCarrierDataNetwork = 1,
        ViaLocalAreaNetwork = 2,
    };
    using Probe = std::function<State()>;

    // One network interface as the system lists it.
    struct Interface {
        std::string name;
        // Up and running, with an IPv4 or IPv6 address; the loopback never counts.
        bool usable = false;
    };

    Reachability() = delete;

    static State Current();
    static bool IsReachable() { return Current() != State::NotReachable; }

    // What Current() asks when no override is set; nullptr goes back to the "local network" stand-in.
    static void SetProbe(Probe probe);
    // Current() answers this whatever the probe says; nullopt lets the probe answer again.
    static void SetOverride(std::optional<State> state);
    static std::optional<State> override();
    // No override and the stand-in probe again (tests).
    static void Reset();

    // The system's answer: its network interfaces, and the one a route to the outside would leave through (asked of
    // the routing table by connecting a datagram socket, which sends nothing).
    static State SystemProbe();
    // The answer for those interfaces: not reachable without a usable one; otherwise mobile data when the routed
    // interface (or, without a route, the first usable one) is a cellular modem's, else a local network.
    static State FromInterfaces(std::span<const Interface> interfaces, const std::optional<std::string>& routed);
    // Cellular modems by their usual interface names (wwan0, rmnet_data0, ccmni1, ppp0, ...).
    static bool IsCellularName(const std::string& name);
};

}  // namespace rw
