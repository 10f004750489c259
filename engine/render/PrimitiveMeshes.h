#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>

namespace engine {

/// The shapes content builds its world from. Sizes follow the usual editor primitives so authored
/// scales read the same: Cube 1×1×1; Sphere diameter 1; Cylinder and Capsule diameter 1, height 2,
/// along Y; Cone base diameter 1 at y = -0.5, apex at y = +0.5; Plane 10×10 in XZ facing +Y;
/// Quad 1×1 in XY facing -Z; Ramp a wedge filling the unit cube, floor at y = -0.5, the slope
/// rising from the front-bottom edge (z = -0.5) to the back-top edge (z = +0.5).
enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Ramp };

/// One shared mesh per primitive, built on first use and kept for the run.
class PrimitiveMeshes {
public:
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
    static std::string_view Name(PrimitiveType type);

    /// Round shapes are built with this many segments around (a compromise between a smooth
    /// silhouette and the triangle count of a car's four wheels).
    static constexpr int kSegments = 24;
    static constexpr int kRings = 12;  ///< latitude bands of the sphere (capsule caps get half each)
};

}  // namespace engine
