#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The 32 named collision layers and the symmetric matrix of which layers touch.
/// Layer 0 is "Default"; the others are unnamed until the project names them. A fresh matrix lets
/// every layer collide with every other. A layer is an index 0..31; a layer mask has bit `1 << layer`
/// set for each layer it includes (ray casts take masks).
class CollisionLayers {
public:
    static constexpr int kCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    CollisionLayers();

    static bool isValid(int layer) { return layer >= 0 && layer < kCount; }

    /// Names `layer`; an empty name frees it. Fails on a bad index or a name another layer holds.
    bool setName(int layer, std::string_view name);
    /// Empty for an unnamed layer or a bad index.
    const std::string& name(int layer) const;
    /// The layer called `name`, or -1 when no layer has that name.
    int layerOf(std::string_view name) const;
    /// Mask of the named layers; a name no layer has contributes nothing.
    std::uint32_t maskOf(std::initializer_list<std::string_view> names) const;

    /// Symmetric: setting (a, b) also sets (b, a).
    void setCollides(int a, int b, bool collide);
    bool collides(int a, int b) const;
    /// The layers that `layer` touches, as a mask.
    std::uint32_t collisionMask(int layer) const;

private:
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> matrix_;
};

} // namespace engine
