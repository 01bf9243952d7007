#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/Spline.h"
#include "tests/platform/math/MathPrinters.h"

namespace rw::test {

// A spline object with one control point child per entry, at those local positions.
inline Spline* MakeSpline(Scene& scene, const std::vector<Vector3>& localPoints, SceneObject* parent = nullptr,
                          const std::string& name = "Spline") {
    SceneObject* object = scene.CreateObject(name, parent);
    Spline* spline = object->AddComponent<Spline>();
    for (size_t i = 0; i < localPoints.size(); ++i) {
        SceneObject* point = scene.CreateObject("Point" + std::to_string(i), object);
        point->transform().SetLocalPosition(localPoints[i]);
        point->AddComponent<ControlPoint>();
    }
    return spline;
}

// A left-hand quarter turn of the road: from the origin heading +Z round to (r, 0, r) heading +X, the centre at
// (r, 0, 0), with `count` points evenly spread over it.
inline std::vector<Vector3> QuarterCircle(float radius, int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float angle = 0.5f * Mathf::Pi * static_cast<float>(i) / static_cast<float>(count - 1);
        points.emplace_back(radius - radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    return points;
}

// The point of that quarter circle at `degrees` from its start, `radius` away from the centre.
inline Vector3 OnQuarterCircle(float circleRadius, float degrees, float radius) {
    const float angle = degrees * Mathf::Deg2Rad;
    return {circleRadius - radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what = "") {
    EXPECT_LE(Vector3::Distance(actual, expected), tolerance)
        << what << ": " << ::testing::PrintToString(actual) << " vs " << ::testing::PrintToString(expected);
}

}  // namespace rw::test
