#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class btCollisionObject;

namespace rw::bullet {

// Collision objects on their way into a Bullet world, added together when the world is next asked something.
//
// Bullet's bounding-volume tree places each new leaf beside the nearest one and never rebalances on insertion, so
// a level's pieces added one by one in road order grow a tree as deep as the road is long, and every later insert,
// query and move walks it: placing a level grew with the square of its pieces. A batch goes in shuffled (always the
// same way), which keeps the tree about as shallow as a balanced one, whatever order the pieces came in.
class ProxyBatch {
public:
    // AsAdded builds the very tree that adding one by one would have, for a world whose results hang on it.
    enum class Order : int { Shuffled = 0, AsAdded = 1 };

    // How one object goes into the world, with its collision group and mask.
    using Adder = std::function<void(btCollisionObject& object, int group, int mask)>;

    explicit ProxyBatch(Adder add) : _add(std::move(add)) {}

    void Add(btCollisionObject& object, int group, int mask);
    // True when the object was waiting here (and now is not); false when it is in the world, or nowhere.
    bool Forget(btCollisionObject& object);
    bool Waiting(const btCollisionObject& object) const;
    // Everything waiting goes into the world. AsAdded keeps the order only of what came after the last Mark: what
    // waited before it goes in shuffled.
    void Flush(Order order);
    // What waits now would have gone in shuffled; what comes from now on must keep its order.
    void Mark();

private:
    struct Entry {
        btCollisionObject* object = nullptr;
        int group = 0;
        int mask = 0;
    };

    static void Shuffle(std::vector<Entry>& entries);
    // Drops forgotten entries, keeping the order of the rest and the place of the mark.
    void Compact();

    static void SetPlace(btCollisionObject& object, size_t place);

    Adder _add;
    // A waiting object's place here is kept in its third user index (checked against the entry there, so a stale
    // or unset index never counts): bodies rebuilt every step leave and rejoin without a hash lookup.
    std::vector<Entry> _entries;
    // The list flushed last, empty, with its room (see Flush).
    std::vector<Entry> _spare;
    // Entries forgotten but still in the list (their object is nullptr).
    size_t _forgotten = 0;
    // Entries before this one came before the last Mark.
    size_t _mark = 0;
};

}  // namespace rw::bullet
