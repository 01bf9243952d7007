#include "platform/core/ObjectArena.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace rw {

namespace {

// Sanitizer builds still catch a use after free inside an arena: what is not handed out is poisoned.
void Poison([[maybe_unused]] void* memory, [[maybe_unused]] size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(memory, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* memory, [[maybe_unused]] size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#endif
}

constexpr size_t Alignment = alignof(std::max_align_t);
constexpr size_t SmallestBlock = size_t{4} << 10;
constexpr size_t LargestBlock = size_t{1} << 20;

size_t RoundUp(size_t bytes) {
    return (bytes + Alignment - 1) / Alignment * Alignment;
}

// Before every allocation: where it came from (nullptr: the heap) and how much it took.
struct alignas(Alignment) Header {
    ObjectArena* arena;
    size_t bytes;
};

void* HeapAllocate(size_t bytes) {
    void* memory = std::malloc(bytes);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

thread_local ObjectArena* t_open = nullptr;
thread_local size_t t_liveCount = 0;

// Full-size blocks of arenas gone, kept for the next ones. A restart builds the new level before the old one goes,
// so the old one's blocks are what the next restart needs; handed back to the heap, they went back to the system
// and every restart of a long level paid a page fault for each of its pages again.
// Plain storage that is never torn down: an arena may go after every other static object has.
constexpr size_t KeptBlocksLimit = 256;
// A spin lock rather than a mutex: some standard libraries' mutexes have destructors.
struct KeptBlocks {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    void* blocks[KeptBlocksLimit];
    size_t count;
};
KeptBlocks g_kept;
static_assert(std::is_trivially_destructible_v<KeptBlocks>);

struct KeptLock {
    KeptLock() {
        while (g_kept.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~KeptLock() { g_kept.busy.clear(std::memory_order_release); }
    KeptLock(const KeptLock&) = delete;
    KeptLock& operator=(const KeptLock&) = delete;
};

void* TakeBlockMemory(size_t bytes, bool fullSize) {
    if (fullSize) {
        const KeptLock lock;
        if (g_kept.count > 0) {
            return g_kept.blocks[--g_kept.count];
        }
    }
    return HeapAllocate(bytes);
}

void GiveBackBlockMemory(void* memory, bool fullSize) {
    if (fullSize) {
        const KeptLock lock;
        if (g_kept.count < KeptBlocksLimit) {
            g_kept.blocks[g_kept.count++] = memory;
            return;
        }
    }
    std::free(memory);
}

}  // namespace

struct alignas(Alignment) ObjectArena::Block {
    Block* next;
    size_t bytes;
};

ObjectArena::Scope::Scope(size_t sizeHint, Nesting nesting) : _outer(t_open) {
    if (_outer != nullptr && nesting == Nesting::Join) {
        return;
    }
    _opened = new ObjectArena(std::clamp(RoundUp(sizeHint), SmallestBlock, LargestBlock));
    _opened->Retain();
    t_open = _opened;
}

ObjectArena::Scope::~Scope() {
    if (_opened == nullptr) {
        return;
    }
    t_open = _outer;
    _opened->Drop();
}

ObjectArena::ObjectArena(size_t firstBlockSize) : _nextBlockSize(firstBlockSize) {
    ++t_liveCount;
}

ObjectArena::~ObjectArena() {
    while (_blocks != nullptr) {
        Block* block = _blocks;
        _blocks = block->next;
        Unpoison(block + 1, block->bytes);
        GiveBackBlockMemory(block, block->bytes == LargestBlock);
    }
    --t_liveCount;
}

void* ObjectArena::Allocate(size_t size) {
    const size_t bytes = RoundUp(sizeof(Header) + size);
    ObjectArena* arena = t_open;
    Header* header = nullptr;
    if (arena != nullptr) {
        header = static_cast<Header*>(arena->Take(bytes));
        arena->Retain();
    } else {
        header = static_cast<Header*>(HeapAllocate(bytes));
    }
    header->arena = arena;
    header->bytes = bytes;
    return header + 1;
}

void ObjectArena::Release(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(memory) - 1;
    ObjectArena* arena = header->arena;
    if (arena == nullptr) {
        std::free(header);
        return;
    }
    Poison(header, header->bytes);
    arena->Drop();
}

size_t ObjectArena::LiveCount() {
    return t_liveCount;
}

void* ObjectArena::Take(size_t bytes) {
    if (static_cast<size_t>(_end - _next) < bytes) {
        AddBlock(bytes);
    }
    void* taken = _next;
    _next += bytes;
    Unpoison(taken, bytes);
    return taken;
}

void ObjectArena::AddBlock(size_t bytes) {
    const size_t size = std::max(_nextBlockSize, bytes);
    auto* block = static_cast<Block*>(TakeBlockMemory(sizeof(Block) + size, size == LargestBlock));
    block->next = _blocks;
    block->bytes = size;
    _blocks = block;
    _next = reinterpret_cast<char*>(block + 1);
    _end = _next + size;
    Poison(_next, size);
    _nextBlockSize = std::min(_nextBlockSize * 2, LargestBlock);
}

void ObjectArena::Drop() {
    if (--_holds == 0) {
        delete this;
    }
}

}  // namespace rw
