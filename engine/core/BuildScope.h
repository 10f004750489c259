#pragma once

#include <cstddef>

namespace engine {

/// While a BuildScope lives, components added to active objects do not get Awake/OnEnable yet;
/// when it ends they get them, object by object in creation order. This is how a builder wires
/// the public fields of what it creates before Awake reads them. Scene loads and
/// Resources::Instantiate open one around their builders; content code that assembles objects
/// outside a builder may open its own. Scopes nest: an inner scope awakes only its own objects.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    std::size_t mark_;
    int uncaught_;
};

}  // namespace engine
