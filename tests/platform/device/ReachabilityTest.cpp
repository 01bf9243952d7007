/*
 * Checks how the kind of network connection is decided. The answer comes from an override if one
 * is set, otherwise from a replaceable probe, otherwise from a default. A table test feeds
 * interface lists to the function that turns them into a state, and the last test asks the real
 * system. Override and probe are global, so they are reset after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/Reachability.h"

namespace rw::test {
namespace {

using State = Reachability::State;

class ReachabilityTest : public ::testing::Test {
protected:
    // Runs even when a test stops early, so a probe that captured a test's local variable by
    // reference is not left installed.
    void TearDown() override { Reachability::Reset(); }
};

// Until a played run asks the system, the device counts as on a local network; an override wins over any probe.
TEST_F(ReachabilityTest, TheOverrideWinsOverTheProbeAndTheStandInSaysLocalNetwork) {
    EXPECT_EQ(Reachability::Current(), State::ViaLocalAreaNetwork);
    int asked = 0;
    Reachability::SetProbe([&] {
        ++asked;
        return State::ViaCarrierDataNetwork;
    });
    EXPECT_EQ(Reachability::Current(), State::ViaCarrierDataNetwork);
    EXPECT_TRUE(Reachability::IsReachable());
    Reachability::SetOverride(State::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    // Current and IsReachable asked once each before the override, so answers are not cached;
    // IsReachable under the override added no call.
    EXPECT_EQ(asked, 2) << "an override does not ask the probe";
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::Current(), State::ViaCarrierDataNetwork);
    // Drops the installed probe as well, which brings back the default.
    Reachability::Reset();
    EXPECT_EQ(Reachability::Current(), State::ViaLocalAreaNetwork);
    EXPECT_FALSE(Reachability::override());
}

struct InterfacesCase {
    const char* name;
    // Each entry holds a name and whether the interface is up. The order counts when no route is
    // given: the first one that is up decides.
    std::vector<Reachability::Interface> interfaces;
    std::optional<std::string> routed;
    State expected;
};

// GoogleTest finds this by argument lookup and shows the case's name instead of its raw bytes.
void PrintTo(const InterfacesCase& value, std::ostream* out) {
    *out << value.name;
}

class ReachabilityInterfacesTest : public ReachabilityTest, public ::testing::WithParamInterface<InterfacesCase> {};

TEST_P(ReachabilityInterfacesTest, TheRoutedOrFirstUsableInterfaceSaysHow) {
    // In "phoneData" wlan0 is down and passed over, so rmnet_data0 gives carrier data. In
    // "noRouteFirstUsable" both are up, and eth0 wins by coming first.
    EXPECT_EQ(Reachability::FromInterfaces(GetParam().interfaces, GetParam().routed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReachabilityInterfacesTest,
    ::testing::Values(
        InterfacesCase{"none", {}, std::nullopt, State::NotReachable},
        InterfacesCase{"downOnly", {{"eth0", false}, {"wlan0", false}}, std::nullopt, State::NotReachable},
        InterfacesCase{"wifi", {{"wlan0", true}}, "wlan0", State::ViaLocalAreaNetwork},
        InterfacesCase{"modem", {{"wwan0", true}}, "wwan0", State::ViaCarrierDataNetwork},
        InterfacesCase{
            "phoneData", {{"wlan0", false}, {"rmnet_data0", true}}, std::nullopt, State::ViaCarrierDataNetwork},
        // Wi-Fi and mobile data both up: the route decides.
        InterfacesCase{
            "routedThroughTheModem", {{"wlan0", true}, {"ccmni1", true}}, "ccmni1", State::ViaCarrierDataNetwork},
        InterfacesCase{"routedThroughWifi", {{"ccmni1", true}, {"wlan0", true}}, "wlan0", State::ViaLocalAreaNetwork},
        InterfacesCase{
            "noRouteFirstUsable", {{"eth0", true}, {"wwan0", true}}, std::nullopt, State::ViaLocalAreaNetwork}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever this machine's network, asking the system gives an answer and never hangs.
TEST_F(ReachabilityTest, TheSystemProbeAnswers) {
    // The result depends on the machine, so each of the three states passes.
    const State state = Reachability::SystemProbe();
    EXPECT_TRUE(state == State::NotReachable || state == State::ViaCarrierDataNetwork ||
                state == State::ViaLocalAreaNetwork);
}

}  // namespace
}  // namespace rw::test
