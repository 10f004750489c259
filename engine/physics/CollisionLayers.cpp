/*
 * Keeps unique layer names and a collision matrix stored as one 32-bit row per layer. Each edit of
 * the matrix writes both layers' rows, so either row answers whether two layers touch, and a row
 * can be handed out directly as a mask.
 */
#include "engine/physics/CollisionLayers.h"

#include <cassert>

namespace engine {

namespace {
// At namespace scope because name() returns a reference, which has to outlast the call.
const std::string kNoName;
}

CollisionLayers::CollisionLayers()
{
    names_[0] = "Default";
    matrix_.fill(kAllLayers);
}

bool CollisionLayers::setName(int layer, std::string_view name)
{
    if (!isValid(layer))
        return false;
    if (!name.empty()) {
        const int holder = layerOf(name);
        // Giving a layer the name it already holds succeeds; only a different holder blocks it.
        if (holder >= 0 && holder != layer)
            return false;
    }
    names_[layer] = std::string(name);
    return true;
}

const std::string& CollisionLayers::name(int layer) const
{
    return isValid(layer) ? names_[layer] : kNoName;
}

int CollisionLayers::layerOf(std::string_view name) const
{
    if (name.empty())
        return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name)
            return i;
    return -1;
}

std::uint32_t CollisionLayers::maskOf(std::initializer_list<std::string_view> names) const
{
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = layerOf(n);
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return mask;
}

void CollisionLayers::setCollides(int a, int b, bool collide)
{
    assert(isValid(a) && isValid(b) && "collision layer out of range");
    if (collide) {
        // For a = 2 and b = 5, row 2 gains bit 5 (0x20) and row 5 gains bit 2 (0x04).
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool CollisionLayers::collides(int a, int b) const
{
    assert(isValid(a) && isValid(b) && "collision layer out of range");
    return (matrix_[a] >> b) & 1u;
}

std::uint32_t CollisionLayers::collisionMask(int layer) const
{
    assert(isValid(layer) && "collision layer out of range");
    return matrix_[layer];
}

} // namespace engine
