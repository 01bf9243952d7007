/*
 * Turns a parsed mesh file into a mesh in two stages: reflection fills a MeshDescription from the
 * JSON, then Generate picks the builder for its shape. Numbers are checked on the way from the
 * description to MeshGenerator, so a bad one is reported through the ReadContext and replaced,
 * while a bad vertex list or outline gives an empty mesh. Load returns nullptr only when the JSON
 * cannot be read, is not an object or names another type. Rounded shapes may be built a second
 * time with fewer steps, and that copy is attached as the shadow caster if it is small enough.
 */
#include "platform/assets/MeshFile.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/AssetReadContext.h"
#include "platform/assets/AssetSource.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshGenerator.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/Reflect.h"

namespace rw {

namespace {
// A shape added to the enum needs a name here and a case in Generate, where a value without a case
// ends as an empty mesh.
const EnumRegistration<MeshDescription::Shape> shapeNames{
    {MeshDescription::Shape::Vertices, "Vertices"},   {MeshDescription::Shape::Box, "Box"},
    {MeshDescription::Shape::Cylinder, "Cylinder"},   {MeshDescription::Shape::Plane, "Plane"},
    {MeshDescription::Shape::RoadStrip, "RoadStrip"}, {MeshDescription::Shape::Extrusion, "Extrusion"}};

// A list longer than a mesh may have: reported, and the mesh is left empty.
bool WithinLimit(size_t count, size_t limit, const char* member, const char* what, ReadContext& context) {
    // The limit itself is still allowed: 3 << 20 is 3145728 indices, or 1048576 triangles.
    if (count <= limit) {
        return true;
    }
    auto scope = context.Enter(member);
    context.Error(std::to_string(count) + " " + what + " are more than " + std::to_string(limit) +
                  ", the most a mesh file may have; the mesh is left empty");
    return false;
}

// The order matters: sizes, then signs, then the copy, then IsValid, and the normals last, because
// each step relies on the ones before it.
Mesh FromVertices(const MeshDescription& description, ReadContext& context) {
    // Checked before anything is copied. The second list is not looked at when the first is
    // already too long, so at most one of the two is reported.
    if (!WithinLimit(description.vertices.size(), MeshFile::MaxVertices, "vertices", "vertices", context) ||
        !WithinLimit(description.triangles.size(), MeshFile::MaxTriangleIndices, "triangles", "triangle indices",
                     context)) {
        return Mesh();
    }
    // Negative indices have to be found while they are still signed: the cast below would turn -1
    // into 4294967295, and the report could no longer show the file's own number. The first one
    // ends the search.
    for (size_t i = 0; i < description.triangles.size(); ++i) {
        if (description.triangles[i] < 0) {
            auto list = context.Enter("triangles");
            auto entry = context.Enter(i);
            context.Error("expected a vertex index of 0 or more, got " + std::to_string(description.triangles[i]) +
                          "; the mesh is left empty");
            return Mesh();
        }
    }
    Mesh mesh;
    mesh.vertices = description.vertices;
    mesh.normals = description.normals;
    mesh.uv = description.uv;
    for (int32_t index : description.triangles) {
        mesh.triangles.push_back(static_cast<uint32_t>(index));
    }
    // Only a missing list is filled in. One that is present but too short stays as it is, and
    // IsValid turns the mesh down for its unequal counts.
    if (mesh.uv.empty()) {
        mesh.uv.assign(mesh.vertices.size(), Vector2::Zero());
    }
    // Remembered now, because the placeholders below make the list look as if the file had given
    // it.
    const bool computeNormals = mesh.normals.empty();
    std::string why;
    // Placeholder normals, one per vertex, so that the equal counts IsValid asks for hold before
    // the real ones exist.
    if (computeNormals) {
        mesh.normals.assign(mesh.vertices.size(), Vector3::Up());
    }
    if (!mesh.IsValid(&why)) {
        context.Error(why + "; the mesh is left empty");
        return Mesh();
    }
    // Has to follow IsValid: working from the faces means looking up vertices by index, and only
    // now is every index known to be in range.
    if (computeNormals) {
        mesh.RecalculateNormals();
    }
    return mesh;
}

// Numbers that no shape can be made from are reported and replaced by the defaults.
float Positive(float value, float fallback, const char* member, ReadContext& context) {
    // Written as a test for the good case so that NaN, which compares false with everything, also
    // ends at the fallback.
    if (value > 0.0f) {
        return value;
    }
    auto scope = context.Enter(member);
    context.Error("expected a number above 0, got " + JsonValue::Describe(JsonValue::FromFloat(value)));
    return fallback;
}

// Sizes where 0 means "none" and only a negative number is wrong.
float NotNegative(float value, const char* member, ReadContext& context) {
    // NaN fails this test too and becomes 0.
    if (value >= 0.0f) {
        return value;
    }
    auto scope = context.Enter(member);
    context.Error("expected a number of 0 or more, got " + JsonValue::Describe(JsonValue::FromFloat(value)));
    return 0.0f;
}

// Where a curb begins: only curbs-only strips leave a stretch of a side open (a road strip with curbs has no edge
// of its own to show there).
float CurbStart(float value, const char* member, const MeshGenerator::RoadEdges& edges, ReadContext& context) {
    // A negative start is reported here and comes back as 0, so it does not get a second report
    // below.
    const float start = NotNegative(value, member, context);
    if (start > 0.0f && !edges.curbsOnly) {
        auto scope = context.Enter(member);
        context.Error("only a strip of curbs alone can begin a curb further along; the curb runs the whole way");
        return 0.0f;
    }
    return start;
}

// A count where 0 (or less) means the shape's own default and more than `limit` is reported and cut to it.
int32_t Count(int32_t value, int32_t fallback, int32_t limit, const char* member, ReadContext& context) {
    // For a cylinder's segments with a fallback of 24 and a limit of 256: 0 and -5 give 24 without
    // a report, 40 stays 40, and 300 is reported and gives 256.
    if (value <= 0) {
        return fallback;
    }
    if (value <= limit) {
        return value;
    }
    auto scope = context.Enter(member);
    context.Error(std::to_string(value) + " is more than " + std::to_string(limit) + ", the most " + member +
                  " a mesh may have; " + std::to_string(limit) + " are used");
    return limit;
}

int32_t Segments(const MeshDescription& description, int32_t fallback, ReadContext& context) {
    return Count(description.segments, fallback, MeshFile::MaxSegments, "segments", context);
}

int32_t BevelSegments(const MeshDescription& description, ReadContext& context) {
    return Count(description.bevelSegments, MeshGenerator::DefaultBevelSegments, MeshFile::MaxBevelSegments,
                 "bevelSegments", context);
}

// How far a shadow caster's surface may lie inside the mesh's own along one curve; where two curves meet (a rounded
// corner, a rim round a disc) the two add up, to at most a quarter of a texel of the game's shadow map, which the
// map's filter softens away. Inside, never outside, so a surface never shades itself.
constexpr float ShadowCasterTolerance = 0.01f;

// The fewest of `steps` that take an arc of `degrees` round `radius` with no chord further inside it than the
// tolerance.
int32_t ShadowSteps(float radius, float degrees, int32_t steps) {
    // The middle of a chord spanning twice the angle h lies radius * (1 - cos h) inside the arc;
    // setting that to the tolerance gives this cosine. For a radius of 0.5 it is 0.98, h is about
    // 11.48 degrees, a chord may span 22.96, and a full turn needs 15.7, so 16 steps. The max
    // avoids a division by 0 and keeps the cosine from going below 0 for tiny radii.
    const float cosine = 1.0f - ShadowCasterTolerance / std::max(radius, ShadowCasterTolerance);
    // Each chord may span twice the angle whose cosine that is.
    const float widest = 2.0f * std::acos(std::clamp(cosine, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // Round a huge radius the cosine rounds to 1 and the widest angle to 0. The floor of 1e-3
    // keeps the quotient near 360000 at most, which fits an int32_t.
    const auto needed = static_cast<int32_t>(std::ceil(degrees / std::max(widest, 1e-3f)));
    // A full turn needs three chords to enclose any area; a part of a turn can be a single chord.
    const int32_t fewest = degrees >= 360.0f ? 3 : 1;
    // The mesh's own count is the upper bound, so a caster is never finer than its mesh.
    return std::min(steps, std::max(needed, fewest));
}

// The coarser shape casts the mesh's shadows when it saves a third of the triangles or more.
void OfferShadowCaster(Mesh& mesh, Mesh caster) {
    // Both sides count indices, three to a triangle, so the ratio is that of the triangles. A
    // sharp solid cylinder has 4 triangles per segment: going from 24 segments to 16 gives 192
    // indices against 288, and 576 <= 576 just passes. An empty caster would pass the comparison
    // as well, and the mesh would then cast nothing, hence the second test.
    if (caster.triangles.size() * 3 <= mesh.triangles.size() * 2 && !caster.triangles.empty()) {
        mesh.shadowCaster = std::make_shared<const Mesh>(std::move(caster));
    }
}

Mesh Extrude(const MeshDescription& description, ReadContext& context) {
    if (!WithinLimit(description.outline.size(), MeshFile::MaxOutlineCorners, "outline", "outline corners", context)) {
        return Mesh();
    }
    std::string why;
    // A bad outline ends here, before the other numbers are looked at, so their mistakes are
    // reported only once the outline is right.
    if (!MeshGenerator::IsSimpleOutline(description.outline, &why)) {
        auto scope = context.Enter("outline");
        context.Error(why + "; the mesh is left empty");
        return Mesh();
    }
    MeshGenerator::ExtrusionOptions options;
    options.bevel = NotNegative(description.bevel, "bevel", context);
    options.bevelSegments = BevelSegments(description, context);
    options.taper = NotNegative(description.taper, "taper", context);
    options.smoothDegrees = NotNegative(description.smoothDegrees, "smoothDegrees", context);
    const MeshDescription defaults;
    const float width = Positive(description.width, defaults.width, "width", context);
    Mesh mesh = MeshGenerator::Extrusion(description.outline, width, options);
    // The extrusion rounds each edge through a quarter turn.
    const int32_t casterSteps = ShadowSteps(options.bevel, 90.0f, options.bevelSegments);
    // With a bevel of 0 ShadowSteps would still answer 1, which looks like a saving although there
    // is no rounding to simplify.
    if (options.bevel > 0.0f && casterSteps < options.bevelSegments) {
        // Changed only after the mesh itself was built; the caster differs from it in nothing but
        // this count.
        options.bevelSegments = casterSteps;
        OfferShadowCaster(mesh, MeshGenerator::Extrusion(description.outline, width, options));
    }
    return mesh;
}

// Each case checks just the numbers its own shape uses, so a wrong value in a member that belongs
// to another shape goes unreported.
Mesh Generate(const MeshDescription& description, ReadContext& context) {
    const MeshDescription defaults;
    switch (description.shape) {
        case MeshDescription::Shape::Vertices:
            return FromVertices(description, context);
        case MeshDescription::Shape::Box: {
            const float bevel = NotNegative(description.bevel, "bevel", context);
            const int32_t bevelSegments = BevelSegments(description, context);
            Mesh mesh = MeshGenerator::Box(description.size, bevel, bevelSegments);
            // Each face rounds half of its edge's quarter turn.
            const int32_t casterSteps = ShadowSteps(bevel, 45.0f, bevelSegments);
            // A bevel of 0.05 allows chords of about 73.7 degrees, so one step covers the 45: with
            // 3 steps a face is up to 7 by 7 quads, the caster's 3 by 3. MeshGenerator::Box may
            // cut the bevel to half the smallest side; the uncut number used here can only ask for
            // as many steps or more.
            if (bevel > 0.0f && casterSteps < bevelSegments) {
                OfferShadowCaster(mesh, MeshGenerator::Box(description.size, bevel, casterSteps));
            }
            return mesh;
        }
        case MeshDescription::Shape::Cylinder: {
            const float radius = Positive(description.radius, defaults.radius, "radius", context);
            float innerRadius = NotNegative(description.innerRadius, "innerRadius", context);
            // Compared with the corrected radius. MeshGenerator::Cylinder would drop such a hole
            // without a word; checking here gets it reported before the shape is made solid.
            if (innerRadius >= radius) {
                auto scope = context.Enter("innerRadius");
                context.Error("expected a number below the radius " +
                              JsonValue::Describe(JsonValue::FromFloat(radius)) + ", got " +
                              JsonValue::Describe(JsonValue::FromFloat(innerRadius)));
                innerRadius = 0.0f;
            }
            const float height = Positive(description.height, defaults.height, "height", context);
            const int32_t segments = Segments(description, 24, context);
            const float bevel = NotNegative(description.bevel, "bevel", context);
            const int32_t bevelSegments = BevelSegments(description, context);
            Mesh mesh = MeshGenerator::Cylinder(radius, height, segments, bevel, bevelSegments, innerRadius);
            // Round the axis, and a quarter turn at each rim; a ring's hole is rounder than its outside.
            const float roundest = innerRadius > 0.0f ? std::min(radius, innerRadius) : radius;
            const int32_t casterSegments = ShadowSteps(roundest, 360.0f, segments);
            // A sharp rim keeps its count, so that it does not pass for a saving in the test
            // below.
            const int32_t casterSteps = bevel > 0.0f ? ShadowSteps(bevel, 90.0f, bevelSegments) : bevelSegments;
            if (casterSegments < segments || casterSteps < bevelSegments) {
                OfferShadowCaster(
                    mesh, MeshGenerator::Cylinder(radius, height, casterSegments, bevel, casterSteps, innerRadius));
            }
            return mesh;
        }
        case MeshDescription::Shape::Plane:
            // C++ leaves the order in which arguments are evaluated open, so several mistakes in
            // one plane may be reported in any sequence.
            return MeshGenerator::Plane(Positive(description.width, defaults.width, "width", context),
                                        Positive(description.depth, defaults.depth, "depth", context),
                                        Segments(description, 1, context));
        case MeshDescription::Shape::RoadStrip: {
            MeshGenerator::RoadEdges edges;
            edges.curbWidth = NotNegative(description.curbWidth, "curbWidth", context);
            edges.curbHeight = NotNegative(description.curbHeight, "curbHeight", context);
            edges.thickness = NotNegative(description.thickness, "thickness", context);
            edges.curbsOnly = description.curbsOnly;
            // There is no return here: RoadWithEdges gives back an empty mesh for such edges, and
            // the remaining numbers are still checked and reported.
            if (edges.curbsOnly && !edges.HasCurbs()) {
                auto scope = context.Enter("curbsOnly");
                context.Error("curbs alone need a curbWidth and a curbHeight above 0; the mesh is left empty");
            }
            // CurbStart reads edges.curbsOnly, so that has to be set before these two calls.
            edges.leftCurbFrom = CurbStart(description.leftCurbFrom, "leftCurbFrom", edges, context);
            edges.rightCurbFrom = CurbStart(description.rightCurbFrom, "rightCurbFrom", edges, context);
            // The arc's radius is checked only when there is an angle, since a straight strip may
            // leave it at 0. Its fallback is a literal 1 because the description's default, 0, is
            // not above 0 itself. On an arc the length plays no part: a radius of 6 over 90
            // degrees gives a road of about 9.42, whatever length the file states.
            return MeshGenerator::RoadStrip(
                Positive(description.length, defaults.length, "length", context),
                Positive(description.width, defaults.width, "width", context), Segments(description, 1, context),
                description.arcAngle != 0.0f ? Positive(description.arcRadius, 1.0f, "arcRadius", context) : 0.0f,
                description.arcAngle, edges);
        }
        case MeshDescription::Shape::Extrusion:
            return Extrude(description, context);
    }
    // Reached only by a value outside the enum, as every case above returns.
    return Mesh();
}

}  // namespace

// The strings are the keys a mesh file uses, so renaming one breaks the files that contain it; a
// member of MeshDescription needs a line here to be read from a file.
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
    Field("bevel", &MeshDescription::bevel).Hint("Box and Cylinder: the radius of the rounded edges; 0 is sharp.");
    Field("bevelSegments", &MeshDescription::bevelSegments);
    Field("innerRadius", &MeshDescription::innerRadius).Hint("Cylinder: a hole through it makes a ring.");
    Field("curbWidth", &MeshDescription::curbWidth);
    Field("curbHeight", &MeshDescription::curbHeight);
    Field("thickness", &MeshDescription::thickness).Hint("RoadStrip: the depth of the slab under the surface.");
    Field("curbsOnly", &MeshDescription::curbsOnly);
    Field("leftCurbFrom", &MeshDescription::leftCurbFrom)
        .Hint("RoadStrip curbs alone: the distance along the road before the left curb begins.");
    Field("rightCurbFrom", &MeshDescription::rightCurbFrom)
        .Hint("RoadStrip curbs alone: the distance along the road before the right curb begins.");
    Field("outline", &MeshDescription::outline).Hint("Extrusion: the side view, as (z, y) corners.");
    Field("taper", &MeshDescription::taper).Hint("Extrusion: how far the sides lean in per unit of height.");
    Field("smoothDegrees", &MeshDescription::smoothDegrees)
        .Hint("Extrusion: faces that turn by less than this shade as one surface.");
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
    // The type may be left out; if present it has to be exactly the string Mesh.
    if (json->contains("type") && (*json)["type"] != "Mesh") {
        source.Fail("the file's type is " + JsonValue::Describe((*json)["type"]) + ", expected Mesh");
        return nullptr;
    }
    AssetReadContext context(source.path(), source.database());
    MeshDescription description;
    // The type is passed separately because it was dealt with above and MeshDescription has no
    // such field.
    Reflection::ReadFields(*TypeRegistry::Get<MeshDescription>(), &description, *json, context, {"type"});
    // From here on a mesh is always returned, even an empty one; mistakes in the numbers show up
    // only in the context's reports.
    return std::make_shared<Mesh>(Generate(description, context));
}

}  // namespace rw
