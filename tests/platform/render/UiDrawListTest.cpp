/*
 * Sets up small canvases in a test scene, turns them into a draw list and checks the vertices,
 * indices and batches that come out, along with the lists of drawn graphics and model views. The
 * fixture's helpers add images and labels, Build refills the one list from the scene's present
 * state, and the lookup helpers find a graphic's entry or a quad's screen rectangle in it. A
 * change to the scene therefore shows only after another Build. Quads have four vertices and six
 * indices and come in drawing order, which is why the tests can name them by vertex number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/ModelView.h"
#include "tests/platform/math/MathPrinters.h"
#include "tests/platform/render/FakeGlyphs.h"
#include "tests/platform/ui/UiTestScene.h"

namespace rw {

// Internal to this file: the UI tests print rectangles their own way.
static void PrintTo(const UiRect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

namespace {

using Kind = UiDrawList::TextureKind;

// A sprite of a whole texture of `width` x `height` pixels; `usable` false gives it pixels that do not match its
// size, as a picture that failed to load would.
std::shared_ptr<const Sprite> MakeSprite(int32_t width, int32_t height, SpriteBorder border = {},
                                         float pixelsPerUnit = 100.0f, bool usable = true) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    // Four bytes a pixel, all 255, so opaque white. An unusable texture is one pixel short: 60
    // bytes instead of 64 for 4 x 4.
    texture->SetPixels(std::vector<uint8_t>(static_cast<size_t>(width * height * 4) - (usable ? 0u : 4u), 255));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = AssetRef<Texture>(std::shared_ptr<const Texture>(texture));
    sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    sprite->border = border;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// A canvas on the default screen: one canvas unit is one pixel, and the canvas origin is screen pixel (540, 960).
class UiDrawListTest : public test::UiTestScene {
protected:
    // `centre` is measured from the parent's centre. With the defaults, an image directly on a
    // canvas covers (490, 935) to (590, 985) on the screen.
    Image* AddImage(SceneObject* parent, const std::string& name, Vector2 centre = {0, 0}, Vector2 size = {100, 50}) {
        return MakeImage(parent, name, centre, size)->GetComponent<Image>();
    }
    // A size of 20 makes the fake font's characters 10 pixels wide while a canvas unit is one
    // pixel, and the label covers (440, 910) to (640, 1010) when its parent is a canvas.
    Label* AddLabel(SceneObject* parent, const std::string& text) {
        SceneObject* object = parent->CreateChild("Label");
        Label* label = object->AddComponent<Label>();
        label->text = text;
        label->fontSize = 20;
        Place(object, {0, 0}, {200, 100});
        return label;
    }
    // Always passes the fake glyphs; to build without any, call the list directly with nullptr.
    void Build() { list.Build(scene, &glyphs); }
    // The screen rectangle of the quad that starts at `vertex`.
    UiRect QuadAt(uint32_t vertex) const {
        // The corners run counter-clockwise from the lower left, so two vertices further on is the
        // opposite corner. That gives the rectangle only for a quad that is not turned.
        const UiVertex& low = list.vertices()[vertex];
        const UiVertex& high = list.vertices()[vertex + 2];
        return UiRect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    // Names in drawing order, the bottom graphic first. A graphic that is listed without any
    // vertices is included.
    std::vector<std::string> DrawnNames() const {
        std::vector<std::string> names;
        for (const UiDrawList::DrawnGraphic& drawn : list.graphics()) {
            names.push_back(drawn.graphic->gameObject().name);
        }
        return names;
    }
    // The pointer leads into the list's own entries, so look the graphic up again after another
    // Build. Null means that the graphic was not listed.
    const UiDrawList::DrawnGraphic* Drawn(const Graphic* graphic) const {
        for (const UiDrawList::DrawnGraphic& drawn : list.graphics()) {
            if (drawn.graphic == graphic) {
                return &drawn;
            }
        }
        return nullptr;
    }

    test::FakeGlyphs glyphs;
    UiDrawList list;
};

TEST_F(UiDrawListTest, ColoursPackPremultipliedWithRedInTheLowestByte) {
    // 0.5 becomes 127.5 and rounds up to 0x80. From the highest byte down the order is alpha,
    // blue, green, red.
    EXPECT_EQ(UiDrawList::PackColor(Color(1.0f, 0.5f, 0.0f, 1.0f)), 0xFF0080FFu);
    // PackColor does not multiply by alpha itself: red stays 0xFF at an alpha of 0.5. Whoever
    // calls it has to pass a colour that is already premultiplied.
    EXPECT_EQ(UiDrawList::PackColor(Color(2.0f, -1.0f, 0.25f, 0.5f)), 0x804000FFu) << "clamped to 0..1";
}

TEST_F(UiDrawListTest, AnImageIsOneQuadOverItsScreenRectangle) {
    Image* image = AddImage(MakeCanvas("Canvas"), "Panel");
    image->color = Color(1.0f, 0.5f, 0.0f, 0.5f);
    Build();
    ASSERT_EQ(list.vertices().size(), 4u);
    // The image's colour with red, green and blue each multiplied by its alpha of 0.5, as the draw
    // list does before packing.
    const uint32_t colour = UiDrawList::PackColor(Color(0.5f, 0.25f, 0.0f, 0.5f));
    const UiVertex expected[] = {
        {490, 935, 0, 0, colour}, {590, 935, 1, 0, colour}, {590, 985, 1, 1, colour}, {490, 985, 0, 1, colour}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.vertices()[i].x, expected[i].x);
        EXPECT_EQ(list.vertices()[i].y, expected[i].y);
        EXPECT_EQ(list.vertices()[i].u, expected[i].u);
        EXPECT_EQ(list.vertices()[i].v, expected[i].v);
        EXPECT_EQ(list.vertices()[i].color, expected[i].color);
    }
    // Two triangles that share the diagonal from the lower-left to the upper-right corner.
    EXPECT_EQ(list.indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].kind, Kind::White);
    EXPECT_EQ(list.batches()[0].indexCount, 6u);
}

// A pointer tilted about Z is drawn turned round its pivot (here its top edge's middle), counter-clockwise on the
// screen for a positive angle; the images below it are not turned with it.
TEST_F(UiDrawListTest, AnImageTurnedAboutZIsDrawnTurnedRoundItsPivot) {
    Image* pin = AddImage(MakeCanvas("Canvas"), "Pin", {0, 0}, {100, 200});
    // The rectangle is placed by its pivot, so this also moves it: it now hangs from 960 down to
    // 760 instead of reaching from 860 to 1060.
    pin->rectTransform()->pivot = {0.5f, 1.0f};
    pin->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    AddImage(&pin->gameObject(), "Below", {0, -100}, {20, 20});
    Build();
    ASSERT_EQ(list.vertices().size(), 8u);
    // Unturned the quad would run from (490, 760) to (590, 960); a quarter turn about (540, 960) takes its
    // lower-left corner to the right of the pivot and its top edge onto the vertical through it.
    const UiVertex expected[] = {{740, 910, 0, 0, 0}, {740, 1010, 0, 0, 0}, {540, 1010, 0, 0, 0}, {540, 910, 0, 0, 0}};
    // A quarter turn takes an offset (x, y) from the pivot to (-y, x). The lower-left corner, at
    // (-50, -200), goes to (200, -50), which is screen pixel (740, 910). The vertices keep their
    // order, so the first one is still the sprite's lower-left corner.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(list.vertices()[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(list.vertices()[i].y, expected[i].y, 1e-3f);
    }
    // The child's centre is 100 below the parent's unturned centre at 860, so its quad starts at
    // 760 - 10 = 750.
    EXPECT_EQ(QuadAt(4), UiRect(530, 750, 20, 20)) << "a child keeps its upright place";
}

// A model view is a quad of its own batch, listed with its screen rectangle for the renderer to draw the picture
// into; one that does not show, or has nothing to show, is left out.
TEST_F(UiDrawListTest, AModelViewIsAQuadOfItsOwnBatchAndAListedView) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* subject = scene.CreateObject("Subject");
    AddImage(canvas, "Card", {0, 0}, {400, 400});
    SceneObject* viewObject = canvas->CreateChild("View");
    auto* view = viewObject->AddComponent<ModelView>();
    // Without a subject a view is neither drawn nor listed, which is what the object named Empty
    // is for.
    view->subject = &subject->transform();
    Place(viewObject, {0, 50}, {300, 200});
    AddImage(canvas, "Caption", {0, -150}, {200, 50});
    SceneObject* emptyObject = canvas->CreateChild("Empty");
    emptyObject->AddComponent<ModelView>();
    Place(emptyObject, {0, 0}, {100, 100});
    Build();
    // Card and Caption are both plain, yet they stay in separate batches because the view is drawn
    // between them.
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[1].kind, Kind::View);
    EXPECT_EQ(list.batches()[1].view, view);
    EXPECT_EQ(list.batches()[2].kind, Kind::White) << "the caption lies over the picture";
    ASSERT_EQ(list.views().size(), 1u) << "a view without a subject shows nothing";
    EXPECT_EQ(list.views()[0].view, view);
    // The view's centre is 50 above the middle of the screen, at (540, 1010), so its lower-left
    // corner is (390, 910).
    EXPECT_EQ(list.views()[0].rect, UiRect(390, 910, 300, 200));
    EXPECT_EQ(QuadAt(4), UiRect(390, 910, 300, 200));
    EXPECT_EQ(list.vertices()[6].u, 1.0f);
    EXPECT_EQ(list.vertices()[6].v, 1.0f);

    view->color = Color::Clear();
    Build();
    EXPECT_TRUE(list.views().empty()) << "a faded view is not drawn";
}

TEST_F(UiDrawListTest, CanvasesBottomFirstAndEachTreeInHierarchyOrder) {
    // Created before the bottom canvas on purpose: the number passed to MakeCanvas decides the
    // order, not the order of creation.
    SceneObject* top = MakeCanvas("Top", 1);
    SceneObject* bottom = MakeCanvas("Bottom", 0);
    AddImage(top, "OnTop");
    Image* parent = AddImage(bottom, "Parent");
    AddImage(&parent->gameObject(), "Child");
    AddImage(bottom, "Sibling");
    // None of these shows.
    AddImage(bottom, "Inactive")->gameObject().SetActive(false);
    AddImage(bottom, "Disabled")->SetEnabled(false);
    AddImage(bottom, "Clear")->color = Color::Clear();
    // A disabled canvas hides everything below it, even though the image there is enabled itself.
    SceneObject* hiddenCanvas = bottom->CreateChild("HiddenCanvas");
    hiddenCanvas->AddComponent<Canvas>()->SetEnabled(false);
    AddImage(hiddenCanvas, "UnderHiddenCanvas");
    SceneObject* faded = MakePanel(bottom, "Faded");
    // A group's alpha of 0 leaves out the graphics inside it, just as a clear colour of their own
    // does.
    faded->GetComponent<CanvasGroup>()->alpha = 0.0f;
    AddImage(faded, "InFadedPanel");
    Build();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Parent", "Child", "Sibling", "OnTop"}));
    EXPECT_EQ(list.vertices().size(), 16u);
}

TEST_F(UiDrawListTest, GroupsAndButtonLooksFadeAndTintTheirGraphics) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* outer = MakePanel(canvas, "Outer");
    outer->GetComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = MakePanel(outer, "Inner");
    inner->GetComponent<CanvasGroup>()->alpha = 0.5f;
    Image* faded = AddImage(inner, "Faded");
    faded->color = Color(1, 1, 1, 0.8f);

    Button* locked = MakeButton(canvas, "Locked", {300, 0}, {100, 100});
    // Not interactable and not enabled are different cases: the first gives the button its
    // disabled look, while a button component that is switched off leaves its graphic untinted.
    locked->interactable = false;
    Button* switchedOff = MakeButton(canvas, "SwitchedOff", {-300, 0}, {100, 100});
    switchedOff->SetEnabled(false);
    Button* pressed = MakeButton(canvas, "Pressed", {0, 300}, {100, 100});
    // Has to come before Build, which takes the button's look as it is at that moment.
    input().PointerDown(ScreenPoint({0, 300}));
    Build();

    struct Expected {
        const Graphic* graphic;
        Color premultiplied;
    };
    // The alphas of nested groups multiply with the image's own: 0.8 x 0.5 x 0.5 = 0.2, and white
    // premultiplied by that is 0.2 in each channel. The locked button's 0.39 is a grey of 0.78
    // times its alpha of 0.5, while the pressed one has the same grey at full alpha.
    const Expected cases[] = {
        {faded, Color(0.2f, 0.2f, 0.2f, 0.2f)},
        {locked->targetGraphic.Get(), Color(0.39f, 0.39f, 0.39f, 0.5f)},
        {switchedOff->targetGraphic.Get(), Color::White()},
        {pressed->targetGraphic.Get(), Color(0.78f, 0.78f, 0.78f, 1.0f)},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.graphic->gameObject().name);
        const UiDrawList::DrawnGraphic* drawn = Drawn(c.graphic);
        ASSERT_NE(drawn, nullptr);
        EXPECT_NEAR(drawn->alpha, c.premultiplied.a, 1e-5f);
        EXPECT_EQ(list.vertices()[drawn->firstVertex].color, UiDrawList::PackColor(c.premultiplied));
    }
}

TEST_F(UiDrawListTest, QuadsOfOneTextureShareABatch) {
    const std::shared_ptr<const Sprite> first = MakeSprite(4, 4);
    // The same size and pixels as the first but another texture object, which is enough to need a
    // batch of its own.
    const std::shared_ptr<const Sprite> second = MakeSprite(4, 4);
    SceneObject* canvas = MakeCanvas("Canvas");
    AddImage(canvas, "Plain");
    AddImage(canvas, "First")->sprite = AssetRef<Sprite>(first);
    AddImage(canvas, "FirstAgain")->sprite = AssetRef<Sprite>(first);
    AddImage(canvas, "Second")->sprite = AssetRef<Sprite>(second);
    // A sprite whose picture is missing shows as plain colour, and so joins the plain quad after it.
    AddImage(canvas, "Broken")->sprite = AssetRef<Sprite>(MakeSprite(4, 4, {}, 100.0f, false));
    AddImage(canvas, "PlainAgain");
    Build();

    struct Expected {
        Kind kind;
        const Texture* texture;
        uint32_t firstIndex;
        uint32_t indexCount;
    };
    // Only neighbours in drawing order are joined. The two quads of the first sprite take indices
    // 6 to 17, and the plain quads at the end cannot join the plain one at the start because
    // sprites lie between them.
    const Expected expected[] = {
        {Kind::White, nullptr, 0, 6},
        {Kind::Sprite, first->texture.Get(), 6, 12},
        {Kind::Sprite, second->texture.Get(), 18, 6},
        {Kind::White, nullptr, 24, 12},
    };
    ASSERT_EQ(list.batches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.batches()[i].kind, expected[i].kind);
        EXPECT_EQ(list.batches()[i].texture, expected[i].texture);
        EXPECT_EQ(list.batches()[i].firstIndex, expected[i].firstIndex);
        EXPECT_EQ(list.batches()[i].indexCount, expected[i].indexCount);
    }
}

struct ShapeCase {
    const char* what;
    Image::Type type;
    Image::FillMethod method;
    float fill;
    bool preserveAspect;
    Vector2 spriteSize;
    // The texture coordinate at the quad's upper-right corner; it falls below 1 where a fill cuts
    // the picture.
    Vector2 uvMax;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.what;
}

class UiDrawListShapeTest : public UiDrawListTest, public ::testing::WithParamInterface<ShapeCase> {};

// A 400 x 100 image: what is drawn is what the image says it covers (the rectangle touches are tested against),
// and the texture is cut with it rather than squeezed.
TEST_P(UiDrawListShapeTest, TheQuadCoversTheImagesDrawnRectangle) {
    const ShapeCase& c = GetParam();
    Image* image = AddImage(MakeCanvas("Canvas"), "Bar", {0, 0}, {400, 100});
    image->sprite =
        AssetRef<Sprite>(MakeSprite(static_cast<int32_t>(c.spriteSize.x), static_cast<int32_t>(c.spriteSize.y)));
    image->type = c.type;
    image->fillMethod = c.method;
    image->SetFillAmount(c.fill);
    image->preserveAspect = c.preserveAspect;
    Build();
    ASSERT_EQ(list.vertices().size(), 4u);
    // The expected rectangle comes from the image itself, so this fails if drawing and touch
    // testing ever disagree about what is covered.
    EXPECT_TRUE(UiRect::Approximately(QuadAt(0), image->DrawnScreenRect()))
        << ::testing::PrintToString(QuadAt(0)) << " against " << ::testing::PrintToString(image->DrawnScreenRect());
    EXPECT_EQ(Vector2(list.vertices()[2].u, list.vertices()[2].v), c.uvMax);
}

// Keeping the shape shrinks the quad but not the texture coordinates: in 400 x 100 an 8 x 4 sprite
// is drawn 200 x 100 and a 16 x 2 one 400 x 50, both with the whole picture. Filling cuts both, so
// the last case is 100 wide and stops at u = 0.5.
const ShapeCase ShapeCases[] = {
    {"stretched", Image::Type::Simple, Image::FillMethod::Horizontal, 1.0f, false, {8, 4}, {1, 1}},
    {"a quarter from the left", Image::Type::Filled, Image::FillMethod::Horizontal, 0.25f, false, {8, 4}, {0.25f, 1}},
    {"half from the bottom", Image::Type::Filled, Image::FillMethod::Vertical, 0.5f, false, {8, 4}, {1, 0.5f}},
    {"a narrower sprite kept in shape", Image::Type::Simple, Image::FillMethod::Horizontal, 1.0f, true, {8, 4}, {1, 1}},
    {"a wider sprite kept in shape", Image::Type::Simple, Image::FillMethod::Horizontal, 1.0f, true, {16, 2}, {1, 1}},
    {"kept in shape and half filled",
     Image::Type::Filled,
     Image::FillMethod::Horizontal,
     0.5f,
     true,
     {8, 4},
     {0.5f, 1}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, UiDrawListShapeTest, ::testing::ValuesIn(ShapeCases), test::CaseName<ShapeCase>);

TEST_F(UiDrawListTest, AnEmptyBarDrawsNothingButIsStillListed) {
    Image* bar = AddImage(MakeCanvas("Canvas"), "Bar");
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.0f);
    Build();
    EXPECT_TRUE(list.vertices().empty());
    // Unlike a graphic with an alpha of 0, which gets no entry, an empty bar keeps one with a
    // vertex count of 0.
    ASSERT_NE(Drawn(bar), nullptr);
    EXPECT_EQ(Drawn(bar)->vertexCount, 0u);
}

// A 32-pixel sprite with 8-pixel corners: designed for 100 pixels a unit, a sprite of 200 shows them at half size.
TEST_F(UiDrawListTest, ASlicedSpriteKeepsItsCornersAtTheirDesignedSize) {
    SceneObject* canvas = MakeCanvas("Canvas");
    AddImage(canvas, "Designed", {0, 0}, {200, 100})->sprite =
        AssetRef<Sprite>(MakeSprite(32, 32, {8, 8, 8, 8}, 100.0f));
    AddImage(canvas, "Sharper", {0, 300}, {200, 100})->sprite =
        AssetRef<Sprite>(MakeSprite(32, 32, {8, 8, 8, 8}, 200.0f));
    Build();
    // Two images of nine quads with four vertices each.
    ASSERT_EQ(list.vertices().size(), 72u);
    struct Expected {
        uint32_t firstVertex;
        UiRect lowerLeft;
        UiRect upperRight;
    };
    // Corners are scaled by 100 over the sprite's pixels per unit, so 8 pixels become 4 at 200.
    // The second image reaches from (440, 1210) to (640, 1310), which puts its upper-right corner
    // piece at (636, 1306).
    const Expected expected[] = {
        {0, UiRect(440, 910, 8, 8), UiRect(632, 1002, 8, 8)},
        {36, UiRect(440, 1210, 4, 4), UiRect(636, 1306, 4, 4)},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.firstVertex);
        EXPECT_EQ(QuadAt(e.firstVertex), e.lowerLeft);
        // The lower-left corner is the first of the nine quads and the upper-right one the last, 8
        // x 4 = 32 vertices further on.
        EXPECT_EQ(QuadAt(e.firstVertex + 32), e.upperRight);
        // The corner shows all of its pixels however small it is drawn.
        EXPECT_EQ(Vector2(list.vertices()[e.firstVertex + 2].u, list.vertices()[e.firstVertex + 2].v),
                  Vector2(0.25f, 0.25f));
    }
}

// "AB" in the fake font, centred in a 200 x 100 label whose lower-left corner is screen pixel (440, 910).
TEST_F(UiDrawListTest, ALabelDrawsItsGlyphsFromTheLabelsCorner) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Label* label = AddLabel(canvas, "AB");
    label->color = Color(1, 1, 1, 0.5f);
    Build();
    ASSERT_EQ(list.vertices().size(), 8u);
    // Across, (200 - 20) / 2 = 90, plus 1 to where the ink starts. Upward, the centred line has
    // its top at 62.5, so the baseline of 47.5 rounds to 48 and the ink starts 5 below it, at 43.
    EXPECT_EQ(QuadAt(0), UiRect(440 + 91, 910 + 43, 8, 20));
    EXPECT_EQ(QuadAt(4), UiRect(440 + 101, 910 + 43, 8, 20));
    EXPECT_EQ(list.vertices()[0].u, static_cast<float>('A'));
    EXPECT_EQ(list.vertices()[0].color, UiDrawList::PackColor(Color(0.5f, 0.5f, 0.5f, 0.5f)));
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].kind, Kind::Glyphs);

    // Without glyphs labels are left out; images still draw.
    AddImage(canvas, "Panel");
    // The label is still in the scene, but it gets no entry in the list when there are no glyphs
    // to draw it with.
    list.Build(scene, nullptr);
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Panel"});
}

TEST_F(UiDrawListTest, ALabelIsLaidOutAgainOnlyWhenSomethingItDependsOnChanges) {
    Label* label = AddLabel(MakeCanvas("Canvas"), "AB");
    Build();
    // A copy, because each later Build refills the list's own vertices.
    const std::vector<UiVertex> first = list.vertices();
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool laidOut;
    };
    // The changes add up: every row starts from the state the one before it left, so "the text set
    // to what it was" works only right after the row that sets "ABC". Keep the order when adding
    // rows.
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"the text", [&] { label->text = "ABC"; }, true},
        {"the text set to what it was", [&] { label->text = "ABC"; }, false},
        {"the font size", [&] { label->fontSize = 30; }, true},
        {"the alignment", [&] { label->alignment = Label::Alignment::TopLeft; }, true},
        {"the colour", [&] { label->color = Color::Red(); }, true},
        {"the atlas", [&] { ++glyphs.atlasGeneration; }, true},
        {"the screen", [&] { Screen::SetSize(540, 960); }, true},
        {"the label's size",
         [&] {
             label->rectTransform()->sizeDelta = {300, 100};
         },
         true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The fake counts how often it is asked for a face. A rise during Build shows that the
        // label was laid out again; an unchanged count shows that the earlier layout was used.
        const int64_t before = glyphs.faceRequests;
        change.apply();
        Build();
        EXPECT_EQ(glyphs.faceRequests > before, change.laidOut);
    }
    // Back as it began, it draws as it did.
    label->text = "AB";
    label->fontSize = 20;
    label->alignment = Label::Alignment::Center;
    label->color = Color::White();
    label->rectTransform()->sizeDelta = {200, 100};
    // The screen size is static state outside the scene, so it has to be put back as well before
    // the positions can match.
    Screen::Reset();
    Build();
    ASSERT_EQ(list.vertices().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(list.vertices()[i].x, first[i].x);
        EXPECT_EQ(list.vertices()[i].y, first[i].y);
    }
}

}  // namespace
}  // namespace rw
