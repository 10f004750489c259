/*
 * Turns a camera's settings and its object's transform into matrices, and converts points between
 * world, viewport and screen space. Viewport space is the hub: screen conversions only add or
 * remove the pixel rectangle, then hand on to the viewport versions. Nothing is cached, so each
 * call reads the current fields, target size and transform. The inverse path rebuilds points from
 * field of view or orthographic size instead of inverting the projection, so both paths must keep
 * the same limits and formulas.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Camera space looks down -Z; the game's cameras look down +Z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

}  // namespace

bool Camera::isLive() const {
    // A destruction mark on either the component or its object rules the camera out.
    return isActiveAndEnabled() && !isMarkedForDestroy() && !gameObject().isMarkedForDestroy();
}

Camera* Camera::main() {
    for (Camera* c : InstanceList<Camera>::all())
        if (c->isLive() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> live;
    allCameras(live);
    return live;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : InstanceList<Camera>::all())
        if (c->isLive()) out.push_back(c);
    // By depth, ties in creation order; an insertion sort needs no scratch buffer (std::stable_sort
    // takes one from the heap) and a scene has a handful of cameras.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

glm::ivec2 Camera::targetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return {Display::width(), Display::height()};
}

Rect Camera::pixelRect() const {
    const glm::ivec2 size = targetSize();
    // Both corners are clamped separately, so a rect hanging over the target is cut, not shifted:
    // x 0.5 with width 0.75 on a 1280 pixel target covers 640 to 1280.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMax(x0 * size.x, y0 * size.y, std::max(x0, x1) * size.x, std::max(y0, y1) * size.y);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from rotation and position alone, so the object's scale never reaches the view.
    glm::mat4 cameraToWorld = glm::mat4_cast(t.rotation());
    cameraToWorld[3] = glm::vec4(t.position(), 1.0f);
    return kFlipZ * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    const float n = std::max(nearClipPlane, 1e-4f);
    // Far stays beyond near, since both projections divide by their difference: near 0.3 with far
    // 0.1 gives far 0.3003.
    const float f = std::max(farClipPlane, n * 1.001f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect(), n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is the distance ahead, so a point level with the camera would divide by
    // zero. Points behind keep their negative w and come out mirrored; the negative z tells them
    // apart.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewDirection(const glm::vec2& v) const {
    const glm::vec2 ndc = v * 2.0f - 1.0f;
    // Must use the same clamp as the projection matrix, or a point would not survive the round
    // trip.
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    return {ndc.x * tanHalf * aspect(), ndc.y * tanHalf, -1.0f};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const glm::mat4 cameraToWorld = glm::inverse(worldToCameraMatrix());
    glm::vec3 local;
    if (orthographic) {
        const glm::vec2 ndc = glm::vec2(v) * 2.0f - 1.0f;
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, -v.z};
    } else {
        // The direction has z = -1, so scaling by v.z gives depth along the forward axis, not
        // distance along the ray.
        local = ViewDirection(v) * v.z;
    }
    return glm::vec3(cameraToWorld * glm::vec4(local, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const glm::vec2& v) const {
    // The positive minimum also keeps the perspective origin off the camera position, where
    // normalizing would divide by zero.
    const float n = std::max(nearClipPlane, 1e-4f);
    Ray ray;
    ray.origin = ViewportToWorldPoint(glm::vec3(v, n));
    if (orthographic) {
        ray.direction = transform().forward();
    } else {
        ray.direction = glm::normalize(ray.origin - transform().position());
    }
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(s, 0.0f))));
}

}  // namespace engine
