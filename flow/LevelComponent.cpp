/*
 * Answers where a road piece's entry and exit joints lie in the world, by reading one vertex of a
 * mesh for each. GetInVertex and GetOutVertex find the renderer on first use and hand it to
 * WorldVertex, which checks it and transforms the vertex. Each failed check ends in
 * ReportUnreadable, so callers always get a position.
 */
#include "flow/LevelComponent.h"

#include <string>

#include "platform/assets/Mesh.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/splines/Spline.h"

namespace rw {

namespace {

// Finishes the sentence that ReportUnreadable logs after "cannot be read: ".
constexpr std::string_view NoRoadMesh = "the piece's object has no MeshRenderer with its road mesh";

}  // namespace

RW_REFLECT(LevelComponent) {
    Field("spline", &LevelComponent::spline);
    Field("nextSpline", &LevelComponent::nextSpline);
    Field("In", &LevelComponent::In).Hint("Vertex of the road mesh where the road enters the piece.");
    Field("Out", &LevelComponent::Out).Hint("Vertex of the road mesh where the road leaves the piece.");
}

void LevelComponent::GetMesh() {
    mesh = gameObject().GetComponent<MeshRenderer>();
}

// The lookup is repeated on later calls for as long as no renderer is found.
Vector3 LevelComponent::GetInVertex() {
    if (!mesh) {
        GetMesh();
    }
    return WorldVertex(mesh.Get(), In, "In", NoRoadMesh);
}

Vector3 LevelComponent::GetOutVertex() {
    if (!mesh) {
        GetMesh();
    }
    return WorldVertex(mesh.Get(), Out, "Out", NoRoadMesh);
}

// Takes the renderer as an argument so that a derived class can read each joint from a different
// mesh.
Vector3 LevelComponent::WorldVertex(const MeshRenderer* renderer, int32_t index, std::string_view role,
                                    std::string_view noRenderer) {
    if (renderer == nullptr) {
        return ReportUnreadable(role, std::string(noRenderer));
    }
    if (!renderer->mesh) {
        return ReportUnreadable(role, "the MeshRenderer on '" + renderer->gameObject().Path() + "' has no mesh");
    }
    const auto& vertices = renderer->mesh->vertices;
    // With 24 vertices, index 23 is the last one accepted; 24 and -1 are reported.
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
        return ReportUnreadable(role, std::to_string(index) + " is outside the mesh '" + renderer->mesh->name +
                                          "' of " + std::to_string(vertices.size()) + " vertices");
    }
    // Uses the renderer's transform, not this component's, because the vertex is stored in the
    // space of the renderer's object.
    return renderer->transform().TransformPoint(vertices[static_cast<size_t>(index)]);
}

// Both joints share the one flag, so after a report about In, a failure of Out is answered without
// a second log line.
Vector3 LevelComponent::ReportUnreadable(std::string_view role, const std::string& why) {
    if (!_reportedUnreadable) {
        _reportedUnreadable = true;
        Log::Error("The joint " + std::string(role) + " of the piece '" + gameObject().Path() +
                   "' cannot be read: " + why + "; the piece's position stands in for it.");
    }
    return transform().position();
}

}  // namespace rw
