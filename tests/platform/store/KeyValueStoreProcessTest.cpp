/*
 * Runs a separate writer program against the fixture's store file and checks that what it reported
 * as written can be read back by this process. Keeper gathers the printed lines, ReadPromise turns
 * them into the entries the file must hold, and the tests compare those with a freshly opened
 * store. One test lets the writer finish. The other kills it at random moments over fifteen rounds
 * on one file, and what is read back after a round becomes the starting point for the next.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <random>

#include "platform/store/KeyValueStore.h"
#include "tests/platform/store/KeyValueStoreFixture.h"
#include "tests/support/ChildProcess.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
using namespace test::kvstore;
using Value = KeyValueStore::Value;
using Entries = std::map<std::string, Value>;
using namespace std::chrono_literals;

class KeyValueStoreProcessTest : public KeyValueStoreFixture {};

std::string WriterProgram() {
    return std::string(ROADWRIGHT_TEST_PROGRAM_DIR) + "/kvstore_writer";
}

// What the writer's output promises: the entries after its acknowledged writes and, when it was killed between
// announcing a write and acknowledging it, the entries if that write landed anyway.
struct Promise {
    Entries kept;
    // Set only when the last announced write has no matching acknowledgement.
    std::optional<Entries> withLastWrite;
    int acknowledged = 0;
    std::vector<std::string> problems;
};

// Applies "set KEY TYPE VALUE" or "delete KEY" to the entries; false when the line is neither.
bool Apply(std::string_view operation, Entries& entries) {
    // Takes the text up to the next space and drops it, with that space, from the operation. "set
    // Coin int 5" gives "set", "Coin" and "int" in turn and leaves "5"; without a space everything
    // is taken and the operation is left empty.
    const auto word = [&operation]() {
        const size_t end = operation.find(' ');
        const std::string_view taken = operation.substr(0, end);
        operation.remove_prefix(end == std::string_view::npos ? operation.size() : end + 1);
        return std::string(taken);
    };
    const std::string verb = word();
    const std::string key = word();
    // Text after the key, as in "delete Coin now", fails this test and falls through to the
    // refusal below.
    if (verb == "delete" && operation.empty()) {
        entries.erase(key);
        return true;
    }
    if (verb != "set") {
        return false;
    }
    const std::string type = word();
    // The rest of the line is the value, spaces included, so a string of several words stays
    // whole.
    const std::string value(operation);
    if (type == "int") {
        entries[key] = static_cast<int32_t>(std::stol(value));
    } else if (type == "float") {
        entries[key] = std::strtof(value.c_str(), nullptr);
    } else if (type == "string") {
        entries[key] = value;
    } else {
        return false;
    }
    return true;
}

// Replays the writer's lines over `before`. A "try" line is only remembered; the entries change
// when an "ack" with the same text follows. If the output ends at "try set Coin int 5", kept still
// has the old Coin and withLastWrite has 5.
Promise ReadPromise(const Entries& before, const std::string& output) {
    Promise promise;
    promise.kept = before;
    std::optional<std::string> announced;
    size_t start = 0;
    // Only whole lines count: the kill may cut the last one short.
    for (size_t end = output.find('\n'); end != std::string::npos; start = end + 1, end = output.find('\n', start)) {
        const std::string_view line = std::string_view(output).substr(start, end - start);
        if (line == "ready" || line == "done") {
            continue;
        }
        if (line.starts_with("try ")) {
            announced = std::string(line.substr(4));
        } else if (line.starts_with("ack ") && announced == line.substr(4)) {
            if (!Apply(*announced, promise.kept)) {
                promise.problems.push_back("cannot read \"" + std::string(line) + "\"");
            }
            // Once cleared, a repeated acknowledgement of the same write is reported as a problem,
            // and no unfinished write remains after the loop.
            announced.reset();
            ++promise.acknowledged;
        } else {
            promise.problems.push_back("unexpected line \"" + std::string(line.substr(0, 60)) + "\"");
        }
    }
    if (announced) {
        promise.withLastWrite = promise.kept;
        Apply(*announced, *promise.withLastWrite);
    }
    return promise;
}

// Keeps every whole line the writer prints in `output`.
test::ChildProcess::LineHandler Keeper(std::string& output) {
    // The string is captured by reference and must outlive the handler. Lines arrive without their
    // newline, which is put back because ReadPromise counts only lines that end in one.
    return [&output](std::string_view line) {
        output += line;
        output += '\n';
    };
}

std::string Report(const Promise& promise) {
    std::string text;
    for (const std::string& problem : promise.problems) {
        text += problem + "\n";
    }
    return text;
}

TEST_F(KeyValueStoreProcessTest, ReadsWhatAnotherProcessWrote) {
    std::unique_ptr<test::ChildProcess> writer =
        test::ChildProcess::Start({WriterProgram(), StoreFile().string(), "0", "40"});
    ASSERT_NE(writer, nullptr);
    std::string output;
    const int status = writer->Wait(Keeper(output));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.substr(0, 2000);

    const Promise promise = ReadPromise({}, output);
    ASSERT_TRUE(promise.problems.empty()) << Report(promise);
    ASSERT_EQ(promise.acknowledged, 40);
    // An empty promise would match an empty store and prove nothing.
    ASSERT_FALSE(promise.kept.empty());
    EXPECT_EQ(OpenStore()->Entries(), promise.kept);
}

TEST_F(KeyValueStoreProcessTest, KeepsEveryAcknowledgedWriteWhenTheWriterIsKilled) {
    const unsigned seed = std::random_device()();
    // The seed lets a failing run's delays be drawn again, though where each kill lands still
    // depends on scheduling.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 30000);

    Entries onDisk;  // as read back after the previous round
    int acknowledged = 0;
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::unique_ptr<test::ChildProcess> writer =
            test::ChildProcess::Start({WriterProgram(), StoreFile().string(), std::to_string(round * 100000), "0"});
        ASSERT_NE(writer, nullptr);
        // Most rounds kill in the middle of writing; every third may catch the writer still opening the file.
        std::string output;
        const auto keep = Keeper(output);
        // Rounds 0, 3, 6, 9 and 12 skip this wait, so their delay runs from the start of the
        // process. The others start it once "ready" has been printed, which must happen within 10
        // s.
        if (round % 3 != 0) {
            const auto ready = [&keep](std::string_view line) {
                keep(line);
                return line == "ready";
            };
            ASSERT_TRUE(writer->ReadUntilLine(test::ChildProcess::Clock::now() + 10s, ready)) << output;
        }
        writer->ReadUntil(test::ChildProcess::Clock::now() + std::chrono::microseconds(killAfterMicroseconds(random)),
                          keep);
        writer->Kill();
        // Also collects lines printed before the kill but not read yet. Without them, a write that
        // was acknowledged could look like one that was never announced.
        writer->Wait(keep);

        const Promise promise = ReadPromise(onDisk, output);
        ASSERT_TRUE(promise.problems.empty()) << Report(promise);
        acknowledged += promise.acknowledged;

        const Entries found = OpenStore()->Entries();
        // If Coin was acknowledged as 5 and a write of 6 was announced, the file may hold 5 or 6,
        // but not an earlier value, and no other key may differ.
        const bool kept = found == promise.kept || (promise.withLastWrite && found == *promise.withLastWrite);
        ASSERT_TRUE(kept) << "found:\n"
                          << Describe(found) << "acknowledged:\n"
                          << Describe(promise.kept)
                          << (promise.withLastWrite ? "or with the last write:\n" + Describe(*promise.withLastWrite)
                                                    : std::string());
        // Opening the file after a kill must recover it quietly, with no error logged and no store
        // file moved aside.
        ASSERT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
        ASSERT_TRUE(MovedAsideFiles(folder).empty());
        // Taken from the file and not from promise.kept, because the unacknowledged write may have
        // landed.
        onDisk = found;
    }
    EXPECT_GT(acknowledged, 0) << "no round got as far as a write, so nothing was tested";
}

}  // namespace
}  // namespace rw
