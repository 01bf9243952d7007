#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

namespace rw {

class ModelView;
class SceneObject;

// The enabled model views of one scene (each view adds itself while enabled). The world's pass reads from here
// which objects it must leave to the views.
class ModelViewRegistry final : public SceneSystem {
public:
    void Add(ModelView* view);
    void Remove(ModelView* view);

    // The subjects' objects of the enabled views, each once.
    std::vector<const SceneObject*> Subjects() const;

private:
    std::vector<Ref<ModelView>> _views;
};

}  // namespace rw
