// What the 3D renderer puts on screen, read back from an offscreen GL context. Positions to
// sample are found with the camera's own projection, so the tests follow the scene, not pixels
// picked by hand.

#include "RenderTestSupport.h"

#include "engine/render/Palette.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/UiPainter.h"

#include <cctype>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace engine;
using rendertest::ColorNear;

namespace {

class GlScene : public rendertest::GlTest {
protected:
    /// A scene with no light at all: only emission shows.
    static void Darkness() {
        auto* settings = GameObject::Create("Lighting")->AddComponent<RenderSettings>();
        settings->ambientIntensity = 0.0f;
        settings->fog = false;
    }
};

TEST_F(GlScene, SunLitFacesAreBrighterThanFacesTurnedAway) {
    AddSun({1.0f, -1.0f, 0.3f});
    auto* camera = AddCamera({-4.0f, 3.0f, 5.0f}, {0.0f, 0.0f, 0.0f});
    AddShape(PrimitiveType::Cube, {0, 0, 0}, glm::vec3(1.0f), Color::white);

    const Bitmap image = Frame();
    const float towardSun = Brightness(PixelAt(image, *camera, {-0.5f, 0.0f, 0.0f}));   // -X face
    const float awayFromSun = Brightness(PixelAt(image, *camera, {0.0f, 0.0f, 0.5f}));  // +Z face
    const float top = Brightness(PixelAt(image, *camera, {0.0f, 0.5f, 0.0f}));
    EXPECT_GT(towardSun, awayFromSun + 0.2f);
    EXPECT_GT(top, awayFromSun + 0.2f);
    // The face turned away still gets ambient light, not black.
    EXPECT_GT(awayFromSun, 0.15f);
}

TEST_F(GlScene, SkyRunsFromTheTopColourThroughTheHorizonToTheGround) {
    auto* camera = AddCamera({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 10.0f});
    camera->fieldOfView = 90.0f;
    const Bitmap image = Frame();
    const auto distance = [](const glm::vec4& a, const glm::vec4& b) { return glm::length(glm::vec3(a - b)); };

    const glm::vec4 top = image.Pixel(kWidth / 2, 0);
    const glm::vec4 horizon = image.Pixel(kWidth / 2, kHeight / 2);
    const glm::vec4 bottom = image.Pixel(kWidth / 2, kHeight - 1);
    EXPECT_LT(distance(top, Palette::skyTop), distance(top, Palette::skyHorizon));
    EXPECT_TRUE(ColorNear(horizon, Palette::skyHorizon, 0.06f));
    EXPECT_LT(distance(bottom, Palette::skyGround), distance(bottom, Palette::skyHorizon));
    EXPECT_LT(top.r, horizon.r);  // the zenith is the deeper blue
}

TEST_F(GlScene, EmissionShowsWithoutAnyLight) {
    Darkness();
    auto* camera = AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    AddShape(PrimitiveType::Cube, {-1.2f, 0, 0}, glm::vec3(1.0f), Color::black, {1.0f, 0.3f, 0.0f, 1.0f});
    AddShape(PrimitiveType::Cube, {1.2f, 0, 0}, glm::vec3(1.0f), Color::white);

    const Bitmap image = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(image, *camera, {-1.2f, 0.0f, -0.5f}), {1.0f, 0.3f, 0.0f, 1.0f}, 0.02f));
    EXPECT_TRUE(ColorNear(PixelAt(image, *camera, {1.2f, 0.0f, -0.5f}), Color::black, 0.02f));
}

TEST_F(GlScene, FarThingsFadeIntoTheFogColour) {
    auto* settings = GameObject::Create("Lighting")->AddComponent<RenderSettings>();
    settings->ambientIntensity = 0.0f;
    settings->fogColor = {1, 0, 1, 1};
    settings->fogStartDistance = 10.0f;
    settings->fogEndDistance = 20.0f;
    auto* camera = AddCamera({0, 0, 0}, {0, 0, 1});
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    AddShape(PrimitiveType::Cube, {-1.5f, 0, 5}, glm::vec3(1), Color::black, Color::white);
    AddShape(PrimitiveType::Cube, {0, 0, 15.5f}, glm::vec3(1), Color::black, Color::white);  // half way
    AddShape(PrimitiveType::Cube, {6, 0, 30.5f}, glm::vec3(4), Color::black, Color::white);

    Bitmap image = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(image, *camera, {-1.5f, 0, 4.5f}), Color::white, 0.02f));
    EXPECT_TRUE(ColorNear(PixelAt(image, *camera, {0, 0, 15}), {1, 0.5f, 1, 1}, 0.03f));
    EXPECT_TRUE(ColorNear(PixelAt(image, *camera, {6, 0, 28.5f}), {1, 0, 1, 1}, 0.02f));
    settings->fog = false;
    image = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(image, *camera, {6, 0, 28.5f}), Color::white, 0.02f));
}

TEST_F(GlScene, PaintingAMaterialInstanceChangesOnlyThatObject) {
    Darkness();
    auto* camera = AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    auto shared = Material::Create("Body", Color::black, {0.0f, 0.0f, 1.0f, 1.0f});
    auto* left = Primitive::Create(PrimitiveType::Cube, "Left", nullptr, shared);
    left->transform().SetPosition({-1.2f, 0, 0});
    auto* right = Primitive::Create(PrimitiveType::Cube, "Right", nullptr, shared);
    right->transform().SetPosition({1.2f, 0, 0});

    left->GetComponent<MeshRenderer>()->material()->SetColor(Material::kEmissionColor, {0.0f, 1.0f, 0.0f, 1.0f});
    const Bitmap image = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(image, *camera, {-1.2f, 0.0f, -0.5f}), {0.0f, 1.0f, 0.0f, 1.0f}, 0.02f));
    EXPECT_TRUE(ColorNear(PixelAt(image, *camera, {1.2f, 0.0f, -0.5f}), {0.0f, 0.0f, 1.0f, 1.0f}, 0.02f));
}

TEST_F(GlScene, AMirroredObjectShowsItsOuterFaces) {
    // Scale −1 on one axis turns the triangles' winding around, as on the right-hand rims.
    AddSun({1.0f, -1.0f, 0.3f});
    auto* camera = AddCamera({-4.0f, 3.0f, 5.0f}, {0.0f, 0.0f, 0.0f});
    AddShape(PrimitiveType::Cube, {0, 0, 0}, glm::vec3(-1.0f, 1.0f, 1.0f), Color::white);

    const Bitmap image = Frame();
    const float towardSun = Brightness(PixelAt(image, *camera, {-0.5f, 0.0f, 0.0f}));
    const float awayFromSun = Brightness(PixelAt(image, *camera, {0.0f, 0.0f, 0.5f}));
    EXPECT_GT(towardSun, awayFromSun + 0.2f);
}

class GlShadows : public GlScene, public ::testing::WithParamInterface<int> {};

TEST_P(GlShadows, ABoxDarkensTheGroundUnderItOnlyWhileItsSunCastsShadows) {
    QualitySettings::SetQualityLevel(GetParam());
    auto* sun = AddSun({0.2f, -1.0f, 0.1f});
    auto* camera = AddCamera({0.0f, 6.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    AddShape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(1.0f), Palette::concrete);
    AddShape(PrimitiveType::Cube, {0.0f, 1.5f, 0.0f}, glm::vec3(1.0f), Palette::obstacleOrange);

    const glm::vec3 under(0.3f, 0.0f, 0.15f);  // the box centre moved down the sun's ray to the ground
    const glm::vec3 open(3.0f, 0.0f, 2.0f);
    Bitmap image = Frame();
    const float shaded = Brightness(PixelAt(image, *camera, under));
    const float lit = Brightness(PixelAt(image, *camera, open));
    EXPECT_LT(shaded, lit - 0.15f) << "quality level " << GetParam();

    sun->shadows = Light::Shadows::None;
    image = Frame();
    EXPECT_NEAR(Brightness(PixelAt(image, *camera, under)), lit, 0.03f) << "quality level " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EveryQualityLevel, GlShadows, ::testing::Values(0, 1, 2));

// Casters the shadow pass draws differently from before: a mirrored one (its winding turned
// around, so its culled faces must be the other ones), an open one (a plane, both faces), and one
// outside the camera's view whose shadow still falls into it.
struct CasterCase {
    const char* what;
    PrimitiveType shape;
    glm::vec3 position, scale;
    glm::vec3 sunDirection;
    glm::vec3 shadowOnGround;  ///< where the caster's shadow lands
};

class GlShadowCasters : public GlScene, public ::testing::WithParamInterface<CasterCase> {};

TEST_P(GlShadowCasters, CastAShadowOnTheGroundInView) {
    const CasterCase& c = GetParam();
    QualitySettings::SetQualityLevel(1);
    AddSun(c.sunDirection);
    auto* camera = AddCamera({0.0f, 6.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    AddShape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(3.0f), Palette::concrete);
    AddShape(c.shape, c.position, c.scale, Palette::obstacleOrange);

    const Bitmap image = Frame();
    const float shaded = Brightness(PixelAt(image, *camera, c.shadowOnGround));
    const float lit = Brightness(PixelAt(image, *camera, {-3.0f, 0.0f, 2.0f}));
    EXPECT_LT(shaded, lit - 0.15f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GlShadowCasters,
    ::testing::Values(
        CasterCase{"mirrored box", PrimitiveType::Cube, {0.0f, 1.5f, 0.0f}, {-1.0f, 1.0f, 1.0f}, {0.2f, -1.0f, 0.1f},
                   {0.3f, 0.0f, 0.15f}},
        // Flipped to face the ground, the sun sees only the plane's back face: it must cast anyway.
        CasterCase{"plane facing down", PrimitiveType::Plane, {0.0f, 1.5f, 0.0f}, {0.1f, -1.0f, 0.1f},
                   {0.2f, -1.0f, 0.1f}, {0.3f, 0.0f, 0.15f}},
        // Behind the camera (which stands at z = -6 looking to +z) and above it; a low sun from
        // behind throws its shadow forward onto the ground in view.
        CasterCase{"box behind the camera", PrimitiveType::Cube, {0.0f, 8.0f, -12.0f}, {3.0f, 3.0f, 3.0f},
                   {0.0f, -0.7f, 1.0f}, {0.0f, 0.0f, -0.57f}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// What stands still is drawn into a cached shadow map, what moves is patched into it where it is.
// The picture must be the one drawing everything afresh would give: a moving box leaves no shadow
// behind, a settled box keeps its shadow, and a settled box that moves or goes takes its shadow
// with it.
TEST_F(GlScene, CachedShadowsFollowWhatMovesAndForgetWhatLeft) {
    QualitySettings::SetQualityLevel(1);
    AddSun({0.2f, -1.0f, 0.1f});
    auto* camera = AddCamera({0.0f, 12.0f, -9.0f}, {0.0f, 0.0f, 0.0f});
    AddShape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(3.0f), Palette::concrete);
    GameObject* still = AddShape(PrimitiveType::Cube, {-3.0f, 1.5f, 0.0f}, glm::vec3(1.0f), Palette::obstacleOrange);
    GameObject* mover = AddShape(PrimitiveType::Cube, {2.5f, 1.5f, -3.0f}, glm::vec3(1.0f), Palette::obstacleOrange);
    // Down the sun's ray from a box's centre to the ground.
    const auto shadowOf = [](const glm::vec3& p) { return p + glm::vec3(0.2f, -1.0f, 0.1f) * p.y; };

    // Brightness of the ground where a box's shadow falls, and of the same pixel in the first
    // frame, when no box stood over that spot.
    // Long enough for the others to settle and the mover to go on for 3 m after that.
    const int frames = static_cast<int>(SceneDrawList::kSettledGathers) + 50;
    const glm::vec3 start = mover->transform().position();
    const Bitmap first = Frame();
    Bitmap image;
    const auto shade = [&](const Bitmap& from, const glm::vec3& p) { return Brightness(PixelAt(from, *camera, shadowOf(p))); };
    const auto darker = [&](const glm::vec3& p) { return shade(first, p) - shade(image, p); };
    for (int i = 1; i < frames; ++i) {
        mover->transform().SetPosition(start + glm::vec3(0.0f, 0.0f, 0.06f * static_cast<float>(i)));
        image = Frame();
    }
    EXPECT_EQ(render->lastFrameStats().shadowRedraws, 0) << "nothing settled changed in the last frame";
    const glm::vec3 stillAt = still->transform().position();
    EXPECT_GT(shade(first, stillAt + glm::vec3(0, 0, 3)) - shade(image, stillAt), 0.15f) << "the settled box";
    EXPECT_GT(darker(mover->transform().position()), 0.15f) << "the moving box where it is";
    for (float back : {1.5f, 2.5f})
        EXPECT_NEAR(darker(mover->transform().position() - glm::vec3(0, 0, back)), 0.0f, 0.02f)
            << "where the moving box was " << back << " m ago";

    still->transform().SetPosition(stillAt + glm::vec3(0.0f, 0.0f, 3.0f));
    image = Frame();
    EXPECT_GT(darker(still->transform().position()), 0.15f) << "the settled box where it went";
    const Bitmap moved = image;
    for (int i = 0; i <= static_cast<int>(SceneDrawList::kSettledGathers); ++i) image = Frame();
    const glm::vec3 last = still->transform().position();
    EXPECT_GT(darker(last), 0.15f) << "settled again";
    GameObject::Destroy(still);
    image = Frame();
    EXPECT_NEAR(darker(last), 0.0f, 0.02f) << "the settled box is gone";
    // Where it stood first, its shadow went when it moved: the same pixel as with the mover near.
    EXPECT_NEAR(shade(moved, stillAt), shade(image, stillAt), 0.02f) << "the settled box moved away";
}

// A caster that stops but has not settled yet (a car held in park) is not drawn again while it
// stands: the map still holds its shadow. Moving on, it takes the shadow along.
TEST_F(GlScene, AMoverThatStopsKeepsItsShadowWithoutBeingDrawnAgain) {
    QualitySettings::SetQualityLevel(1);
    AddSun({0.2f, -1.0f, 0.1f});
    auto* camera = AddCamera({0.0f, 12.0f, -9.0f}, {0.0f, 0.0f, 0.0f});
    AddShape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(3.0f), Palette::concrete);
    GameObject* mover = AddShape(PrimitiveType::Cube, {0.0f, 1.5f, -3.0f}, glm::vec3(1.0f), Palette::obstacleOrange);
    const auto shadowOf = [](const glm::vec3& p) { return p + glm::vec3(0.2f, -1.0f, 0.1f) * p.y; };
    const auto shade = [&](const Bitmap& image, const glm::vec3& p) { return Brightness(PixelAt(image, *camera, shadowOf(p))); };
    const glm::vec3 stop(0.0f, 1.5f, 0.0f), onward(0.0f, 1.5f, 3.0f);
    const Bitmap first = Frame();  // nothing over either spot yet
    const auto open = [&](const glm::vec3& p) { return shade(first, p); };

    for (int i = 0; i <= 10; ++i) {
        mover->transform().SetPosition(glm::mix(glm::vec3(0.0f, 1.5f, -3.0f), stop, static_cast<float>(i) / 10.0f));
        Frame();
    }
    EXPECT_EQ(render->lastFrameStats().shadowPatches, 1) << "moving";
    for (int i = 0; i < 20; ++i) {
        const Bitmap image = Frame();
        ASSERT_EQ(render->lastFrameStats().shadowPatches, 0) << "standing, frame " << i;
        ASSERT_LT(shade(image, stop), open(stop) - 0.15f) << "its shadow while it stands, frame " << i;
    }
    mover->transform().SetPosition(onward);
    const Bitmap image = Frame();
    EXPECT_EQ(render->lastFrameStats().shadowPatches, 1);
    EXPECT_LT(shade(image, onward), open(onward) - 0.15f) << "its shadow where it went";
    EXPECT_NEAR(shade(image, stop), open(stop), 0.02f) << "none where it stood";
}

TEST_F(GlScene, AMoverCrossingTheMapLeavesNoShadowBehind) {
    // Sixteen metres in small steps: far more than the settled depth kept around a mover, so the
    // map is put back and read again on the way. Wherever it passed, the ground is as before.
    QualitySettings::SetQualityLevel(1);
    AddSun({0.2f, -1.0f, 0.1f});
    auto* camera = AddCamera({0.0f, 14.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    AddShape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(4.0f), Palette::concrete);
    GameObject* mover = AddShape(PrimitiveType::Cube, {-8.0f, 1.0f, 0.0f}, glm::vec3(1.0f), Palette::obstacleOrange);
    const auto shadowOf = [](const glm::vec3& p) { return p + glm::vec3(0.2f, -1.0f, 0.1f) * p.y; };
    const auto shade = [&](const Bitmap& image, const glm::vec3& p) { return Brightness(PixelAt(image, *camera, shadowOf(p))); };
    mover->SetActive(false);
    const Bitmap open = Frame();
    mover->SetActive(true);
    Bitmap image;
    for (int i = 0; i <= 64; ++i) {
        mover->transform().SetPosition({-8.0f + 16.0f * static_cast<float>(i) / 64.0f, 1.0f, 0.0f});
        image = Frame();
    }
    EXPECT_LT(shade(image, {8.0f, 1.0f, 0.0f}), shade(open, {8.0f, 1.0f, 0.0f}) - 0.15f) << "its shadow where it is";
    for (float x = -8.0f; x < 6.0f; x += 1.0f)
        EXPECT_NEAR(shade(image, {x, 1.0f, 0.0f}), shade(open, {x, 1.0f, 0.0f}), 0.02f) << "where it passed, x " << x;
}

struct MovingCasterCase {
    const char* what;
    PrimitiveType type;
    glm::vec3 scale;
    glm::vec3 euler;
};

class GlMovingCasters : public GlScene, public ::testing::WithParamInterface<MovingCasterCase> {};

TEST_P(GlMovingCasters, AMovingCasterCastsTheShadowItCastsOnceSettled) {
    // GL draws settled casters into the shadow map and the CPU moving ones: the same caster in
    // the same place must darken the same pixels either way, on the ground and on itself.
    const MovingCasterCase& c = GetParam();
    QualitySettings::SetQualityLevel(1);
    AddSun({0.4f, -1.0f, 0.3f});
    AddCamera({0.0f, 9.0f, -8.0f}, {0.5f, 0.0f, 1.0f});
    AddShape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(3.0f), Palette::concrete);
    GameObject* caster = AddShape(c.type, {0.0f, 1.6f, 0.0f}, c.scale, Palette::obstacleOrange);
    caster->transform().SetEulerAngles(c.euler);
    Frame();
    const Bitmap settled = Frame();
    ASSERT_EQ(render->lastFrameStats().shadowPatches, 0);

    const glm::vec3 home = caster->transform().position();
    caster->transform().SetPosition(home + glm::vec3(40.0f, 0.0f, 0.0f));
    Frame();
    caster->transform().SetPosition(home);
    const Bitmap moving = Frame();
    ASSERT_EQ(render->lastFrameStats().shadowPatches, 1);

    caster->SetActive(false);
    const Bitmap open = Frame();
    int shadowed = 0, differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            shadowed += Brightness(settled.Pixel(x, y)) < Brightness(open.Pixel(x, y)) - 0.1f;
            differ += !ColorNear(settled.Pixel(x, y), moving.Pixel(x, y), 0.06f);
        }
    EXPECT_GT(shadowed, 400) << "the shadow on the ground";
    EXPECT_LE(differ, shadowed / 50) << "of " << shadowed << " shadowed pixels";
}

INSTANTIATE_TEST_SUITE_P(Cases, GlMovingCasters,
                         ::testing::Values(MovingCasterCase{"a turned cube", PrimitiveType::Cube, glm::vec3(1.5f), {20, 35, 10}},
                                           MovingCasterCase{"a mirrored cube", PrimitiveType::Cube, {-1.5f, 1.5f, 1.5f}, {0, 30, 15}},
                                           MovingCasterCase{"a lying cylinder", PrimitiveType::Cylinder, {1.0f, 1.2f, 1.0f},
                                                      {90, 20, 0}}),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

struct ViewportCase {
    const char* what;
    float fullDepth;
    Camera::ClearFlags halfClear;
    glm::vec4 left;
    glm::vec4 right;
};

class GlViewports : public GlScene, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(GlViewports, CamerasFillTheirViewportsInDepthOrder) {
    const ViewportCase& c = GetParam();
    auto* full = AddCamera({0, 0, -5}, {0, 0, 0}, "Full");
    full->clearFlags = Camera::ClearFlags::SolidColor;
    full->backgroundColor = {1, 0, 0, 1};
    full->depth = c.fullDepth;
    auto* half = AddCamera({0, 0, -5}, {0, 0, 0}, "Half");
    half->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    half->clearFlags = c.halfClear;
    half->backgroundColor = {0, 1, 0, 1};
    half->depth = 1.0f;

    const Bitmap image = Frame();
    EXPECT_TRUE(ColorNear(ScreenPixel(image, kWidth / 4, kHeight / 2), c.left, 0.01f)) << c.what;
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 3 * kWidth / 4, kHeight / 2), c.right, 0.01f)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlViewports,
    ::testing::Values(
        ViewportCase{"the right-half camera draws last", 0.0f, Camera::ClearFlags::SolidColor, {1, 0, 0, 1}, {0, 1, 0, 1}},
        ViewportCase{"the full camera draws last and covers it", 2.0f, Camera::ClearFlags::SolidColor, {1, 0, 0, 1},
                     {1, 0, 0, 1}},
        ViewportCase{"a depth-only clear keeps what was drawn", 0.0f, Camera::ClearFlags::Depth, {1, 0, 0, 1},
                     {1, 0, 0, 1}}));

TEST_F(GlScene, ARenderTextureHoldsItsCameraViewAndTheInterfaceShowsItUpright) {
    Darkness();
    auto texture = RenderTexture::Create(64, 32, "Mirror");
    auto* mirror = AddCamera({0, 0, -5}, {0, 0, 0}, "MirrorCamera");
    mirror->targetTexture = texture;
    mirror->clearFlags = Camera::ClearFlags::SolidColor;
    mirror->backgroundColor = {0, 0, 1, 1};
    // A red bar across the upper part of the mirror's view.
    AddShape(PrimitiveType::Cube, {0.0f, 1.0f, 0.0f}, {20.0f, 1.0f, 1.0f}, Color::black, {1, 0, 0, 1});
    render->AddOverlay([&](UiPainter& p) { p.DrawTexture(Rect(0, 0, 160, 90), *texture); });

    const Bitmap image = Frame();
    Bitmap picture;
    std::string error;
    ASSERT_TRUE(render->ReadTexture(*texture, picture, error)) << error;
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 32);
    const glm::vec3 barInMirror = mirror->WorldToScreenPoint({0.0f, 1.0f, -0.5f});
    EXPECT_TRUE(ColorNear(picture.Pixel(32, 31 - static_cast<int>(barInMirror.y)), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(ColorNear(picture.Pixel(32, 31), {0, 0, 1, 1}, 0.02f));  // bottom row: background

    // On screen the picture keeps its top at the top.
    const int barOnScreen = static_cast<int>(barInMirror.y / 32.0f * 90.0f);
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 80, barOnScreen), {1, 0, 0, 1}, 0.05f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 80, 2), {0, 0, 1, 1}, 0.05f));
    EXPECT_TRUE(ColorNear(ScreenPixel(image, 240, 150), Color::black, 0.01f));  // no screen camera
}

TEST_F(GlScene, ScreenshotsRoundTripThroughPngAndBadPathsLeaveNothing) {
    AddSun({1.0f, -1.0f, 0.3f});
    AddCamera({-4.0f, 3.0f, 5.0f}, {0.0f, 0.0f, 0.0f});
    AddShape(PrimitiveType::Cube, {0, 0, 0}, glm::vec3(1.0f), Palette::arrowBlue);
    const Bitmap shown = Frame();

    const auto dir = std::filesystem::temp_directory_path() / ("parkline-render-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto path = dir / "shots" / "frame.png";
    const auto written = render->CaptureScreenshot(path);
    ASSERT_TRUE(written.ok) << written.message;
    const auto read = PngFile::Read(path);
    ASSERT_TRUE(read.image) << read.message;
    EXPECT_EQ(read.image->width(), kWidth);
    EXPECT_EQ(read.image->height(), kHeight);
    EXPECT_EQ(read.image->bytes(), shown.bytes());

    // A file where a directory should be.
    const auto blocked = dir / "frame.png" / "inside.png";
    std::filesystem::copy_file(path, dir / "frame.png");
    const auto failed = render->CaptureScreenshot(blocked);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.message.find("inside.png"), std::string::npos) << failed.message;
    EXPECT_FALSE(std::filesystem::exists(blocked));
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Each request gets the most samples GL has without going over it: never more (a 2× request
// turned into 4× costs what 4× costs), and exactly a count GL lists when there is one at or under.
TEST_F(GlScene, MultisamplingTakesTheMostSamplesGlHasWithinTheRequest) {
    GLint listed = 0;
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &listed);
    ASSERT_GT(listed, 0);
    std::vector<GLint> counts(static_cast<std::size_t>(listed));
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, listed, counts.data());
    EXPECT_EQ(GlFramebuffer::SupportedSamples(0), 0);
    for (int requested = 1; requested <= 16; ++requested) {
        int expected = 0;
        for (GLint c : counts)
            if (c <= requested) expected = std::max(expected, static_cast<int>(c));
        EXPECT_EQ(GlFramebuffer::SupportedSamples(requested), expected) << requested << " asked";
    }
    for (GLint c : counts) EXPECT_EQ(GlFramebuffer::SupportedSamples(c), c);
}

}  // namespace
