/*
 * Generates the triangle meshes of the basic shapes in code and keeps each one for reuse. Get
 * looks in a static cache and, on a miss, runs the builder for that shape. The builder feeds
 * corners and outward directions to a MeshBuilder, whose Finish hands the collected arrays to a
 * new Mesh. Triangles never share vertices, so neighbouring faces can meet in a hard edge or,
 * given equal normals, a smooth one.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Collects triangles; every face is given with its outward direction and the winding is fixed
// to match, so a builder cannot turn a face inside out by listing corners the wrong way round.
class MeshBuilder {
public:
    // The cross product points to the side from which a, b, c run counter-clockwise; when it
    // opposes the summed normals, two corners and their normals change places. For a = (0,0,0), b
    // = (1,0,0), c = (0,0,1) and normals (0,1,0), the cross product is (0,-1,0) and the dot
    // product -3, so b and c swap.
    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 na, glm::vec3 nb, glm::vec3 nc) {
        const glm::vec3 outward = na + nb + nc;
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
            std::swap(b, c);
            std::swap(nb, nc);
        }
        const auto base = static_cast<uint32_t>(positions.size());
        positions.insert(positions.end(), {a, b, c});
        normals.insert(normals.end(), {na, nb, nc});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    // The direction may have any length but zero, as it is normalized here: the ramp's (0,1,-1)
    // becomes about (0,0.71,-0.71).
    void FlatTri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
        const glm::vec3 n = glm::normalize(outward);
        Tri(a, b, c, n, n, n);
    }
    /// Corners in order around the face (either direction).
    void FlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
        FlatTri(a, b, c, outward);
        FlatTri(a, c, d, outward);
    }
    // Corners must follow the perimeter, because the split runs along the a-c diagonal.
    void SmoothQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 na, glm::vec3 nb, glm::vec3 nc,
                    glm::vec3 nd) {
        Tri(a, b, c, na, nb, nc);
        Tri(a, c, d, na, nc, nd);
    }

    // Call this last: the arrays are moved into the mesh and the builder is left without its data.
    std::shared_ptr<Mesh> Finish(std::string_view name) {
        auto mesh = std::make_shared<Mesh>(std::string(name));
        mesh->SetData(std::move(positions), std::move(normals), std::move(indices));
        return mesh;
    }

private:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> indices;
};

// Callers pass i + 1 without wrapping: at i = kSegments the angle is a full turn and lands on the
// start again, within rounding. With 24 segments a step is 15 degrees, so i = 6 gives about (0, y,
// radius).
glm::vec3 Around(int i, float radius, float y) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / PrimitiveMeshes::kSegments;
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

std::shared_ptr<Mesh> BuildCube() {
    MeshBuilder b;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            // The other two axes span the face. For axis 0, side +1, they are y and z, and the
            // corners run (0.5,-0.5,-0.5), (0.5,0.5,-0.5), (0.5,0.5,0.5), (0.5,-0.5,0.5); side -1
            // uses the same order and relies on Tri to flip it.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 corner[4];
            const float su[4] = {-h, h, h, -h}, sv[4] = {-h, -h, h, h};
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = side * h;
                corner[k][u] = su[k];
                corner[k][v] = sv[k];
            }
            b.FlatQuad(corner[0], corner[1], corner[2], corner[3], n);
        }
    }
    return b.Finish("Cube");
}

// A sphere-swept segment: radius r, the straight part from y = -half to +half (0 for a sphere).
// Bands below the equator belong to the lower cap, the others to the upper one.
std::shared_ptr<Mesh> BuildRound(std::string_view name, float r, float half) {
    MeshBuilder b;
    const int rings = PrimitiveMeshes::kRings;
    auto normalAt = [&](int i, int ring) {
        const float lat = glm::pi<float>() * (static_cast<float>(ring) / rings - 0.5f);
        const float lon = glm::two_pi<float>() * static_cast<float>(i) / PrimitiveMeshes::kSegments;
        return glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    };
    for (int band = 0; band < rings; ++band) {
        // With 12 rings, bands 0 to 5 move down and 6 to 11 move up, so ring 6, the equator, is
        // the rim of both caps. kRings must stay even, or a band would straddle the equator.
        const glm::vec3 shift(0.0f, band * 2 < rings ? -half : half, 0.0f);
        for (int i = 0; i < PrimitiveMeshes::kSegments; ++i) {
            const glm::vec3 n00 = normalAt(i, band), n10 = normalAt(i + 1, band);
            const glm::vec3 n01 = normalAt(i, band + 1), n11 = normalAt(i + 1, band + 1);
            const glm::vec3 p00 = n00 * r + shift, p10 = n10 * r + shift;
            const glm::vec3 p01 = n01 * r + shift, p11 = n11 * r + shift;
            // At a pole two corners of the quad coincide, so one triangle covers it; a SmoothQuad
            // would add a second one with no area.
            if (band == 0) {
                b.Tri(p00, p11, p01, n00, n11, n01);  // p00 and p10 are both the south pole
            } else if (band == rings - 1) {
                b.Tri(p00, p10, p11, n00, n10, n11);  // p01 and p11 are both the north pole
            } else {
                b.SmoothQuad(p00, p10, p11, p01, n00, n10, n11, n01);
            }
        }
    }
    // Closes the gap between the shifted caps. Its normals are horizontal, like those at the
    // equator, so no seam shows in the shading.
    if (half > 0.0f) {
        for (int i = 0; i < PrimitiveMeshes::kSegments; ++i) {
            const glm::vec3 a = Around(i, r, -half), bq = Around(i + 1, r, -half);
            const glm::vec3 c = Around(i + 1, r, half), d = Around(i, r, half);
            const glm::vec3 na = glm::normalize(glm::vec3(a.x, 0, a.z)), nb = glm::normalize(glm::vec3(bq.x, 0, bq.z));
            b.SmoothQuad(a, bq, c, d, na, nb, nb, na);
        }
    }
    return b.Finish(name);
}

std::shared_ptr<Mesh> BuildCylinder() {
    MeshBuilder b;
    const float r = 0.5f, h = 1.0f;
    const glm::vec3 top(0.0f, h, 0.0f), bottom(0.0f, -h, 0.0f);
    for (int i = 0; i < PrimitiveMeshes::kSegments; ++i) {
        const glm::vec3 a0 = Around(i, r, -h), a1 = Around(i + 1, r, -h);
        const glm::vec3 b0 = Around(i, r, h), b1 = Around(i + 1, r, h);
        const glm::vec3 n0 = glm::normalize(glm::vec3(a0.x, 0, a0.z)), n1 = glm::normalize(glm::vec3(a1.x, 0, a1.z));
        b.SmoothQuad(a0, a1, b1, b0, n0, n1, n1, n0);
        // The caps get their own vertices with vertical normals, which keeps the rim a hard edge
        // against the smooth side.
        b.FlatTri(top, b0, b1, {0, 1, 0});
        b.FlatTri(bottom, a1, a0, {0, -1, 0});
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> BuildCone() {
    MeshBuilder b;
    const float r = 0.5f, h = 0.5f;
    const glm::vec3 apex(0.0f, h, 0.0f), base(0.0f, -h, 0.0f);
    // Side normals lean up by the slope (radius over height of 1).
    auto sideNormal = [&](float angleIndex) {
        const float a = glm::two_pi<float>() * angleIndex / PrimitiveMeshes::kSegments;
        // The y part is 0.5 / 1 = 0.5. At angle 0 the side runs along (-0.5, 1, 0), and its dot
        // product with (1, 0.5, 0) is 0, so the normal is perpendicular to it.
        return glm::normalize(glm::vec3(std::cos(a), r / (2.0f * h), std::sin(a)));
    };
    for (int i = 0; i < PrimitiveMeshes::kSegments; ++i) {
        const glm::vec3 a0 = Around(i, r, -h), a1 = Around(i + 1, r, -h);
        // The apex has no single normal, so each triangle takes the one halfway between its two
        // rim corners.
        b.Tri(a0, a1, apex, sideNormal(i), sideNormal(i + 1), sideNormal(i + 0.5f));
        b.FlatTri(base, a1, a0, {0, -1, 0});
    }
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> BuildPlane() {
    MeshBuilder b;
    const float s = 5.0f;
    b.FlatQuad({-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}, {0, 1, 0});
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> BuildQuad() {
    MeshBuilder b;
    const float s = 0.5f;
    b.FlatQuad({-s, -s, 0}, {s, -s, 0}, {s, s, 0}, {-s, s, 0}, {0, 0, -1});
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> BuildRamp() {
    MeshBuilder b;
    const float h = 0.5f;
    const glm::vec3 fl(-h, -h, -h), fr(h, -h, -h);   // front edge, on the floor
    const glm::vec3 bl(-h, -h, h), br(h, -h, h);     // back edge, floor
    const glm::vec3 tl(-h, h, h), tr(h, h, h);       // back edge, top
    b.FlatQuad(fl, fr, br, bl, {0, -1, 0});                         // floor
    b.FlatQuad(bl, br, tr, tl, {0, 0, 1});                          // back wall
    b.FlatQuad(fl, fr, tr, tl, glm::vec3(0, 1, -1));                // slope
    b.FlatTri(fl, bl, tl, {-1, 0, 0});
    b.FlatTri(fr, br, tr, {1, 0, 0});
    return b.Finish("Ramp");
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Get(PrimitiveType type) {
    // Indexed by the enum value: a new shape needs a larger array and a case below, or its slot
    // stays null when closed is set.
    static std::array<std::shared_ptr<Mesh>, 8> cache;
    auto& slot = cache[static_cast<std::size_t>(type)];
    if (slot) return slot;
    switch (type) {
        case PrimitiveType::Cube: slot = BuildCube(); break;
        case PrimitiveType::Sphere: slot = BuildRound("Sphere", 0.5f, 0.0f); break;
        case PrimitiveType::Cylinder: slot = BuildCylinder(); break;
        case PrimitiveType::Capsule: slot = BuildRound("Capsule", 0.5f, 0.5f); break;
        case PrimitiveType::Cone: slot = BuildCone(); break;
        case PrimitiveType::Plane: slot = BuildPlane(); break;
        case PrimitiveType::Quad: slot = BuildQuad(); break;
        case PrimitiveType::Ramp: slot = BuildRamp(); break;
    }
    // Plane and Quad are single sheets with an open border; the other shapes enclose a volume.
    slot->closed = type != PrimitiveType::Plane && type != PrimitiveType::Quad;
    return slot;
}

// Primitive::Create takes these as the object name when the caller gives none.
std::string_view PrimitiveMeshes::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cone: return "Cone";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
        case PrimitiveType::Ramp: return "Ramp";
    }
    return "Primitive";
}

}  // namespace engine
