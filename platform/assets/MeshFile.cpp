#include "platform/assets/MeshFile.h"

#include "platform/assets/AssetReadContext.h"
#include "platform/assets/AssetSource.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshGenerator.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/Reflect.h"

namespace rw {

namespace {
const EnumRegistration<MeshDescription::Shape> shapeNames{{MeshDescription::Shape::Vertices, "Vertices"},
                                                          {MeshDescription::Shape::Box, "Box"},
                                                          {MeshDescription::Shape::Cylinder, "Cylinder"},
                                                          {MeshDescription::Shape::Plane, "Plane"},
                                                          {MeshDescription::Shape::RoadStrip, "RoadStrip"}};

Mesh FromVertices(const MeshDescription& description, const std::string& file) {
    Mesh mesh;
    mesh.vertices = description.vertices;
    mesh.normals = description.normals;
    mesh.uv = description.uv;
    for (int32_t index : description.triangles) {
        // A negative index reads as one far past the end, which the check below reports.
        mesh.triangles.push_back(static_cast<uint32_t>(index));
    }
    if (mesh.uv.empty()) {
        mesh.uv.assign(mesh.vertices.size(), Vector2::Zero());
    }
    const bool computeNormals = mesh.normals.empty();
    std::string why;
    if (computeNormals) {
        mesh.normals.assign(mesh.vertices.size(), Vector3::Up());
    }
    if (!mesh.IsValid(&why)) {
        Log::Error(file + ": /: " + why + "; the mesh is left empty");
        return Mesh();
    }
    if (computeNormals) {
        mesh.RecalculateNormals();
    }
    return mesh;
}

// Numbers that no shape can be made from are reported and replaced by the defaults.
float Positive(float value, float fallback, const char* member, ReadContext& context) {
    if (value > 0.0f) {
        return value;
    }
    auto scope = context.Enter(member);
    context.Error("expected a number above 0, got " + JsonValue::Describe(JsonValue::FromFloat(value)));
    return fallback;
}

Mesh Generate(const MeshDescription& description, ReadContext& context) {
    const MeshDescription defaults;
    const int32_t segments = description.segments;
    switch (description.shape) {
        case MeshDescription::Shape::Vertices:
            return FromVertices(description, context.file());
        case MeshDescription::Shape::Box:
            return MeshGenerator::Box(description.size);
        case MeshDescription::Shape::Cylinder:
            return MeshGenerator::Cylinder(Positive(description.radius, defaults.radius, "radius", context),
                                           Positive(description.height, defaults.height, "height", context),
                                           segments > 0 ? segments : 24);
        case MeshDescription::Shape::Plane:
            return MeshGenerator::Plane(Positive(description.width, defaults.width, "width", context),
                                        Positive(description.depth, defaults.depth, "depth", context),
                                        segments > 0 ? segments : 1);
        case MeshDescription::Shape::RoadStrip:
            return MeshGenerator::RoadStrip(
                Positive(description.length, defaults.length, "length", context),
                Positive(description.width, defaults.width, "width", context), segments > 0 ? segments : 1,
                description.arcAngle != 0.0f ? Positive(description.arcRadius, 1.0f, "arcRadius", context) : 0.0f,
                description.arcAngle);
    }
    return Mesh();
}

}  // namespace

RW_REFLECT(MeshDescription) {
    Field("shape", &MeshDescription::shape);
    Field("size", &MeshDescription::size);
    Field("radius", &MeshDescription::radius);
    Field("height", &MeshDescription::height);
    Field("width", &MeshDescription::width);
    Field("depth", &MeshDescription::depth);
    Field("length", &MeshDescription::length);
    Field("segments", &MeshDescription::segments);
    Field("arcRadius", &MeshDescription::arcRadius);
    Field("arcAngle", &MeshDescription::arcAngle).Hint("Degrees; positive turns right.");
    Field("vertices", &MeshDescription::vertices);
    Field("normals", &MeshDescription::normals);
    Field("uv", &MeshDescription::uv);
    Field("triangles", &MeshDescription::triangles);
}

std::shared_ptr<Asset> MeshFile::Load(AssetSource& source) {
    std::optional<Json> json = source.ReadJson();
    if (!json) {
        return nullptr;
    }
    if (!json->is_object()) {
        source.Fail(JsonValue::Expected("an object describing a mesh", *json));
        return nullptr;
    }
    if (json->contains("type") && (*json)["type"] != "Mesh") {
        source.Fail("the file's type is " + JsonValue::Describe((*json)["type"]) + ", expected Mesh");
        return nullptr;
    }
    AssetReadContext context(source.path(), source.database());
    MeshDescription description;
    Reflection::ReadFields(*TypeRegistry::Get<MeshDescription>(), &description, *json, context, {"type"});
    return std::make_shared<Mesh>(Generate(description, context));
}

}  // namespace rw
