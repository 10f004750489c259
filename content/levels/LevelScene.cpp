#include "content/levels/LevelScene.h"

#include "content/environments/EnvironmentScene.h"
#include "content/environments/LotExtent.h"
#include "content/levels/LevelCameraMount.h"
#include "content/levels/LevelInterface.h"
#include "content/levels/LevelSoundsBuilder.h"
#include "content/menu/LicenseCardBuilder.h"
#include "content/levels/RushInterface.h"
#include "content/props/LevelProps.h"
#include "content/props/LotDressing.h"
#include "content/vehicles/DrivingLot.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/data/RushScenes.h"
#include "game/level/GameManagement.h"
#include "game/level/LevelKeyboard.h"
#include "game/level/ParkOnay.h"
#include "game/menu/BonusLauncher.h"
#include "game/menu/GameAds.h"
#include "game/services/AsyncLoad.h"
#include "game/services/SceneSet.h"
#include "game/services/WordListLoader.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/DeploymentSettings.h"
#include "engine/json/JsonRecord.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A lot is a few hundred metres across; a number far beyond that is a slip (a unit, a digit too
// many) that would put a body where the physics loses its precision, or overflow a float.
constexpr double kLargestNumber = 100000.0;  // m or degrees

float Finite(const Json& v, const char* field) {
    if (!v.is_number()) throw std::invalid_argument(std::string("\"") + field + "\" needs numbers, got " + v.type_name());
    const double d = v.get<double>();
    if (!(std::fabs(d) <= kLargestNumber))
        throw std::invalid_argument(std::string("\"") + field + "\" holds " + v.dump() + ", beyond ±100000");
    return static_cast<float>(d);
}

float FloatField(const Json& j, const char* field, float fallback) {
    if (!j.is_object()) throw std::invalid_argument(std::string("an entry with \"") + field + "\" must be an object");
    const auto it = j.find(field);
    return it == j.end() ? fallback : Finite(*it, field);
}

int IntField(const Json& j, const char* field, int fallback) {
    const float value = FloatField(j, field, static_cast<float>(fallback));
    if (std::trunc(value) != value) throw std::invalid_argument(std::string("\"") + field + "\" needs a whole number");
    return static_cast<int>(value);
}

// An optional list of entries; anything else in its place refuses the file.
const Json& List(const Json& level, const char* field) {
    static const Json kNone = Json::array();
    const auto it = level.find(field);
    if (it == level.end()) return kNone;
    if (!it->is_array()) throw std::invalid_argument(std::string("\"") + field + "\" must be a list, got " + it->type_name());
    return *it;
}

glm::vec3 Vec3(const Json& j, const char* field, glm::vec3 fallback = glm::vec3(0.0f)) {
    if (!j.contains(field)) return fallback;
    const Json& v = j.at(field);
    return {Finite(v.at(0), field), Finite(v.at(1), field), Finite(v.at(2), field)};
}

struct Pose {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  ///< degrees
};

enum class Shape { Block, Cone };

struct Box {
    std::string name, tag, layer;
    Pose pose;
    glm::vec3 size{1.0f};
    Shape shape = Shape::Block;
    bool striped = false;  ///< a block drawn as a barrier instead of a plain orange box
};

struct Marking {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;             ///< degrees
    glm::vec2 size{0.15f, 1.0f};  ///< m, across × along
    bool yellow = false;
};

struct Ramp {
    glm::vec3 foot{0.0f};
    float degrees = 10.0f, width = 5.0f, height = 1.0f, deck = 6.0f;
};

// The whole file, read before anything is placed, so a broken file leaves nothing half-built.
struct Definition {
    glm::vec2 groundHalfSize{60.0f, 60.0f};
    Pose spawn;
    std::vector<Box> spots, obstacles;
    std::vector<Ramp> ramps;
    std::vector<Marking> markings;
    std::vector<PropSpec> props;
    std::optional<SceneSet::scenes> environment;  ///< none: the lot stands on its own lawn
};

Pose ReadPose(const Json& j) { return {Vec3(j, "position"), FloatField(j, "yaw", 0.0f)}; }

// A traffic cone as the vehicle code knows it: named "Duba" and tagged "CrashObject", so a hit
// knocks it over; on "Level" so the parking sensors hear it.
constexpr float kConeBase = 0.4f;     // m, footprint of one cone
constexpr float kConeHeight = 0.75f;  // m
// A row longer than this many cones is a typing slip (a spacing in cm, an end point 100 m off),
// not a course; refusing it keeps a slip from building a scene too big to play.
constexpr int kMaxConesPerRow = 200;

bool ReadStriped(const Json& j) {
    const std::string look = j.value("look", std::string("plain"));
    if (look != "plain" && look != "barrier") throw std::invalid_argument("unknown obstacle look \"" + look + "\"");
    return look == "barrier";
}

PropSpec ReadProp(const Json& j) {
    PropSpec p;
    p.kind = j.at("kind").get<std::string>();
    if (!LevelProps::IsKind(p.kind)) throw std::invalid_argument("unknown prop kind \"" + p.kind + "\"");
    p.position = Vec3(j, "position");
    p.yaw = FloatField(j, "yaw", 0.0f);
    p.size = Vec3(j, "size");
    p.variant = IntField(j, "variant", 0);
    return p;
}

Shape ReadShape(const Json& j) {
    const std::string shape = j.value("shape", std::string("block"));
    if (shape == "cone") return Shape::Cone;
    if (shape != "block") throw std::invalid_argument("unknown obstacle shape \"" + shape + "\"");
    return Shape::Block;
}

Box Cone(const glm::vec3& position) {
    return {"Duba", "CrashObject", "Level", {position, 0.0f}, {kConeBase, kConeHeight, kConeBase}, Shape::Cone};
}

// A row of cones from "from" to "to" (both ends included), no more than "spacing" apart: the
// alleys of a course are written as their two edges instead of cone by cone.
void ReadConeRow(const Json& row, std::vector<Box>& out) {
    const glm::vec3 from = Vec3(row, "from"), to = Vec3(row, "to");
    const float spacing = FloatField(row, "spacing", 1.5f);  // m
    if (!(spacing > 0.1f)) throw std::invalid_argument("a cone row needs a spacing above 0.1 m");
    const float gapCount = std::ceil(glm::length(to - from) / spacing - 1e-3f);
    if (!(gapCount < kMaxConesPerRow)) throw std::invalid_argument("a cone row of more than 200 cones");
    const int gaps = std::max(1, static_cast<int>(gapCount));
    for (int i = 0; i <= gaps; ++i) out.push_back(Cone(from + (to - from) * (static_cast<float>(i) / gaps)));
}

// A misspelt environment would silently give a level bare surroundings; refusing it names the slip.
SceneSet::scenes ReadEnvironment(const Json& value) {
    const std::string name = value.is_string() ? value.get<std::string>() : value.dump();
    if (const auto which = EnvironmentScene::FromName(name)) return *which;
    std::string known;
    for (SceneSet::scenes s : EnvironmentScene::kAll) known += (known.empty() ? "" : ", ") + SceneSet::NameOf(s);
    throw std::invalid_argument("unknown environment \"" + name + "\" (one of " + known + ")");
}

Definition Read(const Json& level) {
    Definition d;
    if (level.contains("environment")) d.environment = ReadEnvironment(level.at("environment"));
    if (level.contains("ground")) {
        const Json& half = level.at("ground").at("halfSize");
        d.groundHalfSize = {Finite(half.at(0), "halfSize"), Finite(half.at(1), "halfSize")};
    }
    d.spawn = ReadPose(level.at("spawnPoint"));
    for (const Json& s : level.at("spots"))
        d.spots.push_back({s.at("name").get<std::string>(), "", "", ReadPose(s), Vec3(s, "size", {3.0f, 2.0f, 6.0f})});
    for (const Json& o : List(level, "obstacles"))
        d.obstacles.push_back({o.value("name", std::string("Obstacle")), o.value("tag", std::string("Untagged")),
                               o.value("layer", std::string("Level")), ReadPose(o), Vec3(o, "size", glm::vec3(1.0f)),
                               ReadShape(o), ReadStriped(o)});
    for (const Json& c : List(level, "cones")) d.obstacles.push_back(Cone(Vec3(c, "position")));
    for (const Json& row : List(level, "coneRows")) ReadConeRow(row, d.obstacles);
    for (const Json& m : List(level, "markings")) {
        const Json& size = m.at("size");
        d.markings.push_back({Vec3(m, "position"), FloatField(m, "yaw", 0.0f),
                              {Finite(size.at(0), "size"), Finite(size.at(1), "size")},
                              m.value("color", std::string("white")) == "yellow"});
    }
    for (const Json& p : List(level, "props")) d.props.push_back(ReadProp(p));
    for (const Json& r : List(level, "ramps"))
        d.ramps.push_back({Vec3(r, "foot"), FloatField(r, "degrees", 10.0f), FloatField(r, "width", 5.0f),
                           FloatField(r, "height", 1.0f), FloatField(r, "deck", 6.0f)});
    return d;
}

// Bay paint: the outline a player parks between, and a flat marker inside it that the spot colours
// (its own colour while waiting, green once the car is inside).
constexpr float kSpotLine = 0.15f;    // m, width of the painted outline
constexpr float kMarkerInset = 0.3f;  // m, gap between the outline and the marker on each side

void AddSpot(engine::Scene& scene, const Box& b, engine::GameObject* holdDisplay) {
    engine::GameObject* spot = engine::GameObject::Create(b.name, &scene);
    spot->transform().SetPosition(b.pose.position);
    spot->transform().SetRotation(engine::Quaternion::Euler(0.0f, b.pose.yaw, 0.0f));
    // The marker first: the spot reads its colour from its first child. It is inset from the
    // outline so the two never share a pixel and fight in the depth test.
    engine::GameObject* marker = engine::Primitive::Create(
        engine::PrimitiveType::Cube, "Marker", &spot->transform(),
        engine::Material::Create("SpotMarker", engine::Palette::lineYellow));
    marker->transform().SetLocalPosition(glm::vec3(0.0f, 0.01f, 0.0f));
    marker->transform().SetLocalScale(glm::vec3(std::max(b.size.x - 2.0f * kMarkerInset, 0.2f), 0.02f,
                                                std::max(b.size.z - 2.0f * kMarkerInset, 0.2f)));
    if (auto* renderer = marker->GetComponent<engine::MeshRenderer>()) renderer->castShadows = false;
    // The outline hangs under the spot so it comes and goes with it (spots appear one at a time).
    const float hx = b.size.x * 0.5f, hz = b.size.z * 0.5f;
    struct Edge {
        glm::vec3 at;
        glm::vec2 size;
    };
    for (const Edge& e : {Edge{{-hx, 0.0f, 0.0f}, {kSpotLine, b.size.z}}, Edge{{hx, 0.0f, 0.0f}, {kSpotLine, b.size.z}},
                          Edge{{0.0f, 0.0f, -hz}, {b.size.x + kSpotLine, kSpotLine}},
                          Edge{{0.0f, 0.0f, hz}, {b.size.x + kSpotLine, kSpotLine}}}) {
        engine::GameObject* line = DrivingLot::AddMarking(scene, glm::vec3(0.0f), e.size, engine::Palette::lineWhite);
        line->name = "SpotLine";
        line->transform().SetParent(&spot->transform(), false);
        line->transform().SetLocalPosition(e.at);
    }
    auto* volume = spot->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->center = glm::vec3(0.0f, b.size.y * 0.5f, 0.0f);
    volume->size = b.size;
    auto* park = spot->AddComponent<ParkOnay>();
    if (holdDisplay) park->sensorGeriSayim = engine::Ref<engine::GameObject>(holdDisplay);
}

// One pair of materials for all cones of a level: a course has a hundred of them.
struct ConeLook {
    std::shared_ptr<engine::Material> foot = engine::Material::Create("ConeFoot", engine::Palette::tyre);
    std::shared_ptr<engine::Material> body = engine::Material::Create("Duba", engine::Palette::obstacleOrange);
};

// Collides as its footprint box (what a bumper meets), drawn as a cone on a square foot.
void AddCone(engine::Scene& scene, const Box& b, const ConeLook& look) {
    engine::GameObject* cone = engine::GameObject::Create(b.name, &scene);
    cone->tag = b.tag;
    cone->layer = DrivingLot::Layer(b.layer.c_str());
    cone->transform().SetPosition(b.pose.position + glm::vec3(0.0f, b.size.y * 0.5f, 0.0f));
    cone->transform().SetRotation(engine::Quaternion::Euler(0.0f, b.pose.yaw, 0.0f));
    cone->AddComponent<engine::BoxCollider>()->size = b.size;
    constexpr float kFoot = 0.06f;  // m, height of the square foot
    engine::GameObject* foot =
        engine::Primitive::Create(engine::PrimitiveType::Cube, "Foot", &cone->transform(), look.foot);
    foot->transform().SetLocalPosition(glm::vec3(0.0f, (kFoot - b.size.y) * 0.5f, 0.0f));
    foot->transform().SetLocalScale(glm::vec3(b.size.x, kFoot, b.size.z));
    engine::GameObject* body =
        engine::Primitive::Create(engine::PrimitiveType::Cone, "Surface", &cone->transform(), look.body);
    body->transform().SetLocalPosition(glm::vec3(0.0f, kFoot * 0.5f, 0.0f));
    body->transform().SetLocalScale(glm::vec3(b.size.x * 0.8f, b.size.y - kFoot, b.size.z * 0.8f));
    for (engine::GameObject* part : {foot, body}) part->layer = cone->layer;
}

void AddObstacle(engine::Scene& scene, const Box& b, const ConeLook& coneLook, LevelProps& props) {
    if (b.shape == Shape::Cone) {
        AddCone(scene, b, coneLook);
        return;
    }
    if (b.striped) {
        // Same collider, same name, tag and layer as a plain wall: only the look changes.
        const glm::vec3 center = b.pose.position + glm::vec3(0.0f, b.size.y * 0.5f, 0.0f);
        engine::GameObject* wall = engine::GameObject::Create(b.name, &scene);
        wall->tag = b.tag;
        wall->layer = DrivingLot::Layer(b.layer.c_str());
        wall->transform().SetPosition(center);
        wall->transform().SetRotation(engine::Quaternion::Euler(0.0f, b.pose.yaw, 0.0f));
        wall->AddComponent<engine::BoxCollider>()->size = b.size;
        props.DressAsBarrier(center, b.size, b.pose.yaw);
        return;
    }
    engine::GameObject* wall =
        DrivingLot::AddWall(scene, b.pose.position + glm::vec3(0.0f, b.size.y * 0.5f, 0.0f), b.size);
    wall->name = b.name;
    wall->tag = b.tag;
    wall->layer = DrivingLot::Layer(b.layer.c_str());
    wall->transform().SetRotation(engine::Quaternion::Euler(0.0f, b.pose.yaw, 0.0f));
}

// Afternoon sun from behind the spawn's left shoulder, as on the test lot: shadows long enough to
// read a wheel against a line, high enough that walls do not shade the bays.
constexpr float kSunPitch = 50.0f;  // degrees below the horizon
constexpr float kSunYaw = 35.0f;    // degrees, heading of the light's travel

void AddSky(engine::Scene& scene, const glm::vec2& groundHalfSize) {
    engine::GameObject* sun = engine::GameObject::Create("Sun", &scene);
    sun->transform().SetRotation(engine::Quaternion::Euler(kSunPitch, kSunYaw, 0.0f));
    sun->AddComponent<engine::Light>()->shadows = engine::Light::Shadows::Soft;

    auto* settings = engine::GameObject::Create("RenderSettings", &scene)->AddComponent<engine::RenderSettings>();
    // Flanks turned from the sun must still show their colour.
    settings->ambientIntensity = 0.8f;
    settings->fog = true;
    // Fog starts past the lot's far edge as seen from its middle, so everything the player parks
    // against stays crisp and only the horizon softens.
    const float across = std::max(groundHalfSize.x, groundHalfSize.y);  // m
    settings->fogStartDistance = across * 1.5f;
    settings->fogEndDistance = across * 1.5f + 200.0f;
}

// The view before the car exists: from where the follow camera will sit behind the spawn.
constexpr float kStartCameraDistance = 7.0f;  // m behind the spawn point
constexpr float kStartCameraHeight = 3.0f;    // m above it

void AddCamera(engine::Scene& scene, const engine::Transform& spawn, GameManagement& level) {
    engine::GameObject* object = engine::GameObject::Create("LevelCamera", &scene);
    object->tag = "MainCamera";
    // Behind and above the spawn point until the chase camera has a car to follow.
    glm::vec3 back = -spawn.forward();
    back.y = 0.0f;
    back = glm::dot(back, back) > 1e-4f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
    object->transform().SetPosition(spawn.position() + back * kStartCameraDistance +
                                    glm::vec3(0.0f, kStartCameraHeight, 0.0f));
    object->transform().LookAt(spawn.position() + glm::vec3(0.0f, 1.0f, 0.0f));
    auto* mount = object->AddComponent<LevelCameraMount>();
    mount->level = engine::Ref<GameManagement>(&level);
}

}  // namespace

void LevelScene::Register() {
    const std::filesystem::path dir = engine::Resources::contentRoot() / "levels";
    for (int n = 1; n <= kMaxLevel; ++n) {
        if (!std::filesystem::exists(dir / ("Level" + std::to_string(n) + ".json"))) continue;
        engine::SceneManager::RegisterScene("Level" + std::to_string(n),
                                            [n](engine::Scene& scene) { Build(scene, n); });
    }
    for (int index = 0; index < BonusLauncher::kCount; ++index) {
        const std::string name = BonusLauncher::kBonusLevels[static_cast<std::size_t>(index)];
        if (!std::filesystem::exists(dir / (name + ".json"))) continue;
        engine::SceneManager::RegisterScene(name,
                                            [index](engine::Scene& scene) { BuildBonusLevel(scene, index); });
    }
    for (int mode = 0; mode < RushScenes::kCount; ++mode)
        engine::SceneManager::RegisterScene(RushScenes::kNames[static_cast<std::size_t>(mode)],
                                            [mode](engine::Scene& scene) { BuildRushMap(scene, mode); });
}

void LevelScene::BuildBonusLevel(engine::Scene& scene, int index) {
    const std::string name = BonusLauncher::kBonusLevels[static_cast<std::size_t>(index)];
    const auto text = engine::Resources::LoadText("levels/" + name);
    std::string error;
    if (!text) {
        engine::Log::Error(name + ": no level file levels/" + name + ".json");
        return;
    }
    // Started directly, the scene is its own hand-off: the finish names the bonus by it.
    AsyncLoad::levelName = name;
    if (!BuildFromText(scene, index, *text, error)) engine::Log::Error(name + ": levels/" + name + ".json: " + error);
}

void LevelScene::BuildRushMap(engine::Scene& scene, int mode) {
    const std::string name = RushScenes::kNames[static_cast<std::size_t>(mode)];
    const auto text = engine::Resources::LoadText("levels/" + name);
    std::string error;
    if (!text) {
        engine::Log::Error(name + ": no level file levels/" + name + ".json");
        return;
    }
    // The rush map's "SelectedLevel" is its RushLevelMode value, as the menu hands it over.
    if (!BuildFromText(scene, mode, *text, error)) {
        engine::Log::Error(name + ": levels/" + name + ".json: " + error);
        return;
    }
    // This scene's controller: the scene being left may still hold its own until the frame ends.
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        auto* level = root->GetComponent<GameManagement>();
        if (level && level->gameScreen && level->finishScreen)
            RushInterface::Build(*level->gameScreen, *level->finishScreen, *level);
    }
}

void LevelScene::Build(engine::Scene& scene, int number) {
    const std::string asset = "levels/Level" + std::to_string(number);
    const auto text = engine::Resources::LoadText(asset);
    std::string error;
    if (!text) {
        engine::Log::Error("Level" + std::to_string(number) + ": no level file " + asset + ".json");
    } else if (!BuildFromText(scene, number, *text, error)) {
        engine::Log::Error("Level" + std::to_string(number) + ": " + asset + ".json: " + error);
    }
}

bool LevelScene::BuildFromText(engine::Scene& scene, int number, const std::string& text, std::string& error) {
    Json level;
    // Depth-capped: a hostile file nested a million deep would overflow the stack when printed.
    if (const engine::json::LoadResult parsed = engine::json::ParseValue(text, level); !parsed) {
        error = "not JSON: " + parsed.error;
        return false;
    }
    if (!level.is_object() || !level.contains("spots") || !level.at("spots").is_array() ||
        level.at("spots").empty()) {
        error = "\"spots\" must list at least one spot";
        return false;
    }
    if (!level.contains("spawnPoint")) {
        error = "\"spawnPoint\" is missing";
        return false;
    }

    Definition d;
    try {
        d = Read(level);
    } catch (const Json::exception& e) {
        error = std::string("a field has the wrong shape: ") + e.what();
        return false;
    } catch (const std::invalid_argument& e) {
        error = e.what();
        return false;
    }

    // Started directly, the level is its own hand-off: the menu would have written this number.
    if (Prefs::Get(Keys::SelectedLevel) != number) Prefs::Set(Keys::SelectedLevel, number);

    engine::GameObject::Create("DataManager", &scene)->AddComponent<DataManager>();
    // The level's own words: the count-down, season names, class and licence texts.
    auto* words = engine::GameObject::Create("languageManager", &scene)->AddComponent<languageManager>();
    WordListLoader::LoadInto(*words);
    DrivingLot::AddGround(scene, glm::vec3(0.0f), d.groundHalfSize);
    LotDressing::Add(scene, d.groundHalfSize);
    AddSky(scene, d.groundHalfSize);
    if (d.environment) {
        // The surroundings come in their own scene, added once this one starts; it is built
        // around the lot measured here and then brings its own sky and fog.
        engine::GameObject* link = engine::GameObject::Create("SceneSet", &scene);
        link->AddComponent<LotExtent>()->halfSize = d.groundHalfSize;
        auto* set = link->AddComponent<SceneSet>();
        set->isMainScene = true;
        set->mapSceneName = *d.environment;
    }
    engine::GameObject* spawnPoint = engine::GameObject::Create("SpawnPoint", &scene);
    spawnPoint->transform().SetPosition(d.spawn.position);
    spawnPoint->transform().SetRotation(engine::Quaternion::Euler(0.0f, d.spawn.yaw, 0.0f));
    const ConeLook coneLook;
    LevelProps props(scene);
    for (const Box& o : d.obstacles) AddObstacle(scene, o, coneLook, props);
    for (const PropSpec& p : d.props) props.Add(p);
    props.Finish();
    for (const Marking& m : d.markings) {
        engine::GameObject* line = DrivingLot::AddMarking(
            scene, m.position, m.size, m.yellow ? engine::Palette::lineYellow : engine::Palette::lineWhite);
        line->transform().SetRotation(engine::Quaternion::Euler(0.0f, m.yaw, 0.0f));
    }
    for (const Ramp& r : d.ramps) DrivingLot::AddRamp(scene, r.degrees, r.foot, r.width, r.height, r.deck);

    engine::GameObject* controller = engine::GameObject::Create("GameManagement", &scene);
    auto* management = controller->AddComponent<GameManagement>();
    controller->AddComponent<LevelKeyboard>()->gameManagement = engine::Ref<GameManagement>(management);
    // The level's videos (continue, double coins, a full tank) go through this scene's own controller.
    engine::GameObject::Create("GameAds", &scene)->AddComponent<GameAds>()->adsRewardedID =
        engine::DeploymentSettings::Get().value("AdUnitId");
    management->carArrowObject = engine::Ref<engine::GameObject>(engine::GameObject::Create("carArrowObject", &scene));
    management->carArrowObject->SetActive(false);
    AddCamera(scene, spawnPoint->transform(), *management);
    engine::GameObject* hold = LevelInterface::Build(scene, *management);
    LicenseCardBuilder::AddToLevel(*management, words);
    LevelSoundsBuilder::Build(scene, *management);  // after every part of the interface that has buttons
    for (const Box& s : d.spots) AddSpot(scene, s, hold);
    return true;
}
