#include "platform/assets/MeshGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace rw {

namespace {

uint32_t Index(const Mesh& mesh) {
    return static_cast<uint32_t>(mesh.vertices.size());
}

void AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
}

// Winds the triangle to face the way its vertices' normals face, whatever order the caller listed them in.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    const Vector3 facing = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Vector3::Dot(face, facing) < 0.0f) {
        std::swap(b, c);
    }
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// Corners in order around the quad.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

}  // namespace

Mesh MeshGenerator::Box(const Vector3& size) {
    Mesh mesh;
    const Vector3 half = size * 0.5f;
    struct Face {
        Vector3 normal;
        Vector3 across;
        Vector3 up;
    };
    const Face faces[] = {
        {Vector3::Right(), Vector3::Forward(), Vector3::Up()}, {Vector3::Left(), Vector3::Back(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Forward()}, {Vector3::Down(), Vector3::Right(), Vector3::Back()},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up()},  {Vector3::Back(), Vector3::Right(), Vector3::Up()},
    };
    for (const Face& face : faces) {
        const Vector3 centre = Vector3::Scale(face.normal, half);
        const Vector3 across = Vector3::Scale(face.across, half);
        const Vector3 up = Vector3::Scale(face.up, half);
        const uint32_t first = Index(mesh);
        AddVertex(mesh, centre - across - up, face.normal, Vector2(0.0f, 0.0f));
        AddVertex(mesh, centre + across - up, face.normal, Vector2(1.0f, 0.0f));
        AddVertex(mesh, centre + across + up, face.normal, Vector2(1.0f, 1.0f));
        AddVertex(mesh, centre - across + up, face.normal, Vector2(0.0f, 1.0f));
        AddQuad(mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

Mesh MeshGenerator::Cylinder(float radius, float height, int32_t segments) {
    Mesh mesh;
    segments = std::max(segments, 3);
    const float halfHeight = height * 0.5f;
    // The side: a seam of doubled vertices so the texture wraps once around.
    const uint32_t side = Index(mesh);
    for (int32_t i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = t * 2.0f * Mathf::Pi;
        const Vector3 outward(std::sin(angle), 0.0f, std::cos(angle));
        AddVertex(mesh, outward * radius + Vector3(0.0f, -halfHeight, 0.0f), outward, Vector2(t, 0.0f));
        AddVertex(mesh, outward * radius + Vector3(0.0f, halfHeight, 0.0f), outward, Vector2(t, 1.0f));
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t bottom = side + i * 2;
        AddQuad(mesh, bottom, bottom + 1, bottom + 3, bottom + 2);
    }
    // The caps: a fan around a centre vertex each.
    for (const float y : {halfHeight, -halfHeight}) {
        const Vector3 normal = y > 0.0f ? Vector3::Up() : Vector3::Down();
        const uint32_t centre = Index(mesh);
        AddVertex(mesh, Vector3(0.0f, y, 0.0f), normal, Vector2(0.5f, 0.5f));
        for (int32_t i = 0; i < segments; ++i) {
            const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::Pi;
            const float s = std::sin(angle);
            const float c = std::cos(angle);
            AddVertex(mesh, Vector3(s * radius, y, c * radius), normal, Vector2(0.5f + 0.5f * s, 0.5f + 0.5f * c));
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t next = (i + 1) % static_cast<uint32_t>(segments);
            AddTriangle(mesh, centre, centre + 1 + i, centre + 1 + next);
        }
    }
    return mesh;
}

Mesh MeshGenerator::Plane(float width, float depth, int32_t segments) {
    Mesh mesh;
    segments = std::max(segments, 1);
    const uint32_t row = static_cast<uint32_t>(segments) + 1;
    for (int32_t z = 0; z <= segments; ++z) {
        for (int32_t x = 0; x <= segments; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(segments);
            const float v = static_cast<float>(z) / static_cast<float>(segments);
            AddVertex(mesh, Vector3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), Vector3::Up(), Vector2(u, v));
        }
    }
    for (uint32_t z = 0; z < static_cast<uint32_t>(segments); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(segments); ++x) {
            const uint32_t corner = z * row + x;
            AddQuad(mesh, corner, corner + 1, corner + row + 1, corner + row);
        }
    }
    return mesh;
}

MeshGenerator::RoadFrame MeshGenerator::RoadStripFrame(float length, float arcRadius, float arcAngle, float t) {
    if (arcAngle == 0.0f || arcRadius <= 0.0f) {
        return {Vector3(0.0f, 0.0f, length * t), Vector3::Forward(), Vector3::Right()};
    }
    // Turning right means the circle's centre lies to the right of the start; to the left for a left turn.
    const float side = arcAngle > 0.0f ? 1.0f : -1.0f;
    const float theta = std::fabs(arcAngle) * Mathf::Deg2Rad * t;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    return {Vector3(side * arcRadius * (1.0f - c), 0.0f, arcRadius * s), Vector3(side * s, 0.0f, c),
            Vector3(c, 0.0f, -side * s)};
}

Mesh MeshGenerator::RoadStrip(float length, float width, int32_t segments, float arcRadius, float arcAngle) {
    Mesh mesh;
    segments = std::max(segments, 1);
    const bool arc = arcAngle != 0.0f && arcRadius > 0.0f;
    const float roadLength = arc ? arcRadius * std::fabs(arcAngle) * Mathf::Deg2Rad : length;
    const float halfWidth = width * 0.5f;
    const float alongPerUnit = width > 0.0f ? 1.0f / width : 0.0f;
    for (int32_t i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const RoadFrame frame = RoadStripFrame(length, arcRadius, arcAngle, t);
        const float v = roadLength * t * alongPerUnit;
        AddVertex(mesh, frame.position - frame.right * halfWidth, Vector3::Up(), Vector2(0.0f, v));
        AddVertex(mesh, frame.position + frame.right * halfWidth, Vector3::Up(), Vector2(1.0f, v));
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t left = i * 2;
        AddQuad(mesh, left, left + 1, left + 3, left + 2);
    }
    return mesh;
}

}  // namespace rw
