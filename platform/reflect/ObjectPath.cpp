/*
 * Builds name paths by climbing parent links and follows them by searching children level by
 * level. An index counts earlier siblings of the same name, both when written by
 * OccurrenceAmongSiblings and when matched by NthChildNamed; the two must keep counting alike or
 * paths stop leading back to their objects. ResolveInScene picks a root from the first step and
 * hands the rest to Resolve.
 */
#include "platform/reflect/ObjectPath.h"

#include <charconv>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace rw {

namespace {

// The name is a view into the path text, which must outlive the segment.
struct Segment {
    std::string_view name;
    size_t occurrence = 0;
};

// "Coin[2]" names the third "Coin"; a bracket that does not hold a plain number is part of the name.
Segment ParseSegment(std::string_view text) {
    if (text.size() < 3 || text.back() != ']') {
        return {text, 0};
    }
    const size_t open = text.rfind('[');
    // Requires at least one character between the brackets: "Coin[]" has its bracket at 4 and size
    // 6, and 6 > 5 keeps it whole as a name.
    if (open == std::string_view::npos || open + 2 > text.size() - 1) {
        return {text, 0};
    }
    // For "Coin[2]", size 7 and bracket at 4, this takes 7 - 4 - 2 = 1 character from 5 on: "2".
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    size_t occurrence = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), occurrence);
    // The parse must use up all characters, so "Coin[2a]" stays a name, as does an index too large
    // for size_t.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return {text, 0};
    }
    return {text.substr(0, open), occurrence};
}

// How many earlier siblings carry the same name.
size_t OccurrenceAmongSiblings(const SceneObject& object) {
    size_t occurrence = 0;
    if (const SceneObject* parent = object.parent()) {
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            const SceneObject* sibling = parent->Child(i);
            if (sibling == &object) {
                break;
            }
            occurrence += sibling->name == object.name ? 1 : 0;
        }
        return occurrence;
    }
    // A root has no parent to count under, so its siblings are the scene's other roots. With
    // neither parent nor scene, as for a detached template root, the count stays 0.
    if (const Scene* scene = object.scene()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            const SceneObject* root = scene->Root(i);
            if (root == &object) {
                break;
            }
            occurrence += root->name == object.name ? 1 : 0;
        }
    }
    return occurrence;
}

void AppendSegment(std::string& path, const SceneObject& object) {
    if (!path.empty()) {
        path += '/';
    }
    path += object.name;
    if (const size_t occurrence = OccurrenceAmongSiblings(object); occurrence > 0) {
        path += '[';
        path += std::to_string(occurrence);
        path += ']';
    }
}

// The chain runs from the target upward, so it is walked backward to put the topmost name first.
// Counting i down to 1 keeps the unsigned index from wrapping.
std::string JoinFrom(const std::vector<const SceneObject*>& chain) {
    std::string path;
    for (size_t i = chain.size(); i > 0; --i) {
        AppendSegment(path, *chain[i - 1]);
    }
    return path;
}

SceneObject* NthChildNamed(const SceneObject& parent, const Segment& segment) {
    size_t seen = 0;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        SceneObject* child = parent.Child(i);
        // The counter moves only on a name match. Among Coin, Road, Coin, the segment "Coin[1]"
        // sees the first Coin at 0, skips Road and returns the last at 1.
        if (child->name == segment.name && seen++ == segment.occurrence) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> ObjectPath::Relative(const SceneObject& target, const SceneObject& root) {
    std::vector<const SceneObject*> chain;
    // Stops before adding the root, so its name is not in the path and target == root gives "".
    // Running past the topmost parent means the target lies elsewhere.
    for (const SceneObject* object = &target; object != &root; object = object->parent()) {
        if (object == nullptr) {
            return std::nullopt;
        }
        chain.push_back(object);
    }
    return JoinFrom(chain);
}

std::string ObjectPath::Absolute(const SceneObject& target) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* object = &target; object != nullptr; object = object->parent()) {
        chain.push_back(object);
    }
    return JoinFrom(chain);
}

SceneObject* ObjectPath::Resolve(SceneObject& root, std::string_view path) {
    SceneObject* current = &root;
    if (path.empty()) {
        return current;
    }
    // Every step names an object: "A//B", "/A" and "A/" lead nowhere.
    while (current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty()) {
            return nullptr;
        }
        // A step without a match gives nullptr, which ends the loop if more steps follow or is
        // returned at the last one.
        current = NthChildNamed(*current, ParseSegment(segment));
        if (slash == std::string_view::npos) {
            return current;
        }
        path = path.substr(slash + 1);
    }
    return nullptr;
}

SceneObject* ObjectPath::ResolveInScene(const Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    const Segment first = ParseSegment(path.substr(0, slash));
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // "Level/" has to be refused here: its empty rest would make Resolve return the root itself.
    if (slash != std::string_view::npos && rest.empty()) {
        return nullptr;
    }
    size_t seen = 0;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        SceneObject* root = scene.Root(i);
        if (root->name == first.name && seen++ == first.occurrence) {
            return Resolve(*root, rest);
        }
    }
    return nullptr;
}

}  // namespace rw
