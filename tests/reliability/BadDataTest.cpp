/*
 * Runs the built game as a child process over damaged saves, content files, folders and command
 * lines, and checks that it ends by itself with the expected exit code and message. A BadDataCase
 * holds one kind of damage as functions. The parameterised test makes a Sandbox, applies the
 * damage, asks the case for its arguments, plays the game and hands the result to the case's
 * check. That order matters, because damaging content switches the sandbox to its own copy of the
 * game, and the arguments may name files the damage made.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/store/DataFolderLock.h"
#include "platform/store/KeyValueStore.h"
#include "tests/reliability/harness/SavedProgress.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"

namespace rw::reliability {
namespace {

namespace fs = std::filesystem;
using Value = KeyValueStore::Value;

// A file that is missing or cannot be opened reads as an empty text, with no error raised.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the parent folders first and replaces whatever the file held, so a case can damage an
// existing asset or create a new file with the same call.
void WriteText(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A data folder of its own and, when a case damages content, a copy of the game beside a copy of its assets (the
// game looks for assets/ beside itself first).
class Sandbox {
public:
    explicit Sandbox(const std::string& name)
        // The process id keeps two test runs on one machine (two checkouts, say) out of each other's folders.
        : _root(fs::path(::testing::TempDir()) / ("roadwright-bad-data-" + name + "-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(_root);
        fs::create_directories(data());
    }
    // The readOnlyFolder case takes away the write permission that deleting the folder's entries
    // needs, so it is given back first, to the root before the folder inside it. The error codes
    // keep a failed clean-up from throwing out of the destructor.
    ~Sandbox() {
        std::error_code ignored;
        fs::permissions(_root, fs::perms::owner_all, ignored);
        fs::permissions(data(), fs::perms::owner_all, ignored);
        fs::remove_all(_root, ignored);
    }

    fs::path root() const { return _root; }
    fs::path data() const { return _root / "data"; }
    fs::path StoreFile() const { return KeyValueStore::StoreFileIn(data()); }
    // The answer changes once Assets() has made the copy, so it has to be asked for after the
    // damage is done. Cases that leave the content alone run the built game directly.
    fs::path Game() const {
        return _copied ? _root / "game" / "roadwright" : fs::path(ROADWRIGHT_BINARY_DIR) / "roadwright";
    }

    // The copied assets folder, to damage.
    fs::path Assets() {
        // The copy is made on the first call. Later calls must not repeat it: copy_file fails on a
        // file that exists, and a fresh copy would undo earlier damage.
        if (!_copied) {
            fs::create_directories(_root / "game");
            fs::copy_file(fs::path(ROADWRIGHT_BINARY_DIR) / "roadwright", _root / "game" / "roadwright");
            fs::copy(fs::path(ROADWRIGHT_SOURCE_DIR) / "assets", _root / "game" / "assets",
                     fs::copy_options::recursive);
            _copied = true;
        }
        return _root / "game" / "assets";
    }

    // Writes entries into the folder's store as another program would, before the game starts.
    void Store(std::initializer_list<std::pair<std::string, Value>> entries) const {
        // Declared before the store, so it is still in place while the store opens, writes and
        // closes. The store closes when this function returns, before the game or the next step of
        // the damage touches the file.
        test::LogCapture quiet;
        std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(StoreFile());
        for (const auto& [key, value] : entries) {
            store->Set(key, value);
        }
    }

    // A store as the game leaves it after a first run, with some progress in it.
    void StoreWithProgress() const { Store({{"Level", 4}, {"Coin", 156}, {"Keys", 1}}); }

    // A lock on the data folder held by the test, as another copy of the game would hold it.
    std::unique_ptr<DataFolderLock> heldLock;

private:
    fs::path _root;
    bool _copied = false;
};

struct GameRun {
    // Stays -1 when the game could not be started. On Linux that value does not decode as a normal
    // exit, so Exited() is false for whatever code is asked.
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;

    bool Exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
    // Joins the output and then the standard error, so a case's message is found in whichever of
    // the two the game used.
    std::string Said() const {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text + errors;
    }
};

// Runs the game to its end, or kills it after two minutes: a hang is a failure like any other.
GameRun Play(const Sandbox& sandbox, const std::vector<std::string>& arguments,
             const std::vector<std::string>& through) {
    // The wrapper's words come first and the game becomes the command it runs: setpriv with its
    // options, then "--", then the game and its arguments.
    std::vector<std::string> command = through;
    command.push_back(sandbox.Game().string());
    command.insert(command.end(), arguments.begin(), arguments.end());
    const fs::path errors = sandbox.root() / "errors.txt";
    // Keeps the text of an earlier run in the same sandbox from being read as this one's.
    fs::remove(errors);
    GameRun run;
    std::unique_ptr<test::ChildProcess> game = test::ChildProcess::Start(command, errors);
    if (!game) {
        return run;
    }
    const auto hear = [&run](std::string_view line) { run.lines.emplace_back(line); };
    const auto deadline = test::ChildProcess::Clock::now() + std::chrono::minutes(2);
    // The body is empty because ReadUntil does the work, passing lines to `hear`. The loop ends
    // when the game stops, the deadline passes or ReadUntil returns false.
    while (game->running() && test::ChildProcess::Clock::now() < deadline && game->ReadUntil(deadline, hear)) {
    }
    // A game still running at the deadline is ended here, and its status then shows a signal,
    // which the test reports as a crash or a hang.
    game->Kill();
    run.status = game->Wait(hear);
    // Read only after Wait, when the game has finished writing its errors.
    run.errors = ReadText(errors);
    return run;
}

// `levels` is how many levels to play, not the one to stop at: from a saved level 7, a count of 2
// leaves the save at 9. `more` goes last and can add a starting level.
std::vector<std::string> Autoplay(const Sandbox& sandbox, int levels, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"--headless",           "--autoplay", "--levels",
                                       std::to_string(levels), "--data-dir", sandbox.data().string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

SavedProgress Progress(const Sandbox& sandbox) {
    std::vector<std::string> problems;
    std::optional<SavedProgress> progress = SavedProgress::Read(sandbox.data(), problems);
    // A save that cannot be read is recorded as a failure with the first problem, and the caller
    // gets default values, so its remaining checks can still run.
    EXPECT_TRUE(progress) << (problems.empty() ? std::string() : problems.front());
    return progress.value_or(SavedProgress{});
}

// Opens the store directly instead of going through SavedProgress, to see a value with the type it
// was stored in. The checks use it for the ".unreadable" keys.
Value StoredValue(const Sandbox& sandbox, std::string_view key) {
    test::LogCapture quiet;
    return KeyValueStore::Open(sandbox.StoreFile())->Get(key);
}

// A case of damage: what is broken, how the game is run over it, the message it must give and the state it must go
// on in. None may crash or hang.
struct BadDataCase {
    const char* name;
    // Takes a sandbox it may change, since copying the assets and holding the lock both alter it.
    std::function<void(Sandbox&)> damage;
    // A function and not a plain list, because the paths in the arguments are known only once the
    // sandbox exists.
    std::function<std::vector<std::string>(const Sandbox&)> arguments;
    // 0 where the game plays on despite the damage. 1 where it gives up or, as in
    // transformPastAFloat, where the level played is failed.
    int exitCode;
    // A fragment of what the game says (its output, then its standard error).
    std::string message;
    std::function<void(const Sandbox&, const GameRun&)> check;
    // What the game is started through: another user, another environment.
    std::vector<std::string> through = {};
};

// GoogleTest finds this function by the argument's type and uses it in its messages; without it
// the case would be printed as raw bytes.
void PrintTo(const BadDataCase& value, std::ostream* out) {
    *out << value.name;
}

// Each step opens an object and a list, so the text nests two levels per step plus the innermost
// object: a depth of 1 gives an object whose list holds {}, and 50000 gives 100001 levels.
std::string NestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) {
        text += R"({"name": "o", "children": [)";
    }
    text += "{}";
    for (size_t i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

// Replaces the first occurrence of `from` in a copied file.
void Edit(const fs::path& file, std::string_view from, std::string_view to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    // If the asset no longer holds the text, the case would run on undamaged content and prove
    // nothing. The assertion leaves only this function; the test itself stops at its
    // HasFatalFailure check.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    WriteText(file, text);
}

// A superuser may write anywhere; the read-only folder needs a player who may not.
const std::vector<std::string> AsNobody{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
// Both variables go, because by the XDG convention a missing XDG_DATA_HOME falls back to a folder
// under HOME.
const std::vector<std::string> WithoutHome{"/usr/bin/env", "-u", "HOME", "-u", "XDG_DATA_HOME"};

// Starts at the saved level, or at level 1 when the store holds none, so the level expected
// afterwards is the starting one plus 2.
const auto AutoplayTwo = [](const Sandbox& sandbox) { return Autoplay(sandbox, 2); };
const auto NoCheck = [](const Sandbox&, const GameRun&) {};

class BadDataTest : public ::testing::TestWithParam<BadDataCase> {};

TEST_P(BadDataTest, GivesAClearMessageAndGoesOnWithWhatCouldBeRead) {
    const BadDataCase& c = GetParam();
    // Looks at the wrapper's program, so the case that only changes the environment still runs for
    // an ordinary user.
    const bool asNobody = !c.through.empty() && c.through[0] == AsNobody[0];
    if (asNobody && geteuid() != 0) {
        GTEST_SKIP() << "runs the game as another user, which needs the superuser";
    }
    Sandbox sandbox(c.name);
    c.damage(sandbox);
    // A fatal assertion inside the damage, such as the one in Edit, returns from that helper
    // alone; this check ends the test before the game is run.
    ASSERT_FALSE(HasFatalFailure());
    const GameRun run = Play(sandbox, c.arguments(sandbox), c.through);
    EXPECT_FALSE(WIFSIGNALED(run.status)) << "the game crashed or hung:\n" << run.Said();
    EXPECT_TRUE(run.Exited(c.exitCode)) << "status " << run.status << ":\n" << run.Said();
    EXPECT_NE(run.Said().find(c.message), std::string::npos) << "expected: " << c.message << "\ngot:\n" << run.Said();
    // Reports of the undefined behaviour sanitizer contain these words. By default the program
    // carries on after one, so the exit code alone would not show it.
    EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
    c.check(sandbox, run);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadDataTest,
    ::testing::Values(
        // The settings store's values.
        BadDataCase{"levelAsAWholeReal",
                    [](Sandbox& s) {
                        s.Store({{"Level", 7.0f}});
                    },
                    AutoplayTwo, 0,
                    "The saved \"Level\" was stored as the real number 7; it is read as 7 and saved as a whole number.",
                    [](const Sandbox& s, const GameRun& run) {
                        // Compares the first 17 characters, the length of "level 7: complete", and
                        // ignores the rest of the line. at() throws when the game printed nothing,
                        // which fails the test instead of reading past the end.
                        EXPECT_EQ(run.lines.at(0).substr(0, 17), "level 7: complete");
                        EXPECT_EQ(Progress(s).level, 9);
                    }},
        BadDataCase{"levelAsWords",
                    [](Sandbox& s) {
                        s.Store({{"Level", std::string("seven")}, {"Coin", 30}});
                    },
                    AutoplayTwo, 0, "it is kept under \"Level.unreadable\" and the game goes on from 1.",
                    [](const Sandbox& s, const GameRun&) {
                        // The old value must survive unchanged under the second key, while the
                        // game itself restarts from level 1.
                        EXPECT_EQ(StoredValue(s, "Level.unreadable"), Value(std::string("seven")));
                        EXPECT_EQ(Progress(s).level, 3);
                        // Levels 1 and 2 pay 50 each and their 10 and 11 coins.
                        EXPECT_EQ(Progress(s).coin, 30 + (50 + 10) + (50 + 11));
                    }},
        BadDataCase{"negativeLevel",
                    [](Sandbox& s) {
                        s.Store({{"Level", -5}});
                    },
                    AutoplayTwo, 0, "The saved \"Level\" was -5, below 0; it is set to 1.",
                    [](const Sandbox& s, const GameRun&) { EXPECT_EQ(Progress(s).level, 3); }},
        BadDataCase{
            "coinsAtTheTop",
            [](Sandbox& s) {
                // Level 1 pays 50 + 10 = 60, which brings the total exactly to the largest int32.
                // Level 2's 61 no longer fit, so the total must stay there and not wrap to a
                // negative number.
                s.Store({{"Coin", std::numeric_limits<int32_t>::max() - 60}});
            },
            AutoplayTwo, 0, "level 2: complete",
            [](const Sandbox& s, const GameRun&) { EXPECT_EQ(Progress(s).coin, std::numeric_limits<int32_t>::max()); }},
        BadDataCase{"levelAtTheTop", [](Sandbox&) {},
                    [](const Sandbox& s) {
                        // Completing this level would normally save the next one, which an int32
                        // cannot hold; the saved level has to stay at the largest value.
                        return Autoplay(s, 1, {"--level", "2147483647"});
                    },
                    0, "complete",
                    [](const Sandbox& s, const GameRun&) {
                        EXPECT_EQ(Progress(s).level, std::numeric_limits<int32_t>::max());
                    }},
        BadDataCase{"vehiclesNotJson",
                    [](Sandbox& s) {
                        s.StoreWithProgress();
                        // The second call adds to the store the first one wrote, so Level, Coin
                        // and Keys remain beside the broken list. The text breaks off inside the
                        // word true.
                        s.Store({{"Vehicles", std::string("{\"listVehicle\": [tru")}});
                    },
                    AutoplayTwo, 0, "it is kept under \"Vehicles.unreadable\" and a fresh list takes its place.",
                    [](const Sandbox& s, const GameRun&) {
                        EXPECT_EQ(Progress(s).selected, "13");
                        EXPECT_EQ(Progress(s).level, 6) << "the level and coins are untouched";
                        // Levels 4 and 5 pay 50 each and their 11 and 8 coins.
                        EXPECT_EQ(Progress(s).coin, 156 + (50 + 11) + (50 + 8));
                    }},
        BadDataCase{
            "selectionTheCatalogueLacks",
            [](Sandbox& s) {
                // 999 is both owned and selected but unknown to the catalogue. The only other
                // owned vehicle is 14, so it is the one to take over, not the 13 a fresh list
                // starts with.
                s.Store({{"Vehicles", std::string(R"({"listVehicle":[{"vehicleId":"999","isBought":true,)"
                                                  R"("isSelected":true},{"vehicleId":"14","isBought":true}]})")}});
            },
            AutoplayTwo, 0, "The selected vehicle \"999\" is not in the vehicle catalogue; vehicle \"14\" is selected.",
            [](const Sandbox& s, const GameRun& run) {
                EXPECT_EQ(run.lines.size(), 2u) << "a car spawns and plays";
                EXPECT_EQ(Progress(s).selected, "14");
                EXPECT_TRUE(Progress(s).owned.contains("999")) << "kept, though no car is made of it";
            }},
        BadDataCase{"membersOfTheWrongType",
                    [](Sandbox& s) {
                        // Three faults in one list: an id given as a number, an entry with no id
                        // at all, and isBought given as a text or a number. 13 and 20 end up
                        // owned, and the entry without an id leaves nothing behind.
                        s.Store({{"Vehicles", std::string(R"({"listVehicle":[{"vehicleId":13,"isBought":"yes",)"
                                                          R"("isSelected":true},{"isBought":true},)"
                                                          R"({"vehicleId":"20","isBought":1}]})")}});
                    },
                    AutoplayTwo, 0, "listVehicle[0].vehicleId: 13, read as \"13\"",
                    [](const Sandbox& s, const GameRun&) {
                        const SavedProgress progress = Progress(s);
                        EXPECT_EQ(progress.selected, "13");
                        EXPECT_EQ(progress.owned, (std::set<std::string>{"13", "20"}));
                        // The list was repaired, not replaced, yet its original text must still be
                        // kept.
                        EXPECT_TRUE(std::holds_alternative<std::string>(StoredValue(s, "Vehicles.unreadable")));
                    }},
        BadDataCase{"vehiclesAsANumber",
                    [](Sandbox& s) {
                        s.Store({{"Vehicles", 5}});
                    },
                    AutoplayTwo, 0, "it is stored as 5, not a text",
                    [](const Sandbox& s, const GameRun&) {
                        // The copy keeps its type as well: the number 5, not the text "5".
                        EXPECT_EQ(StoredValue(s, "Vehicles.unreadable"), Value(5));
                        EXPECT_EQ(Progress(s).selected, "13");
                    }},
        // The settings store's file.
        BadDataCase{"storeFileGarbage", [](Sandbox& s) { WriteText(s.StoreFile(), std::string(8192, 'x')); },
                    AutoplayTwo, 0, "(file is not a database) and was kept as",
                    [](const Sandbox& s, const GameRun&) { EXPECT_EQ(Progress(s).level, 3); }},
        BadDataCase{"storeFileTruncated",
                    [](Sandbox& s) {
                        s.StoreWithProgress();
                        // The padding makes the file large, so cutting it in half loses data but
                        // leaves its beginning whole. That differs from storeFileGarbage, where
                        // the first bytes already show that it is no database.
                        s.Store({{"Padding", std::string(200000, 'p')}});
                        fs::resize_file(s.StoreFile(), fs::file_size(s.StoreFile()) / 2);
                    },
                    AutoplayTwo, 0, "and was kept as", NoCheck},
        BadDataCase{"storeFileIsAFolder", [](Sandbox& s) { fs::create_directories(s.StoreFile()); }, AutoplayTwo, 0,
                    "settings are kept in memory until the game closes", NoCheck},
        BadDataCase{"readOnlyFolder",
                    [](Sandbox& s) {
                        s.StoreWithProgress();
                        for (const fs::directory_entry& entry : fs::directory_iterator(s.data())) {
                            // The game runs here as another user, so it is the permissions for
                            // others that let it read the saved level; no one is given write
                            // permission.
                            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::others_read);
                        }
                        // Others may only pass through this folder to reach the data inside. The
                        // owner keeps full access, as the run's error file is written here.
                        fs::permissions(s.root(), fs::perms::owner_all | fs::perms::others_exec);
                        // A folder needs the execute permission for its files to be opened.
                        // Without write permission no new file can be made beside the store
                        // either.
                        fs::permissions(s.data(), fs::perms::owner_read | fs::perms::owner_exec |
                                                      fs::perms::others_read | fs::perms::others_exec);
                    },
                    AutoplayTwo, 0, "nothing played from now on will be saved. To save again, let the game write to",
                    [](const Sandbox& s, const GameRun& run) {
                        EXPECT_EQ(run.lines.at(0).substr(0, 17), "level 4: complete") << "the saved level is played";
                        EXPECT_EQ(Progress(s).level, 4) << "and the file is left as it was";
                    },
                    AsNobody},
        BadDataCase{"secondGameOnTheFolder",
                    [](Sandbox& s) {
                        // Held here as a second copy of the game holds it: the game started next is the second.
                        std::string error;
                        // Kept in the sandbox because a local variable would be destroyed when the
                        // damage returns, before the game starts.
                        s.heldLock = DataFolderLock::Take(s.data(), error);
                    },
                    AutoplayTwo, 1, "two at once would overwrite each other's progress. Close that one first", NoCheck},
        // Content.
        BadDataCase{"levelFileNotJson",
                    [](Sandbox& s) { WriteText(s.Assets() / "levels/Level_02.json", "{\"name\": "); },
                    [](const Sandbox& s) {
                        // Goes straight to the damaged level, whatever level a fresh save would
                        // start with.
                        return Autoplay(s, 1, {"--level", "2"});
                    },
                    0,
                    "LevelManager: level 2 of the catalogue could not be loaded (its file's error is above); level 54, "
                    "the last that loads, is loaded instead.",
                    [](const Sandbox&, const GameRun& run) {
                        // The level is in the catalogue and only its file is broken, so the
                        // message for a level the catalogue lacks must not appear as well.
                        EXPECT_EQ(run.errors.find("the catalogue has no level"), std::string::npos);
                    }},
        BadDataCase{"levelNestedFiftyThousandDeep",
                    [](Sandbox& s) { WriteText(s.Assets() / "levels/Level_01.json", NestedObjects(50000)); },
                    [](const Sandbox& s) { return Autoplay(s, 1); }, 0,
                    "objects and lists nested deeper than 100 levels, the most a file may have", NoCheck},
        BadDataCase{"meshWithHugeCounts",
                    [](Sandbox& s) {
                        // Both counts are far too large to build, and the message checked is the
                        // one for bevelSegments. The exit code of 0 shows that the level is still
                        // played to its end.
                        WriteText(s.Assets() / "meshes/Coin.json",
                                  R"({"type": "Mesh", "shape": "Cylinder", "segments": 2000000000, "bevel": 0.1, )"
                                  R"("bevelSegments": 100000})");
                    },
                    [](const Sandbox& s) { return Autoplay(s, 1); }, 0,
                    "meshes/Coin.json: /bevelSegments: 100000 is more than 16, the most bevelSegments a mesh may "
                    "have; 16 are used",
                    NoCheck},
        BadDataCase{
            "transformPastAFloat",
            [](Sandbox& s) { Edit(s.Assets() / "levels/Level_01.json", "[0.0, 0.0, 10.0]", "[1e39, 0.0, 10.0]"); },
            [](const Sandbox& s) { return Autoplay(s, 1); }, 1,
            "levels/Level_01.json: /children/1/transform/localPosition: expected [x, y, z], got a list of 3 "
            "whose [0] 1e+39 is past the largest number a float holds (3.4e38)",
            [](const Sandbox&, const GameRun& run) {
                // The piece keeps its default place, off the road: the car falls, as the level shows.
                EXPECT_EQ(run.lines.at(0).substr(0, 13), "level 1: fail");
            }},
        BadDataCase{"spriteNotAnImage", [](Sandbox& s) { WriteText(s.Assets() / "sprites/Button.png", "not a png"); },
                    [](const Sandbox& s) { return Autoplay(s, 1); }, 0,
                    "cannot load 'sprites/Button.png': not an image that can be read (it is no PNG file: it does not "
                    "begin as one)",
                    NoCheck},
        BadDataCase{"soundNotAWav", [](Sandbox& s) { WriteText(s.Assets() / "sounds/Pop.wav", "RIFF...."); },
                    [](const Sandbox& s) {
                        return std::vector<std::string>{"--scene", "Showcase",   "--headless",     "--frames",
                                                        "60",      "--data-dir", s.data().string()};
                    },
                    0, "cannot load 'sounds/Pop.wav': not a WAV sound that can be read (no RIFF WAVE header)", NoCheck},
        BadDataCase{"catalogueVehicleMissing", [](Sandbox& s) { fs::remove(s.Assets() / "vehicles/Vehicle_13.json"); },
                    [](const Sandbox& s) { return Autoplay(s, 1); }, 0,
                    "cannot load 'vehicles/Vehicle_13.json': the file does not exist",
                    [](const Sandbox& s, const GameRun& run) {
                        // 13 is the vehicle a fresh save selects, so the damage removes the very
                        // car this run would have driven.
                        EXPECT_EQ(run.lines.size(), 1u) << "another vehicle is given and driven";
                        EXPECT_FALSE(Progress(s).selected.empty());
                    }},
        // Scenarios and the command line.
        BadDataCase{"scenarioIsAFolder", [](Sandbox& s) { fs::create_directories(s.root() / "scenario"); },
                    [](const Sandbox& s) {
                        return std::vector<std::string>{"--headless", "--scenario", (s.root() / "scenario").string(),
                                                        "--data-dir", s.data().string()};
                    },
                    1, "scenario: is a folder, not a file", NoCheck},
        BadDataCase{"scenarioWaitsForNoEvent",
                    [](Sandbox& s) {
                        // The step is well formed and only the event's name is wrong, so the
                        // message has to be about the name and not about the file.
                        WriteText(s.root() / "s.json",
                                  R"({"steps": [{"until": "LevelManager.OnLevelWon", "timeout": 600}]})");
                    },
                    [](const Sandbox& s) {
                        return std::vector<std::string>{"--headless", "--scenario", (s.root() / "s.json").string(),
                                                        "--data-dir", s.data().string()};
                    },
                    1, "names \"LevelManager.OnLevelWon\", an event the game never raises", NoCheck},
        BadDataCase{"scenarioNestedDeep",
                    [](Sandbox& s) { WriteText(s.root() / "s.json", "{\"steps\": [" + NestedObjects(20000) + "]}"); },
                    [](const Sandbox& s) {
                        return std::vector<std::string>{"--headless", "--scenario", (s.root() / "s.json").string(),
                                                        "--data-dir", s.data().string()};
                    },
                    1, "nested deeper than 100 levels", NoCheck},
        BadDataCase{"noHomeFolder", [](Sandbox&) {},
                    [](const Sandbox&) {
                        // No --data-dir is given, so the game must look for a folder itself, and
                        // the environment names none.
                        return std::vector<std::string>{"--headless", "--frames", "1"};
                    },
                    1, "roadwright: the system gives no folder to keep progress in",
                    [](const Sandbox&, const GameRun& run) {
                        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << "one line, no more";
                    },
                    WithoutHome}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::reliability
