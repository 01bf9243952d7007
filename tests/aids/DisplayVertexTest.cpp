/*
 * Tests of a picker that marks the vertices of a model's meshes with spheres and snaps a cross
 * image over the sphere under the pointer. The fixture builds the camera, the model, the canvas
 * and the sphere prefab; a test makes its changes to the model, adds the picker and runs one step,
 * in which the marking happens. After that, pointer moves go in through Input, and each step's
 * outcome is read from the spheres, from `pos` and from the cross's rectangle on the screen. World
 * points become pixels through the same camera, so the expected places follow the screen size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "aids/DisplayVertex.h"
#include "platform/assets/Mesh.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/aids/AidsFixture.h"

namespace rw::test {
namespace {

// Fills in vertices and no faces, since the vertices are all that the spheres are compared with.
AssetRef<Mesh> MeshOf(std::vector<Vector3> vertices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices);
    return AssetRef<Mesh>(std::shared_ptr<const Mesh>(mesh));
}

// A model of two meshes, a triangle of 3 vertices and a square of 4 (turned and scaled), seen face on through an
// orthographic camera of size 10, with a canvas holding the cross and a button along the bottom of the screen.
class DisplayVertexTest : public AidsFixture {
protected:
    void SetUp() override {
        AidsFixture::SetUp();
        SceneObject* eye = Object("Main Camera", Vector3(0.0f, 0.0f, -10.0f));
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        // The view is 20 units high, twice this size, so on a screen 1920 pixels high one unit is
        // 96 pixels.
        camera->orthographicSize = 10.0f;

        model = Object("Model", Vector3::Zero());
        triangle = Part("Triangle", Vector3(0.0f, 2.0f, 0.0f),
                        {Vector3(-4.0f, 0.0f, 0.0f), Vector3(0.0f, 4.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f)});
        square = Part("Square", Vector3(0.0f, -4.0f, 0.0f),
                      {Vector3(-1.0f, -1.0f, 0.0f), Vector3(1.0f, -1.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f),
                       Vector3(-1.0f, 1.0f, 0.0f)});
        // The turn and the scale set a vertex's place in the world apart from its local one: the
        // corner (1, 1) ends up 2.83 units from the square's middle instead of 1.41. Spheres
        // placed without the part's transform would fail the test.
        square->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 45.0f));
        square->transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));

        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        cross = canvas->CreateChild("Cross");
        // The cross lies under the pointer whenever it shows: it must not count as UI the pointer is over.
        cross->AddComponent<Image>()->raycastTarget = false;
        SceneObject* button = canvas->CreateChild("Button");
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        RectTransform* buttonRect = button->GetComponent<RectTransform>();
        // The button's middle is 860 pixels below the screen's, at y = 100. Being 200 high and
        // 1080 wide, it covers the bottom 200 pixels from edge to edge.
        buttonRect->anchoredPosition = Vector2(0.0f, -860.0f);
        buttonRect->sizeDelta = Vector2(1080.0f, 200.0f);

        auto template_ = SceneObject::CreateDetached("VertexSphere");
        template_->AddComponent<SphereCollider>();
        // The prefab takes over the detached object, so `template_` holds nothing after this.
        sphere = AssetRef<Prefab>(std::shared_ptr<const Prefab>(std::make_shared<Prefab>(std::move(template_))));
    }

    // Parts become children of the model in the order they are made, and the picker marks them in
    // that order.
    SceneObject* Part(const std::string& name, const Vector3& position, std::vector<Vector3> vertices) {
        SceneObject* part = Object(name, position, model);
        part->AddComponent<MeshRenderer>()->mesh = MeshOf(std::move(vertices));
        return part;
    }

    // Call it once the model is as the test wants it, and before the step that does the marking.
    // `parentVertexSphere` is left unset, so the picker makes its own holder unless the test gives
    // it one.
    DisplayVertex& Picker() {
        auto* picker = Object("Picker", Vector3::Zero())->AddComponent<DisplayVertex>();
        picker->parentModel = model;
        picker->crossImageObject = cross;
        picker->vertexSphere = sphere;
        return *picker;
    }

    // The holder is tested before its children are counted, so a picker without one gives an empty
    // list.
    std::vector<SceneObject*> Spheres(const DisplayVertex& picker) const {
        std::vector<SceneObject*> spheres;
        for (size_t i = 0; picker.parentVertexSphere && i < picker.parentVertexSphere->ChildCount(); ++i) {
            spheres.push_back(picker.parentVertexSphere->Child(i));
        }
        return spheres;
    }

    Vector2 ScreenPointOf(const Vector3& world) const {
        const Vector3 point = camera->WorldToScreenPoint(world, Screen::Size());
        return Vector2(point.x, point.y);
    }

    Camera* camera = nullptr;
    SceneObject* model = nullptr;
    SceneObject* triangle = nullptr;
    SceneObject* square = nullptr;
    SceneObject* cross = nullptr;
    AssetRef<Prefab> sphere;
};

TEST_F(DisplayVertexTest, MarksEveryVertexOfEveryMeshWithANamedSphere) {
    DisplayVertex& picker = Picker();
    Steps(1);
    ASSERT_TRUE(picker.parentVertexSphere) << "made when none was set";
    const std::vector<SceneObject*> spheres = Spheres(picker);
    ASSERT_EQ(spheres.size(), 7u);
    // The numbers start again at 0 for each mesh, so names repeat: three for the triangle, then
    // four for the square.
    const char* names[] = {"VertexSphere_0", "VertexSphere_1", "VertexSphere_2", "VertexSphere_0",
                           "VertexSphere_1", "VertexSphere_2", "VertexSphere_3"};
    std::vector<Vector3> corners;
    // Gathers the corners by part and then by vertex, the order in which the spheres are made, so
    // that entry i belongs to sphere i.
    for (const SceneObject* part : {triangle, square}) {
        for (const Vector3& vertex : part->GetComponent<MeshRenderer>()->mesh->vertices) {
            corners.push_back(part->transform().TransformPoint(vertex));
        }
    }
    for (size_t i = 0; i < spheres.size(); ++i) {
        EXPECT_EQ(spheres[i]->name, names[i]);
        EXPECT_EQ(spheres[i]->tag, "VertexSphere");
        ExpectNear(spheres[i]->transform().position(), corners[i], 1e-4f, spheres[i]->name);
        // The square is turned by 45 degrees, but its spheres must not take that turn over.
        EXPECT_TRUE(Quaternion::Approximately(spheres[i]->transform().rotation(), Quaternion::Identity()));
        // The radius follows the camera: its size of 10 over 25 is 0.4 units. At 96 pixels a unit
        // that is 38.4 pixels, half of the cross's 1920 / 25 = 76.8, so the two match on the
        // screen.
        EXPECT_FLOAT_EQ(spheres[i]->GetComponent<SphereCollider>()->radius(), 10.0f / 25.0f);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DisplayVertexTest, MarkingStopsAtTheFirstChildWithoutAMesh) {
    model->CreateChild("Label");
    // The label was added last; moving the square behind it gives the order triangle, label,
    // square, so the square is what goes unmarked.
    square->transform().SetAsLastSibling();
    DisplayVertex& picker = Picker();
    SceneObject* holder = scene.CreateObject("Holder");
    // A holder that is already set has to be kept; the picker makes one only when there is none.
    picker.parentVertexSphere = holder;
    Steps(1);
    EXPECT_EQ(Spheres(picker).size(), 3u) << "the triangle's only";
    EXPECT_EQ(picker.parentVertexSphere.Get(), holder);
    EXPECT_EQ(log.Texts(Log::Level::Error),
              std::vector<std::string>{"DisplayVertex on 'Picker': 'Model/Label' carries no mesh; its vertices and "
                                       "those of the children after it are not marked."});
}

// Where the pointer rests, frame after frame.
enum class Rest { TriangleTop, SquareCorner, Nothing, Button };

struct PickCase {
    const char* name;
    std::vector<Rest> rests;
    bool isSnapOn;
    // The cross after the last rest: shown over that sphere, hidden, or as the first frame left it.
    enum class Cross { Over, Hidden, Untouched } cross;
    // The sphere the cross is over and `pos` holds; Nothing for pos still zero.
    Rest picked;
};

void PrintTo(const PickCase& value, std::ostream* out) {
    *out << value.name;
}

// Empty space and UI are told apart. Moving off into empty space hides the cross, though `pos`
// keeps the last vertex; over a button the picker leaves everything as it was, so a cross already
// shown stays. With no sphere picked, or with snapping off, the cross stays as the first frame
// left it and `pos` stays zero.
const PickCase Picks[] = {
    {"overASphere", {Rest::TriangleTop}, true, PickCase::Cross::Over, Rest::TriangleTop},
    {"fromSphereToSphere", {Rest::TriangleTop, Rest::SquareCorner}, true, PickCase::Cross::Over, Rest::SquareCorner},
    {"offIntoEmptySpace", {Rest::TriangleTop, Rest::Nothing}, true, PickCase::Cross::Hidden, Rest::TriangleTop},
    {"ontoAButton", {Rest::SquareCorner, Rest::Button}, true, PickCase::Cross::Over, Rest::SquareCorner},
    {"onlyAButton", {Rest::Button}, true, PickCase::Cross::Untouched, Rest::Nothing},
    {"snapOff", {Rest::TriangleTop}, false, PickCase::Cross::Untouched, Rest::Nothing},
};

class DisplayVertexPickTest : public DisplayVertexTest, public ::testing::WithParamInterface<PickCase> {
protected:
    Vector3 WorldOf(Rest rest) const {
        switch (rest) {
            case Rest::TriangleTop:
                // The triangle stands at y = 2 and its top vertex is 4 above that.
                return Vector3(0.0f, 6.0f, 0.0f);
            case Rest::SquareCorner:
                return square->transform().TransformPoint(Vector3(1.0f, 1.0f, 0.0f));
            case Rest::Nothing:
                // The nearest vertex, a corner of the square, is about 2 units away, well outside
                // its sphere of 0.4.
                return Vector3(-3.0f, -2.0f, 0.0f);
            case Rest::Button:
                return Vector3::Zero();
        }
        return Vector3::Zero();
    }
    Vector2 PointerAt(Rest rest) const {
        // The button is given straight in pixels, as the middle of the strip it covers, because it
        // has no place in the world.
        return rest == Rest::Button ? Vector2(540.0f, 100.0f) : ScreenPointOf(WorldOf(rest));
    }
};

TEST_P(DisplayVertexPickTest, TheCrossShowsOverTheSphereUnderThePointer) {
    DisplayVertex& picker = Picker();
    picker.isSnapOn = GetParam().isSnapOn;
    Steps(1);
    // Taken after the first step, since the picker may change the cross in it; the untouched cases
    // compare with this state.
    const UiRect before = cross->GetComponent<RectTransform>()->ScreenRect();
    const bool shownBefore = cross->activeSelf();
    for (Rest rest : GetParam().rests) {
        // Each rest gets a step of its own, so the picker sees every place in turn and not just
        // the last.
        scene.System<Input>().PointerMove(PointerAt(rest));
        Steps(1);
    }
    const Vector3 picked = GetParam().picked == Rest::Nothing ? Vector3::Zero() : WorldOf(GetParam().picked);
    ExpectNear(picker.pos, picked, 1e-4f, "pos");
    const UiRect rect = cross->GetComponent<RectTransform>()->ScreenRect();
    switch (GetParam().cross) {
        case PickCase::Cross::Over:
            EXPECT_TRUE(cross->activeSelf());
            EXPECT_NEAR(rect.Center().x, ScreenPointOf(picked).x, 0.5f);
            EXPECT_NEAR(rect.Center().y, ScreenPointOf(picked).y, 0.5f);
            // The fraction is dropped, not rounded: 76.8 gives 76.
            EXPECT_FLOAT_EQ(rect.width, 76.0f) << "1920 / 25 in whole pixels";
            EXPECT_FLOAT_EQ(rect.height, 76.0f);
            break;
        case PickCase::Cross::Hidden:
            EXPECT_FALSE(cross->activeSelf());
            break;
        case PickCase::Cross::Untouched:
            EXPECT_EQ(cross->activeSelf(), shownBefore);
            EXPECT_EQ(rect.Center(), before.Center());
            EXPECT_EQ(rect.width, before.width);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayVertexPickTest, ::testing::ValuesIn(Picks),
                         [](const auto& info) { return std::string(info.param.name); });

// On a smaller screen the canvas shrinks; the cross still covers the sphere and is the screen's height over 25.
TEST_F(DisplayVertexTest, TheCrossKeepsItsSizeInPixelsOnAnyScreen) {
    // Half the size halves the scale to 48 pixels a unit, so the triangle's top shows at (270,
    // 768): 480 for the middle plus 6 times 48.
    Screen::SetSize(540, 960);
    Picker();
    Steps(1);
    const Vector3 top(0.0f, 6.0f, 0.0f);
    scene.System<Input>().PointerMove(ScreenPointOf(top));
    Steps(1);
    const UiRect rect = cross->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(rect.Center().x, ScreenPointOf(top).x, 0.5f);
    EXPECT_NEAR(rect.Center().y, ScreenPointOf(top).y, 0.5f);
    // 960 / 25 is 38.4, cut to whole pixels.
    EXPECT_FLOAT_EQ(rect.width, 38.0f);
}

}  // namespace
}  // namespace rw::test
