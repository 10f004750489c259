#include "engine/render/GlSceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneDrawList.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

void SetVec3(GLint location, const glm::vec3& v) { glUniform3fv(location, 1, glm::value_ptr(v)); }
void SetMat4(GLint location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

// FNV-1a over what decides a caster's shadow: its mesh (and the mesh's version) and where
// it stands. Another set of casters, or one of them placed elsewhere, gives another key.
constexpr uint64_t kFnvBasis = 1469598103934665603ull;

uint64_t MixCaster(uint64_t key, const SceneDrawList::Item& item) {
    auto mix = [&key](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) key = (key ^ p[i]) * 1099511628211ull;
    };
    const uint64_t version = item.mesh->version();
    mix(&item.mesh, sizeof(item.mesh));
    mix(&version, sizeof(version));
    mix(glm::value_ptr(item.model), sizeof(item.model));
    return key;
}

// A model matrix with a negative scale on one axis (the right-hand rims) mirrors its mesh, which
// turns its triangles' winding around.
bool Mirrors(const glm::mat4& model) { return glm::determinant(glm::mat3(model)) < 0.0f; }

// 1 / (end - start) for a ramp from start to end, the shaders' multiplier; a ramp of no length
// (or backwards) is a step at its start.
float InverseSpan(float start, float end) { return 1.0f / std::max(end - start, 0.001f); }

const Material& MaterialFor(const SceneDrawList::Item& item, std::size_t subMesh, const Material& fallback) {
    const auto& list = *item.materials;
    if (list.empty()) return fallback;
    const auto& m = list[std::min(subMesh, list.size() - 1)];
    return m ? *m : fallback;
}

}  // namespace

std::unique_ptr<GlSceneRenderer> GlSceneRenderer::Create(GlMeshCache& meshes, std::string& error) {
    std::unique_ptr<GlSceneRenderer> r(new GlSceneRenderer(meshes));
    // The shadowed programs are built when a frame first needs them; the plain one shows now
    // whether the source builds at all.
    if (!r->BuildLit(0, error)) return nullptr;
    r->depth_ = GlShader::Build("depth", GlShaderSources::depthVertex, GlShaderSources::depthFragment, error);
    if (!r->depth_) return nullptr;
    r->sky_ = GlShader::Build("sky", GlShaderSources::skyVertex, GlShaderSources::skyFragment, error);
    if (!r->sky_) return nullptr;
    r->casterModel_ = r->depth_->Uniform("uModel");
    glGenVertexArrays(1, &r->emptyVao_);
    r->fallback_ = std::make_shared<Material>("Default-Material");
    return r;
}

bool GlSceneRenderer::BuildLit(int kind, std::string& error) {
    static const char* const kDefines[] = {"", "#define SHADOW_TAPS 1\n", "#define SHADOW_TAPS 4\n"};
    LitProgram& lit = lit_[kind];
    lit.shader = GlShader::Build("lit", GlShaderSources::litVertex, GlShaderSources::litFragment, error, kDefines[kind]);
    if (!lit.shader) return false;
    const GlShader& s = *lit.shader;
    lit.perDraw = {s.Uniform("uModel"), s.Uniform("uNormalMatrix"), s.Uniform("uReceiveShadows"),
                   s.Uniform("uColor"), s.Uniform("uEmission"),     s.Uniform("uGloss")};
    return true;
}

const GlSceneRenderer::LitProgram& GlSceneRenderer::Lit(int shadowTaps) {
    const int kind = shadowTaps <= 0 ? 0 : shadowTaps == 1 ? 1 : 2;
    if (!lit_[kind].shader && !litFailed_[kind]) {
        std::string error;
        if (!BuildLit(kind, error)) {
            Log::Error("GlSceneRenderer: " + error + "; drawing without shadows");
            litFailed_[kind] = true;
        }
    }
    return lit_[kind].shader ? lit_[kind] : lit_[0];
}

GlSceneRenderer::~GlSceneRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlSceneRenderer::DrawShadows(const Camera& camera, const glm::mat4& view, const SceneDrawList& scene,
                                  glm::mat4& shadowMatrix, RenderBackend::Stats& stats) {
    const Light* sun = Light::sun();
    const QualitySettings::Level& quality = QualitySettings::current();
    if (!sun || sun->shadows == Light::Shadows::None || sun->intensity <= 0.0f || quality.shadowMapSize <= 0) return false;
    if (shadow_.size() != quality.shadowMapSize) settledDrawn_ = false;
    if (!shadow_.Ensure(quality.shadowMapSize)) {
        fit_.Reset();
        return false;
    }

    const float nearPlane = std::max(camera.nearClipPlane, 0.01f);
    const float farPlane = std::clamp(quality.shadowDistance, nearPlane + 0.1f, std::max(camera.farClipPlane, nearPlane + 0.1f));
    glm::mat4 sliceProjection;
    if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * camera.aspect();
        sliceProjection = glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    } else {
        sliceProjection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)), camera.aspect(),
                                           nearPlane, farPlane);
    }
    const int size = shadow_.size();
    // Shadows matter only down to the lowest receiver in view.
    float lowestReceiver = std::numeric_limits<float>::infinity();
    for (uint32_t index : visible_)
        if (scene.items()[index].receiveShadows)
            lowestReceiver = std::min(lowestReceiver, scene.items()[index].bounds.min().y);
    const bool refitted = fit_.Follow(ShadowFit::SliceAbove(glm::inverse(sliceProjection * view), lowestReceiver),
                                      sun->direction(), kCasterReach, size);
    const glm::mat4& lightViewProj = fit_.lightViewProj();

    scene.Cull(GeometryUtility::CalculateFrustumPlanes(lightViewProj), camera.cullingMask, casters_);
    // Settled casters are drawn by GL, again only when the fit moves or the set of settled casters
    // changes; the moving ones are patched in on the CPU when they move. On a software GL a pass
    // into another framebuffer costs a millisecond however little it draws; a car's few hundred
    // triangles over a few thousand texels cost a tenth of that on the CPU. Of the moving ones,
    // those whose shadows cannot reach a receiver in view are left out.
    const GeometryUtility::Frustum slice = GeometryUtility::CalculateFrustumPlanes(sliceProjection * view);
    const glm::vec3 sunDirection = sun->direction();
    settledCasters_.clear();
    movingCasters_.clear();
    uint64_t key = kFnvBasis, movingKey = kFnvBasis;
    for (uint32_t index : casters_) {
        const SceneDrawList::Item& item = scene.items()[index];
        if (!item.castShadows) continue;
        if (item.settled) {
            settledCasters_.push_back(index);
            key = MixCaster(key, item);
        } else if (GlShadowMap::CastsIntoView(item.bounds, sunDirection, lowestReceiver, kCasterReach, slice)) {
            movingCasters_.push_back(index);
            movingKey = MixCaster(movingKey, item);
        }
    }

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, size, size);
    depth_->Use();
    SetMat4(depth_->Uniform("uViewProj"), lightViewProj);
    const bool redraw = refitted || !settledDrawn_ || key != settledKey_;
    if (redraw) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo());
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(scene, settledCasters_, stats);
        settledKey_ = key;
        settledDrawn_ = true;
        ++stats.shadowRedraws;
        settledWindow_.Reset(glm::ivec2(0), glm::ivec2(0));
        patchedMin_ = patchedMax_ = glm::ivec2(0);
    }
    // Casters that have not settled yet but stood still since the last frame (a car that has just
    // stopped, held in park while the clock runs) are in the map as it is.
    if (redraw || movingKey != movingKey_) PatchMovingCasters(scene, lightViewProj, stats);
    movingKey_ = movingKey;

    // Clip space -1..1 to texture space 0..1.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix = toTexture * lightViewProj;
    return true;
}

void GlSceneRenderer::PatchMovingCasters(const SceneDrawList& scene, const glm::mat4& lightViewProj,
                                         RenderBackend::Stats& stats) {
    const int size = shadow_.size();
    // Where the casters fall now: their bounds' corners on the map, with a texel to spare.
    glm::ivec2 min(size), max(0);
    for (uint32_t index : movingCasters_) {
        const Bounds& b = scene.items()[index].bounds;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                              corner & 4 ? b.max().z : b.min().z);
            const glm::vec2 texel = (glm::vec2(lightViewProj * glm::vec4(p, 1.0f)) * 0.5f + 0.5f) * static_cast<float>(size);
            min = glm::min(min, glm::ivec2(glm::floor(texel)) - 1);
            max = glm::max(max, glm::ivec2(glm::ceil(texel)) + 1);
        }
    }
    min = glm::clamp(min, glm::ivec2(0), glm::ivec2(size));
    max = glm::clamp(max, glm::ivec2(0), glm::ivec2(size));
    const bool now = min.x < max.x && min.y < max.y;
    const bool before = patchedMin_.x < patchedMax_.x && patchedMin_.y < patchedMax_.y;
    // Written: where they fell (back to the settled depth) and where they fall.
    glm::ivec2 from = now ? min : patchedMin_, to = now ? max : patchedMax_;
    if (now && before) {
        from = glm::min(from, patchedMin_);
        to = glm::max(to, patchedMax_);
    }
    if (!now && !before) return;
    if (now && !settledWindow_.Holds(from, to)) {
        // The kept depth does not reach: put the settled depth back where they are (the map then
        // holds only settled casters) and read a window around where they are now, with room to
        // move a while before the next read.
        if (before) {
            patch_.Reset(patchedMin_, patchedMax_);
            patch_.CopyFrom(settledWindow_);
            shadow_.Write(patch_);
        }
        const glm::ivec2 margin(size / 8);
        settledWindow_.Reset(glm::max(min - margin, glm::ivec2(0)), glm::min(max + margin, glm::ivec2(size)));
        shadow_.Read(settledWindow_);
        from = min;
        to = max;
    }
    patch_.Reset(from, to);
    patch_.CopyFrom(settledWindow_);
    // The same offset as GL's pass for the settled casters, and the same faces kept.
    patch_.SetOffset(kCasterOffsetFactor, kCasterOffsetUnits);
    const float half = static_cast<float>(size) * 0.5f;
    const glm::mat4 toWindow = glm::translate(glm::mat4(1.0f), glm::vec3(half, half, 0.5f)) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(half, half, 0.5f)) * lightViewProj;
    for (uint32_t index : movingCasters_) {
        const SceneDrawList::Item& item = scene.items()[index];
        const DepthTile::Faces faces = !item.mesh->closed       ? DepthTile::Faces::Both
                                       : Mirrors(item.model)     ? DepthTile::Faces::Clockwise
                                                                 : DepthTile::Faces::CounterClockwise;
        patch_.DrawMesh(*item.mesh, toWindow * item.model, faces);
    }
    shadow_.Write(patch_);
    ++stats.shadowPatches;
    patchedMin_ = now ? min : glm::ivec2(0);
    patchedMax_ = now ? max : glm::ivec2(0);
}

void GlSceneRenderer::DrawCasters(const SceneDrawList& scene, const std::vector<uint32_t>& casters,
                                  RenderBackend::Stats& stats) {
    // The slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kCasterOffsetFactor, kCasterOffsetUnits);
    glCullFace(GL_BACK);
    bool culling = true;
    glEnable(GL_CULL_FACE);
    for (uint32_t index : casters) {
        const SceneDrawList::Item& item = scene.items()[index];
        // A closed mesh's faces turned from the sun lie behind its faces turned to it, so culling
        // them leaves the same map for half the triangles to bin. Open shapes (planes, quads)
        // cast from both faces. The light's view does not mirror the world as the cameras' view
        // does: its front faces are wound counter-clockwise (clockwise again under a mirroring
        // model matrix).
        if (item.mesh->closed != culling) {
            culling = item.mesh->closed;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        if (culling) glFrontFace(Mirrors(item.model) ? GL_CW : GL_CCW);
        const auto& gpu = meshes_.Get(*item.mesh);
        SetMat4(casterModel_, item.model);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->indices().size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

void GlSceneRenderer::DrawSky(const Camera& camera, const glm::mat4& viewProj, const SceneLighting& env) {
    const Light* sun = Light::sun();
    // The triangle lies on the far plane: with the depth test it shades only the pixels no object
    // covered (a fifth of a driving view, not all of it).
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // the full-screen triangle's winding is not the world's
    glDepthMask(GL_FALSE);
    sky_->Use();
    SetMat4(sky_->Uniform("uInverseViewProj"), glm::inverse(viewProj));
    SetVec3(sky_->Uniform("uCameraPos"), camera.transform().position());
    SetVec3(sky_->Uniform("uTop"), glm::vec3(env.skyTopColor));
    SetVec3(sky_->Uniform("uHorizon"), glm::vec3(env.skyHorizonColor));
    SetVec3(sky_->Uniform("uGround"), glm::vec3(env.skyGroundColor));
    SetVec3(sky_->Uniform("uSunDir"), sun ? sun->direction() : glm::vec3(0, -1, 0));
    SetVec3(sky_->Uniform("uSunColor"), sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f));
    glUniform1i(sky_->Uniform("uSunDisc"), env.sunDisc && sun ? 1 : 0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GlSceneRenderer::SetFrameUniforms(const Camera& camera, const glm::mat4& viewProj, const SceneLighting& env,
                                       bool shadowOn, const glm::mat4& shadowMatrix) {
    const Light* sun = Light::sun();
    const QualitySettings::Level& quality = QualitySettings::current();
    litInUse_ = &Lit(shadowOn ? quality.shadowTaps : 0);
    const GlShader& lit = *litInUse_->shader;
    shadowOn = shadowOn && litInUse_ != &lit_[0];
    lit.Use();
    SetMat4(lit.Uniform("uViewProj"), viewProj);
    SetVec3(lit.Uniform("uCameraPos"), cameraPosition_);
    SetVec3(lit.Uniform("uSunDir"), sun ? glm::normalize(sun->direction()) : glm::vec3(0, -1, 0));
    SetVec3(lit.Uniform("uSunColor"), sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f));
    SetVec3(lit.Uniform("uAmbientSky"), glm::vec3(env.ambientSkyColor) * env.ambientIntensity);
    SetVec3(lit.Uniform("uAmbientGround"), glm::vec3(env.ambientGroundColor) * env.ambientIntensity);
    glUniform1i(lit.Uniform("uFogOn"), env.fog ? 1 : 0);
    SetVec3(lit.Uniform("uFogColor"), glm::vec3(env.fogColor));
    glUniform2f(lit.Uniform("uFogRange"), env.fogStartDistance, InverseSpan(env.fogStartDistance, env.fogEndDistance));
    glUniform1i(lit.Uniform("uShadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowOn ? shadow_.texture() : 0);
    if (shadowOn) {
        SetMat4(lit.Uniform("uShadowMatrix"), shadowMatrix);
        glUniform1f(lit.Uniform("uShadowStrength"), std::clamp(sun->shadowStrength, 0.0f, 1.0f));
        const float reach = std::min(quality.shadowDistance, camera.farClipPlane);
        glUniform1f(lit.Uniform("uShadowNormalOffset"), fit_.texel());
        glUniform2f(lit.Uniform("uShadowFade"), reach * 0.8f, InverseSpan(reach * 0.8f, reach));
        glUniform1f(lit.Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadow_.size()));
    }
}

void GlSceneRenderer::SortNearToFar(const SceneDrawList& scene, std::vector<uint32_t>& items) const {
    // Near first, so the depth test rejects what they hide before it is shaded. The key is the
    // distance to the bounds' centre: it puts the ground, whose centre is far off, after the cones
    // and cars that stand on it, where the nearest point of its bounds (under the camera) would put
    // it first and shade it under all of them. Ties go by item index (the gathering order), so a
    // frame is drawn the same way every run; std::sort needs no scratch buffer, stable_sort would
    // take one from the heap every frame.
    sortKeys_.resize(scene.items().size());
    for (uint32_t index : items) sortKeys_[index] = glm::length(scene.items()[index].bounds.center - cameraPosition_);
    std::sort(items.begin(), items.end(), [&](uint32_t a, uint32_t b) {
        return sortKeys_[a] < sortKeys_[b] || (sortKeys_[a] == sortKeys_[b] && a < b);
    });
}

void GlSceneRenderer::DrawItems(const SceneDrawList& scene, const std::vector<uint32_t>& items, bool transparentPass,
                                RenderBackend::Stats& stats) {
    const PerDrawUniforms& perDraw = litInUse_->perDraw;
    for (uint32_t index : items) {
        const SceneDrawList::Item& item = scene.items()[index];
        const auto& gpu = meshes_.Get(*item.mesh);
        bool bound = false;
        const auto& subMeshes = item.mesh->subMeshes();
        for (std::size_t s = 0; s < subMeshes.size(); ++s) {
            const Material& m = MaterialFor(item, s, *fallback_);
            const bool transparent = m.renderMode == Material::RenderMode::Transparent;
            if (transparent != transparentPass) {
                if (transparent) transparent_.push_back(index);
                continue;
            }
            if (!bound) {
                // A mirrored object's front faces are wound the other way round.
                glFrontFace(Mirrors(item.model) ? GL_CCW : GL_CW);
                SetMat4(perDraw.model, item.model);
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
                glUniformMatrix3fv(perDraw.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
                glUniform1i(perDraw.receiveShadows, item.receiveShadows ? 1 : 0);
                glBindVertexArray(gpu.vao);
                bound = true;
            }
            glUniform4fv(perDraw.color, 1, glm::value_ptr(m.color()));
            SetVec3(perDraw.emission, glm::vec3(m.emissionColor()));
            glUniform1f(perDraw.gloss, std::clamp(m.glossiness(), 0.0f, 1.0f));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(subMeshes[s].indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(subMeshes[s].firstIndex) * sizeof(uint32_t)));
            ++stats.drawCalls;
        }
    }
    glFrontFace(GL_CW);
}

void GlSceneRenderer::Draw(const Camera& camera, const SceneDrawList& scene, GLuint framebuffer, const Rect& viewport,
                           RenderBackend::Stats& stats, bool startFromBlack) {
    const SceneLighting& env = RenderSettings::Active();
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 viewProj = camera.projectionMatrix() * view;
    cameraPosition_ = camera.transform().position();

    scene.Cull(GeometryUtility::CalculateFrustumPlanes(viewProj), camera.cullingMask, visible_);
    ++stats.cameras;
    stats.visibleItems += static_cast<int>(visible_.size());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // The world is +Z forward with +X right (left-handed): faces wound clockwise, seen from the
    // front, are the front faces.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const GLint x = static_cast<GLint>(viewport.x + 0.5f), y = static_cast<GLint>(viewport.y + 0.5f);
    const GLsizei w = static_cast<GLsizei>(viewport.xMax() + 0.5f) - x, h = static_cast<GLsizei>(viewport.yMax() + 0.5f) - y;
    const bool inView = w > 0 && h > 0;

    glm::mat4 shadowMatrix(1.0f);
    const bool shadowOn = inView && DrawShadows(camera, view, scene, shadowMatrix, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (startFromBlack) {
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!inView) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox:
            // The sky is drawn after the opaque objects, only where they left the far plane.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case Camera::ClearFlags::Nothing: break;
    }

    SetFrameUniforms(camera, viewProj, env, shadowOn, shadowMatrix);
    transparent_.clear();
    SortNearToFar(scene, visible_);
    DrawItems(scene, visible_, false, stats);
    if (camera.clearFlags == Camera::ClearFlags::Skybox) {
        DrawSky(camera, viewProj, env);
        litInUse_->shader->Use();
    }
    if (!transparent_.empty()) {
        transparent_.erase(std::unique(transparent_.begin(), transparent_.end()), transparent_.end());
        std::vector<uint32_t>& order = transparentOrder_;
        order.assign(transparent_.begin(), transparent_.end());
        const glm::vec3 eye = cameraPosition_;
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return glm::length(scene.items()[a].bounds.center - eye) > glm::length(scene.items()[b].bounds.center - eye);
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        DrawItems(scene, order, true, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
