#pragma once

#include <cstddef>
#include <cstdint>

namespace rw {

// Memory for the scene objects and components of one tree built at once: a template read from its file, or the
// copy of one placed in the scene. A level is tens of thousands of small objects; taken one by one from the heap
// after the last level's went back to it, they land all over a fragmented heap, and every walk of the new level
// (creating, enabling, destroying it) pays for that in cache misses, more with every restart. From an arena they
// lie side by side in the order they are built, and the whole tree's memory goes back in a few blocks.
//
// Each allocation is counted; an arena frees its blocks once the last of its allocations is gone and no scope
// holds it open. An object freed early (a coin picked up) keeps its place until then. Scene objects live on the
// main thread, and so do arenas: the counts are not shared between threads.
class ObjectArena {
public:
    // Whether a scope opened inside another uses the outer one's arena.
    enum class Nesting : int32_t {
        // A copy made while a template is built is part of it, and shares its memory.
        Join = 0,
        // A file read meanwhile is a template of its own that may outlive the outer one.
        Separate = 1,
    };

    // While a scope lives, the objects and components made on this thread come from one arena: the outer scope's
    // when it joins one, or else a new one, whose first block is `sizeHint` bytes (a guess of the tree's size).
    class Scope {
    public:
        explicit Scope(size_t sizeHint = 0, Nesting nesting = Nesting::Join);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ObjectArena* _opened = nullptr;
        ObjectArena* _outer = nullptr;
    };

    // `size` bytes aligned for any type: from the open arena, or from the heap when none is open.
    static void* Allocate(size_t size);
    // Gives back what Allocate gave, wherever it came from.
    static void Release(void* memory) noexcept;

    // Arenas that still hold memory, for tests.
    static size_t LiveCount();

    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

private:
    struct Block;

    explicit ObjectArena(size_t firstBlockSize);
    ~ObjectArena();

    void* Take(size_t bytes);
    void AddBlock(size_t bytes);
    void Retain() { ++_holds; }
    void Drop();

    Block* _blocks = nullptr;
    char* _next = nullptr;
    char* _end = nullptr;
    size_t _nextBlockSize;
    // Live allocations plus open scopes.
    size_t _holds = 0;
};

// For the lists scene objects keep (their components, their children), so they lie with the objects themselves.
template <class T>
struct ObjectArenaAllocator {
    using value_type = T;

    ObjectArenaAllocator() = default;
    template <class U>
    ObjectArenaAllocator(const ObjectArenaAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(ObjectArena::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, size_t) noexcept { ObjectArena::Release(memory); }

    template <class U>
    bool operator==(const ObjectArenaAllocator<U>&) const {
        return true;
    }
};

}  // namespace rw
