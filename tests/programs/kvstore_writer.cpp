// Writes to a settings store until it is killed, or for a set number of writes, so that a test can kill it at a
// random moment and check that the store kept every write it had acknowledged.
//
//   kvstore_writer STORE_FILE FIRST COUNT        (COUNT 0: until killed)
//
// Write number i (counting from FIRST) goes to one of nine keys, as an int, a float or a string, or deletes the
// key. Each write is announced before it starts and acknowledged once the store has returned, one line each,
// flushed at once:
//
//   ready                                   (the store file is open)
//   fail open                               (it is not; exit status 1)
//   try set KEY int|float|string VALUE      ack set KEY int|float|string VALUE
//   try delete KEY                          ack delete KEY
//   fail set|delete KEY                     (the store refused the write; exit status 1)
//   done                                    (after COUNT writes; exit status 0)
//
// Floats are printed with nine significant digits, enough to read back the exact float.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {

void PrintLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Returns false when the store refused the write.
bool WriteNumber(rw::KeyValueStore& store, int64_t i) {
    const std::string key = "key" + std::to_string(i % 9);
    if (i % 11 == 10) {
        PrintLine("try delete " + key);
        if (!store.DeleteKey(key)) {
            PrintLine("fail delete " + key);
            return false;
        }
        PrintLine("ack delete " + key);
        return true;
    }

    std::string typeAndValue;
    bool stored = false;
    // The type moves round the keys, so each key keeps changing type as well as value.
    switch ((i + i / 9) % 3) {
        case 0: {
            const auto value = static_cast<int32_t>(i * 7 - 1000);
            typeAndValue = "int " + std::to_string(value);
            PrintLine("try set " + key + " " + typeAndValue);
            stored = store.SetInt(key, value);
            break;
        }
        case 1: {
            const float value = static_cast<float>(i) * 0.25f + 0.1f;
            typeAndValue = "float " + FloatText(value);
            PrintLine("try set " + key + " " + typeAndValue);
            stored = store.SetFloat(key, value);
            break;
        }
        default: {
            // Lengths up to a few pages, so rows move between pages and overflow pages come and go.
            const std::string value =
                "text-" + std::to_string(i) + "-" +
                std::string(static_cast<size_t>((i * 53) % 9000), static_cast<char>('a' + i % 26));
            typeAndValue = "string " + value;
            PrintLine("try set " + key + " " + typeAndValue);
            stored = store.SetString(key, value);
            break;
        }
    }
    if (!stored) {
        PrintLine("fail set " + key);
        return false;
    }
    PrintLine("ack set " + key + " " + typeAndValue);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kvstore_writer STORE_FILE FIRST COUNT\n");
        return 2;
    }
    const std::unique_ptr<rw::KeyValueStore> store = rw::KeyValueStore::Open(argv[1]);
    if (store->File().empty()) {
        // The store fell back to memory: acknowledging writes now would promise what no file keeps.
        PrintLine("fail open");
        return 1;
    }
    const int64_t first = std::strtoll(argv[2], nullptr, 10);
    const int64_t count = std::strtoll(argv[3], nullptr, 10);
    PrintLine("ready");
    for (int64_t i = first; count == 0 || i < first + count; ++i) {
        if (!WriteNumber(*store, i)) {
            return 1;
        }
    }
    PrintLine("done");
    return 0;
}
