// The cost of one rendered frame of a level-like scene at 1280×720 on offscreen GL, at each
// quality level, beside the frame of the null renderer (the same scene and interface, laid out but
// not drawn) that a headless run pays.
//
//     render_frame [--benchmark_repetitions=N] (default 5; medians are reported)
//
// The scene: a ground, 60 boxes and cones, a car-sized group of boxes, a canvas of 30 widgets
// (panels, buttons, labels in Turkish and Russian, some best-fitting). Each GL frame ends with
// glFinish, so the figure includes the GPU's work, not just the submission. Without an offscreen
// GL context (no Mesa EGL) the GL rows are skipped and only the baseline is shown.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/EglOffscreenContext.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Palette.h"
#include "engine/render/Primitive.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include <epoxy/gl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;  // s
constexpr int kWarmUpFrames = 5;        // shaders, glyphs and buffers are made in the first frames

GameObject* Shape(PrimitiveType type, glm::vec3 position, glm::vec3 scale, glm::vec4 color,
                  Transform* parent = nullptr) {
    GameObject* go = Primitive::Create(type, {}, parent, Material::Create("Bench", color));
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    return go;
}

RectTransform& Widget(RectTransform& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
    RectTransform& rt = parent.CreateChild(name);
    rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f);
    rt.anchoredPosition = min;
    rt.sizeDelta = size;
    return rt;
}

void BuildLevel() {
    Runtime::Reset();
    Log::SetEcho(false);
    Random::Seed(7);
    Display::SetSize(kWidth, kHeight);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(glm::normalize(glm::vec3(0.5f, -1.0f, 0.7f)));
    sun->AddComponent<Light>();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 6, -14});
    camera->transform().LookAt({0, 0, 4});
    camera->AddComponent<Camera>();

    Shape(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(6, 1, 6), Palette::asphalt);
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 at(Random::Range(-25.0f, 25.0f), 0.5f, Random::Range(-10.0f, 40.0f));
        const bool cone = i % 2 == 1;
        Shape(cone ? PrimitiveType::Cone : PrimitiveType::Cube, at,
              cone ? glm::vec3(0.5f, 1, 0.5f) : glm::vec3(1),
              cone ? Palette::obstacleOrange : Palette::concrete);
    }
    GameObject* car = GameObject::Create("Car");
    Transform* body = &car->transform();
    Shape(PrimitiveType::Cube, {0, 0.6f, 0}, {1.8f, 0.6f, 4.2f}, Palette::negative, body);
    Shape(PrimitiveType::Cube, {0, 1.15f, -0.3f}, {1.6f, 0.5f, 2.2f}, Palette::glass, body);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.4f})
            Shape(PrimitiveType::Cube, {x, 0.35f, z}, {0.3f, 0.7f, 0.7f}, Palette::tyre, body);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    RectTransform& root = RectTransform::Of(*canvasObject);
    const char* words[] = {"Satın al", "Купить", "Garaj", "Уровень 12", "Yakıt",
                           "Старт",    "Şoför",  "Пауза", "Ayarlar",    "Назад"};
    for (int i = 0; i < 10; ++i) {
        const glm::vec2 at(40.0f + 185.0f * i, 40.0f);
        Image& panel = *Widget(root, "panel" + std::to_string(i), {at.x, 900}, {170, 140})
                            .gameObject()
                            .AddComponent<Image>();
        panel.colour = Palette::panel;
        panel.cornerRadius = 16;
        RectTransform& button = Widget(root, "button" + std::to_string(i), at, {170, 90});
        Image& face = *button.gameObject().AddComponent<Image>();
        face.colour = Palette::accent;
        face.cornerRadius = 20;
        button.gameObject().AddComponent<Button>();
        Text& label = *Widget(button, "label", {10, 10}, {150, 70}).gameObject().AddComponent<Text>();
        label.text = words[i];
        label.alignment = TextAnchor::MiddleCenter;
        label.resizeTextForBestFit = i % 2 == 0;
        label.fontSize = 36;
    }
}

void Frames(benchmark::State& state, RenderSystem& render) {
    for (int i = 0; i < kWarmUpFrames; ++i) Runtime::RunFrame(kFrame);
    for (auto _ : state) {
        Runtime::RunFrame(kFrame);
        if (render.hasBackend()) glFinish();
    }
    const RenderBackend::Stats stats = render.lastFrameStats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["uiBatches"] = stats.overlayBatches;
}

void NullFrame(benchmark::State& state) {
    BuildLevel();
    Frames(state, Runtime::AddSystem(std::make_unique<RenderSystem>()));
    Runtime::Reset();
}

std::string& GlRenderer() {
    static std::string name;
    return name;
}

void GlFrame(benchmark::State& state) {
    BuildLevel();
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    std::string error;
    auto context = EglOffscreenContext::Create(error);
    auto backend = context ? GlRenderBackend::Create(std::move(context), error) : nullptr;
    if (!backend) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    // Software GL and a graphics card give very different figures; the summary names which ran.
    if (const auto* name = glGetString(GL_RENDERER)) GlRenderer() = reinterpret_cast<const char*>(name);
    Frames(state, Runtime::AddSystem(std::make_unique<RenderSystem>(std::move(backend))));
    Runtime::Reset();  // the GL objects go while the context is there
}

BENCHMARK(NullFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GlFrame)
    ->ArgName("quality")
    ->DenseRange(0, QualitySettings::kLevelCount - 1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;

    bench::MedianReporter medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::Shutdown();

    const auto& m = medians.realTime;
    const auto null = m.find("NullFrame");
    if (null == m.end() || !(null->second > 0.0)) return 0;
    std::printf("\nmedian frame at %dx%d: null renderer %.3f ms%s%s\n", kWidth, kHeight, null->second,
                GlRenderer().empty() ? "" : "; GL on ", GlRenderer().c_str());
    for (int q = 0; q < QualitySettings::kLevelCount; ++q) {
        const auto gl = m.find("GlFrame/quality:" + std::to_string(q));
        if (gl == m.end()) continue;
        std::printf("quality %d (%s): GL %.3f ms, ratio GL / null %.1f\n", q,
                    std::string(QualitySettings::level(q).name).c_str(), gl->second,
                    gl->second / null->second);
    }
    return 0;
}
