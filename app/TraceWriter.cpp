/*
 * Listens to raised events, the log, the store, the ads and the analytics, and turns what it hears
 * into JSON records that go to the sink one per line. A callback takes a record stamped with the
 * current frame from StartRecord, adds its own keys and passes it to Write. The time scale is
 * polled instead, so AfterFrame has to be called after each frame. End closes the trace with a
 * record that EndRecord reads from the scene and the store as they stand at that moment.
 */
#include "app/TraceWriter.h"

#include <cmath>
#include <typeindex>
#include <vector>

#include "app/TraceFormat.h"
#include "flow/GameManager.h"
#include "platform/ads/AdActivity.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineFollower.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "ui/PanelName.h"
#include "ui/UIManager.h"
#include "vehicle/VehicleController.h"

namespace rw {

namespace {

// OnEvent compares raised names with this text, so it must match the event's name exactly or no
// `state` records are written.
constexpr std::string_view StateEvent = "GameManager.OnGameStateChanged";

// The panel names as traces print them; the enum's registered names win once the panels register them.
std::string PanelText(PanelName name) {
    if (auto registered = EnumNames::NameOf(name)) {
        return *registered;
    }
    // The enum's value is the index, so this order must agree with the enum's. A value past the
    // end of the table prints as its number.
    static const char* const Names[] = {"Menu",     "Game", "LevelComplete", "LevelFail", "Common",
                                        "Settings", "Shop", "Spinner",       "Pause",     "AllLevelsCompleted"};
    const auto index = static_cast<size_t>(name);
    return index < std::size(Names) ? Names[index] : std::to_string(index);
}

bool RefersToLabels(const ValueType& type) {
    // The type is compared exactly, so a reference declared with a class derived from Label does
    // not count.
    return type.kind == ValueType::Kind::ComponentRef && type.type == std::type_index(typeid(Label));
}

// Every Ref<Label> field and every list or array of them, on every live component, keyed "Type.field" or
// "Type.field[i]". The first component of a type wins when several share a key.
Json LabelTexts(const Scene& scene) {
    Json texts = Json::object();
    for (Component* component : scene.FindObjectsOfType<Component>(true)) {
        const TypeInfo* type = TypeRegistry::Of(*component);
        if (type == nullptr) {
            continue;
        }
        type->ForEachField(type->FromComponent(*component), [&](const FieldInfo& field, const void* owner) {
            const ValueType& valueType = field.type();
            const bool single = RefersToLabels(valueType);
            const bool many = (valueType.kind == ValueType::Kind::List || valueType.kind == ValueType::Kind::Array) &&
                              valueType.element != nullptr && RefersToLabels(*valueType.element);
            if (!single && !many) {
                return;
            }
            std::vector<Object*> labels;
            field.CollectReferences(owner, labels);
            for (size_t i = 0; i < labels.size(); ++i) {
                // A null entry casts to null and is passed over, but i still counts it: with
                // labels in slots 0 and 2 and nothing in slot 1, the keys end in [0] and [2].
                const auto* label = dynamic_cast<const Label*>(labels[i]);
                if (label == nullptr) {
                    continue;
                }
                // The key has the same shape as a tap target's text, "Type.field" or
                // "Type.field[i]".
                std::string key = type->name() + "." + field.name();
                if (many) {
                    key += "[" + std::to_string(i) + "]";
                }
                if (!texts.contains(key)) {
                    texts[key] = label->text;
                }
            }
        });
    }
    return texts;
}

// Gives null when there is no car or the car has no follower, and EndRecord then leaves the `car`
// key out. A follower without a spline still gets a record, with `spline` set to null.
Json CarRecord(const Scene& scene) {
    const VehicleController* car = scene.FindObjectOfType<VehicleController>();
    const SplineFollower* follower = car ? car->GetComponent<SplineFollower>() : nullptr;
    if (follower == nullptr) {
        return nullptr;
    }
    Json record = Json::object();
    const Spline* spline = follower->spline.Get();
    record["spline"] = spline ? Json(ObjectPath::Absolute(spline->gameObject())) : Json(nullptr);
    record["position"] = TraceFormat::Number(follower->position);
    record["speed"] = TraceFormat::Number(follower->speed);
    return record;
}

}  // namespace

// The callbacks capture this, so the writer must stay at one address while it is registered;
// deleting the copy operations sees to that. The tokens are kept for the destructor to hand back.
TraceWriter::TraceWriter(LineSink sink, KeyValueStore& store) : _sink(std::move(sink)), _store(store) {
    _events = std::make_unique<ScopedEventWatch>(
        [this](std::string_view eventName, const std::optional<std::string>& arg) { OnEvent(eventName, arg); });
    _logToken = Log::AddObserver([this](Log::Level level, std::string_view text) {
        Json record = StartRecord();
        record["log"] = std::string(Log::LevelName(level));
        record["text"] = std::string(text);
        Write(std::move(record));
    });
    _storeToken = _store.AddWriteObserver([this](std::string_view key, const KeyValueStore::Value& value) {
        Json record = StartRecord();
        record["store"] = std::string(key);
        record["value"] = TraceFormat::Value(value);
        Write(std::move(record));
    });
    _adToken = AdActivity::AddObserver(
        [this](AdActivity::Kind kind, AdActivity::What what) { Ad(AdActivity::Name(kind), AdActivity::Name(what)); });
    _analyticsToken = rw::Analytics::AddObserver([this](std::string_view name) { Analytics(name); });
}

std::unique_ptr<TraceWriter> TraceWriter::OpenFile(const std::filesystem::path& file, KeyValueStore& store,
                                                   std::string& error) {
    auto stream = std::make_unique<std::ofstream>(file, std::ios::out | std::ios::trunc);
    if (!stream->is_open()) {
        error = "cannot write the trace file '" + file.string() + "'";
        return nullptr;
    }
    // The sink is needed to construct the writer, before the writer can own the stream, so it
    // holds a raw pointer. Moving the unique_ptr into _file afterwards does not move the stream
    // itself, and the pointer stays good as long as the writer lives.
    std::ofstream* out = stream.get();
    auto writer = std::make_unique<TraceWriter>(
        [out](const std::string& line) {
            *out << line << '\n';
#ifdef __EMSCRIPTEN__
            // The page reads the trace while the run goes on.
            out->flush();
#endif
        },
        store);
    writer->_file = std::move(stream);
    return writer;
}

// The observers are removed before the flush and before the members are destroyed, so no callback
// can reach a sink or a stream that is gone. _file is null when the caller supplied its own sink.
TraceWriter::~TraceWriter() {
    _events.reset();
    rw::Analytics::RemoveObserver(_analyticsToken);
    Log::RemoveObserver(_logToken);
    AdActivity::RemoveObserver(_adToken);
    _store.RemoveWriteObserver(_storeToken);
    if (_file) {
        _file->flush();
    }
}

Json TraceWriter::StartRecord() {
    Json record = Json::object();
    record["frame"] = Time::frameCount;
    return record;
}

void TraceWriter::Write(Json record) {
    _sink(TraceFormat::Line(record));
}

void TraceWriter::OnEvent(std::string_view eventName, const std::optional<std::string>& arg) {
    Json record = StartRecord();
    record["event"] = std::string(eventName);
    if (arg) {
        record["arg"] = *arg;
    }
    Write(std::move(record));
    // A state change makes two lines in the same frame: with the argument "Game", first the
    // `event` record with its `arg`, then a record whose `state` is "Game". A raise without an
    // argument makes only the first.
    if (eventName == StateEvent && arg) {
        Json state = StartRecord();
        state["state"] = *arg;
        Write(std::move(state));
    }
}

void TraceWriter::Analytics(std::string_view eventName) {
    Json record = StartRecord();
    record["analytics"] = std::string(eventName);
    Write(std::move(record));
}

void TraceWriter::AfterFrame() {
    // Compares with the last recorded value, not with the last change, so a scale that goes from 1
    // to 0 and back to 1 between two calls leaves no record.
    if (Time::timeScale == _timeScale) {
        return;
    }
    _timeScale = Time::timeScale;
    Json record = StartRecord();
    record["timeScale"] = TraceFormat::TimeScale(_timeScale);
    Write(std::move(record));
}

void TraceWriter::Ad(std::string_view kind, std::string_view what) {
    Json record = StartRecord();
    record["ad"] = std::string(kind);
    record["what"] = std::string(what);
    Write(std::move(record));
}

void TraceWriter::End(const Scene& scene) {
    // Made without StartRecord because the frame number sits inside the `end` object, not beside
    // it.
    Json record = Json::object();
    record["end"] = EndRecord(scene, _store);
    Write(std::move(record));
    if (_file) {
        // Puts the finished trace in the file now, even if the writer lives on for a while.
        _file->flush();
    }
}

// Takes all it needs from its arguments and the global Time, so it can be called without a writer
// and changes nothing in one.
Json TraceWriter::EndRecord(const Scene& scene, const KeyValueStore& store) {
    Json end = Json::object();
    end["frame"] = Time::frameCount;
    end["timeScale"] = TraceFormat::TimeScale(Time::timeScale);
    const GameManager* gameManager = scene.FindObjectOfType<GameManager>(true);
    // A state with no registered name is written as "?", which keeps it apart from the null of a
    // scene without a game manager.
    end["state"] = gameManager ? Json(EnumNames::NameOf(gameManager->GameState()).value_or("?")) : Json(nullptr);
    Json panels = Json::array();
    if (const UIManager* uiManager = scene.FindObjectOfType<UIManager>(true)) {
        // Walking the enum gives the panels a fixed order, whatever order they were opened in. It
        // relies on the values running from 0 without gaps and on AllLevelsCompleted being the
        // last, so a panel added after that one would be left out.
        for (int32_t i = 0; i <= static_cast<int32_t>(PanelName::AllLevelsCompleted); ++i) {
            const Panel* panel = uiManager->GetPanel(static_cast<PanelName>(i));
            if (panel != nullptr && panel->IsShowing()) {
                panels.push_back(PanelText(static_cast<PanelName>(i)));
            }
        }
    }
    end["panels"] = std::move(panels);
    Json settings = Json::object();
    // Takes in all the entries the store holds, including those that were there before the writer
    // began to watch it.
    for (const auto& [key, value] : store.Entries()) {
        settings[key] = TraceFormat::Value(value);
    }
    end["store"] = std::move(settings);
    if (Json car = CarRecord(scene); !car.is_null()) {
        end["car"] = std::move(car);
    }
    end["texts"] = LabelTexts(scene);
    return end;
}

}  // namespace rw
