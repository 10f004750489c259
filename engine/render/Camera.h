#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Rect.h"
#include "engine/render/Palette.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A view of the scene from this object, looking along its +Z with +Y up.
///
/// Screen points are pixels of the camera's target (its RenderTexture, else the Display), origin
/// at the bottom-left, y up; viewport points are 0..1 over the camera's own `rect`. In both, z is
/// the distance in front of the camera along its forward axis (negative: behind it).
///
/// Cameras draw in `depth` order (lower first; equal depths in creation order), each into its
/// viewport of its target, after clearing as `clearFlags` says.
class Camera : public Behaviour {
public:
    enum class ClearFlags {
        Skybox,      ///< sky gradient of the active scene, and depth
        SolidColor,  ///< backgroundColor, and depth
        Depth,       ///< depth only: draws over what cameras before it drew
        Nothing,
    };

    float fieldOfView = 60.0f;       ///< degrees, vertical
    float nearClipPlane = 0.3f;      ///< m
    float farClipPlane = 1000.0f;    ///< m
    bool orthographic = false;
    float orthographicSize = 5.0f;   ///< m, half the view height when orthographic
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  ///< viewport of the target, 0..1
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    glm::vec4 backgroundColor = Palette::skyHorizon;
    uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit n set: objects on layer n are drawn
    /// Draw into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// Size in pixels of what this camera draws into.
    glm::ivec2 targetSize() const;
    /// The viewport in target pixels (rect clamped to 0..1, then scaled).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to camera space, camera space having the camera looking down -Z (as GL expects),
    /// so it mirrors the game's +Z-forward world.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    /// From the near plane through the point, direction unit length.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    /// Enabled, active in the hierarchy and not marked for destruction.
    bool isLive() const;

    /// The first live camera tagged "MainCamera", or null.
    static Camera* main();
    /// Live cameras in drawing order.
    static std::vector<Camera*> allCameras();
    /// The same into `out`, whose storage is reused (the renderer asks every frame).
    static void allCameras(std::vector<Camera*>& out);

private:
    /// Camera-space direction (z = -1 plane) through a viewport point.
    glm::vec3 ViewDirection(const glm::vec2& viewport) const;

    InstanceList<Camera>::Entry listed_{this};
};

}  // namespace engine
