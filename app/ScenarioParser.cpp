/*
 * Turns a JSON document into a checked Scenario, or into one message that says where it went
 * wrong. ParseFile and ParseText both load the JSON and hand it to Parse, which reads the
 * settings, network and ads first and the steps after them. Each reader fills its output and
 * returns true, or returns false at the first fault, and the half-filled scenario is then dropped.
 * The error text is written only on failure, so callers should look at the returned optional, not
 * at the text.
 */
#include "app/ScenarioParser.h"

#include <cmath>
#include <limits>

#include "app/ScenarioEvents.h"

namespace rw {

namespace {

// The value as a scenario quotes it back in a message, cut short so one line stays one line.
std::string Quote(const Json& value) {
    // Up to 40 bytes pass unchanged; a text of 41 keeps its first 37 and gains three dots, which
    // makes 40 again.
    std::string text = ToCompactText(value);
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

// A day: any wait or timeout longer than that is a slip of the keyboard.
constexpr double MaxSeconds = 24.0 * 3600.0;
// Spells out MaxSeconds (24 * 3600 = 86400) for messages. The message about an until's timeout
// writes the number out again, so all three must change together.
constexpr const char* SecondsRange = "seconds from 0 to 86400";

// A member's name as a message shows it: as written, but with line breaks and other control characters escaped, so
// a message stays one line whatever the file holds.
std::string Named(const std::string& key) {
    // Written as a JSON string, the name gets its escapes and a quote at each end; the quotes are
    // then cut off. A line break in the name comes out as a backslash and an n.
    const std::string escaped = ToCompactText(Json(key));
    return escaped.substr(1, escaped.size() - 2);
}

// Leaves `seconds` as it was when the value is refused, so a default set earlier survives. Both
// ends of the range are accepted, 0 included; a caller that needs more than 0 must check that
// itself.
bool ReadSeconds(const Json& value, float& seconds) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < 0.0 || number > MaxSeconds) {
        return false;
    }
    seconds = static_cast<float>(number);
    return true;
}

// A value that is not text equals neither word, so no separate type check is needed.
bool ReadOnline(const Json& value, bool& online) {
    if (value == "online" || value == "offline") {
        online = value == "online";
        return true;
    }
    return false;
}

constexpr const char* StepKinds = "\"wait\", \"tap\", \"key\", \"until\", \"network\" or \"bot\"";

}  // namespace

// Puts the file's path before the reason, whether reading the file or checking its content failed.
// The reason is collected in `why` so that the path can go in front of it.
std::optional<Scenario> ScenarioParser::ParseFile(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const std::optional<Json> document = ReadJsonFile(file, &why);
    if (!document) {
        error = file.string() + ": " + why;
        return std::nullopt;
    }
    std::optional<Scenario> scenario = Parse(*document, why);
    if (!scenario) {
        error = file.string() + ": " + why;
    }
    return scenario;
}

std::optional<Scenario> ScenarioParser::ParseText(std::string_view text, std::string& error) {
    std::string why;
    const std::optional<Json> document = ParseJson(text, &why);
    if (!document) {
        error = "not JSON: " + why;
        return std::nullopt;
    }
    return Parse(*document, error);
}

std::optional<Scenario> ScenarioParser::Parse(const Json& document, std::string& error) {
    if (!document.is_object()) {
        error = "expected an object with \"steps\", got " + Quote(document);
        return std::nullopt;
    }
    Scenario scenario;
    // Members that are absent keep the defaults of Scenario: online, with ads that fill after 0.5
    // seconds and last 2. "steps" is only let through here; it is looked up after the loop, since
    // its absence must be reported too.
    for (const auto& [key, value] : document.items()) {
        if (key == "store") {
            if (!ReadStore(value, scenario, error)) {
                return std::nullopt;
            }
        } else if (key == "ads") {
            if (!ReadAds(value, scenario, error)) {
                return std::nullopt;
            }
        } else if (key == "network") {
            if (!ReadOnline(value, scenario.online)) {
                error = "network: expected \"online\" or \"offline\", got " + Quote(value);
                return std::nullopt;
            }
        } else if (key != "steps") {
            error = Named(key) + ": unknown member; a scenario has \"store\", \"network\", \"ads\" and \"steps\"";
            return std::nullopt;
        }
    }
    const auto steps = document.find("steps");
    if (steps == document.end() || !steps->is_array()) {
        error = "steps: expected an array of steps";
        return std::nullopt;
    }
    // Steps are numbered from 0 in messages, so the second one is "steps[1]". An empty array is
    // accepted and gives a scenario without steps.
    for (size_t i = 0; i < steps->size(); ++i) {
        ScenarioStep step;
        if (!ReadStep((*steps)[i], "steps[" + std::to_string(i) + "]", step, error)) {
            return std::nullopt;
        }
        scenario.steps.push_back(std::move(step));
    }
    return scenario;
}

bool ScenarioParser::ReadStore(const Json& store, Scenario& scenario, std::string& error) {
    if (!store.is_object()) {
        error = "store: expected an object of settings, got " + Quote(store);
        return false;
    }
    for (const auto& [key, value] : store.items()) {
        // The way a number is written decides its stored type: 1 becomes a 32-bit integer, 1.0 a
        // float. Booleans, null, arrays and objects are refused.
        if (value.is_number_integer()) {
            const int64_t number = value.get<int64_t>();
            if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
                error = "store." + Named(key) + ": " + Quote(value) + " does not fit a 32-bit whole number";
                return false;
            }
            scenario.store.emplace_back(key, static_cast<int32_t>(number));
        } else if (value.is_number_float()) {
            scenario.store.emplace_back(key, static_cast<float>(value.get<double>()));
        } else if (value.is_string()) {
            scenario.store.emplace_back(key, value.get<std::string>());
        } else {
            error = "store." + Named(key) + ": expected a number or a text, got " + Quote(value);
            return false;
        }
    }
    return true;
}

bool ScenarioParser::ReadAds(const Json& ads, Scenario& scenario, std::string& error) {
    if (!ads.is_object()) {
        error = "ads: expected an object like {\"fill\": true, \"latency\": 0.5, \"duration\": 2}, got " + Quote(ads);
        return false;
    }
    for (const auto& [key, value] : ads.items()) {
        // The conditions for latency and duration do the reading themselves, so their branches are
        // empty. A known member with a bad value falls through to the branch that names what was
        // expected: for "latency": -1, ReadSeconds returns false and the message gives the range.
        // Other names reach the last branch.
        if (key == "fill" && value.is_boolean()) {
            scenario.ads.fill = value.get<bool>();
        } else if (key == "latency" && ReadSeconds(value, scenario.ads.latency)) {
        } else if (key == "duration" && ReadSeconds(value, scenario.ads.duration)) {
        } else if (key == "fill" || key == "latency" || key == "duration") {
            error = "ads." + Named(key) + ": expected " + (key == "fill" ? "true or false" : SecondsRange) + ", got " +
                    Quote(value);
            return false;
        } else {
            error = "ads." + Named(key) + ": unknown member; ads have \"fill\", \"latency\" and \"duration\"";
            return false;
        }
    }
    return true;
}

// Checks the step's shape first, then reads the value by kind. `out.kind` is set before the value
// is checked, so `out` means something only when this returns true.
bool ScenarioParser::ReadStep(const Json& step, const std::string& where, ScenarioStep& out, std::string& error) {
    // The object test comes first, as only an object has members to look for.
    const bool isUntil = step.is_object() && step.contains("until");
    // An until names its timeout beside it; a missing timeout is reported by the until itself.
    const bool shapeOk =
        step.is_object() && (step.size() == 1 || (isUntil && step.size() == 2 && step.contains("timeout")));
    if (!shapeOk) {
        error = where + ": expected one of " + StepKinds + " as an object with one member" +
                " ({\"until\": EVENT, \"timeout\": S} has two), got " + Quote(step);
        return false;
    }
    // The shape check has ruled out an empty object, so there is a first member to read. An until
    // is named outright because it may have two members, and the first could be its timeout.
    const std::string kind = isUntil ? std::string("until") : step.items().begin().key();
    const Json& value = step.at(kind);
    if (kind == "wait") {
        out.kind = ScenarioStep::Kind::Wait;
        if (!ReadSeconds(value, out.seconds)) {
            error = where + ": \"wait\" expects " + SecondsRange + ", got " + Quote(value);
            return false;
        }
    } else if (kind == "tap") {
        out.kind = ScenarioStep::Kind::Tap;
        // A value that is not text ends in the same message as a text that TapTarget cannot parse.
        std::optional<TapTarget> target = value.is_string() ? TapTarget::Parse(value.get<std::string>()) : std::nullopt;
        if (!target) {
            error = where + ": \"tap\" expects \"Component.field\", \"Component.field[i]\" or \"@Name\", got " +
                    Quote(value);
            return false;
        }
        out.tap = std::move(*target);
    } else if (kind == "key") {
        out.kind = ScenarioStep::Kind::Key;
        std::optional<KeyInput::Key> key =
            value.is_string() ? KeyInput::FromName(value.get<std::string>()) : std::nullopt;
        if (!key) {
            error =
                where + ": \"key\" expects one of " + std::string(KeyInput::AcceptedNames()) + ", got " + Quote(value);
            return false;
        }
        out.key = *key;
    } else if (kind == "until") {
        out.kind = ScenarioStep::Kind::Until;
        // A value that is not text becomes an empty name. That has no dot, so the test below stops
        // before front() and back(), which need at least one letter. Names such as ".OnLevelFail"
        // and "LevelManager." are refused there as well.
        const std::string name = value.is_string() ? value.get<std::string>() : std::string();
        if (name.find('.') == std::string::npos || name.front() == '.' || name.back() == '.') {
            error =
                where + ": \"until\" expects an event name like \"LevelManager.OnLevelComplete\", got " + Quote(value);
            return false;
        }
        // Only a name of the right form gets this far, so a suggestion is made for a misspelt
        // event, not for a value of the wrong kind.
        if (!ScenarioEvents::IsKnown(name)) {
            const std::optional<std::string_view> meant = ScenarioEvents::Closest(name);
            error = where + ": \"until\" names " + Quote(value) + ", an event the game never raises" +
                    (meant ? "; did you mean \"" + std::string(*meant) + "\"?" : std::string());
            return false;
        }
        out.eventName = name;
        const auto timeout = step.find("timeout");
        // The order matters: a missing timeout is caught before the iterator is read. ReadSeconds
        // lets 0 through, so the last test refuses it here; as it looks at the float, a number too
        // small for one, such as 1e-60, is refused too.
        if (timeout == step.end() || !ReadSeconds(*timeout, out.seconds) || out.seconds <= 0.0f) {
            error = where + ": \"until\" expects \"timeout\": seconds above 0, at most 86400" +
                    (timeout == step.end() ? std::string(" next to it") : ", got " + Quote(*timeout));
            return false;
        }
    } else if (kind == "network") {
        out.kind = ScenarioStep::Kind::Network;
        if (!ReadOnline(value, out.on)) {
            error = where + ": \"network\" expects \"online\" or \"offline\", got " + Quote(value);
            return false;
        }
    } else if (kind == "bot") {
        out.kind = ScenarioStep::Kind::Bot;
        // Only the JSON literals true and false count; 1 and "true" are refused.
        if (!value.is_boolean()) {
            error = where + ": \"bot\" expects true or false, got " + Quote(value);
            return false;
        }
        out.on = value.get<bool>();
    } else {
        // A lone "timeout" ends up here as well: with one member its shape is accepted, but it is
        // no kind of step.
        error = where + ": unknown step \"" + Named(kind) + "\"; expected " + StepKinds;
        return false;
    }
    return true;
}

}  // namespace rw
