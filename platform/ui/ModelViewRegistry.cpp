/*
 * Keeps a list of views without duplicates and collects their subjects on request. Each subject is
 * read during the call, so one that is swapped while its view stays enabled shows in the next
 * result.
 */
#include "platform/ui/ModelViewRegistry.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/ModelView.h"

namespace rw {

void ModelViewRegistry::Add(ModelView* view) {
    if (std::find(_views.begin(), _views.end(), view) == _views.end()) {
        _views.emplace_back(view);
    }
}

void ModelViewRegistry::Remove(ModelView* view) {
    std::erase_if(_views, [view](const Ref<ModelView>& entry) { return !entry || entry == view; });
}

std::vector<const SceneObject*> ModelViewRegistry::Subjects() const {
    std::vector<const SceneObject*> subjects;
    for (const Ref<ModelView>& entry : _views) {
        const ModelView* view = entry.Get();
        // A view that is gone and a view without a subject are both passed over.
        const Transform* subject = view != nullptr ? view->subject.Get() : nullptr;
        if (subject == nullptr) {
            continue;
        }
        const SceneObject* object = &subject->gameObject();
        // Several views may share a subject; the first one met sets its place in the result.
        if (std::find(subjects.begin(), subjects.end(), object) == subjects.end()) {
            subjects.push_back(object);
        }
    }
    return subjects;
}

}  // namespace rw
