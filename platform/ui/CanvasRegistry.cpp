/*
 * Keeps a list of canvases without duplicates and sorts a filtered selection of it on each
 * DrawOrder call. Add and Remove only edit the list. Whether a canvas is active and a root is
 * tested when the order is asked for, so such changes need no notice here.
 */
#include "platform/ui/CanvasRegistry.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace rw {

namespace {

// Sibling indices from the scene root down: comparing two of these orders objects as the hierarchy lists them.
std::vector<size_t> HierarchyPath(const Canvas& canvas) {
    std::vector<size_t> path;
    for (const Transform* at = &canvas.transform(); at != nullptr; at = at->parent()) {
        path.push_back(at->GetSiblingIndex());
    }
    // The walk starts at the canvas, so the indices are turned round to make the topmost
    // ancestor's index compare first.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) {
        _canvases.emplace_back(canvas);
    }
}

void CanvasRegistry::Remove(Canvas* canvas) {
    // Entries that have become empty are dropped along with the given canvas.
    std::erase_if(_canvases, [canvas](const Ref<Canvas>& entry) { return !entry || entry == canvas; });
}

std::vector<Canvas*> CanvasRegistry::DrawOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<size_t> path;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& entry : _canvases) {
        Canvas* canvas = entry.Get();
        if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            entries.push_back({canvas, HierarchyPath(*canvas)});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        }
        // Vectors compare element by element: {0, 2} comes before {1}, and a parent at {1} before
        // its child at {1, 0}.
        return a.path < b.path;
    });
    std::vector<Canvas*> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) {
        order.push_back(entry.canvas);
    }
    return order;
}

}  // namespace rw
