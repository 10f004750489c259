#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Layer names and masks. A layer is 0..31; a mask has bit `1 << layer` set for each layer in it.
/// The names are project settings (see PhysicsSettings for the defaults); content may name more.
class LayerMask {
public:
    /// The layer called `name`, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    /// Mask of the named layers; unknown names add nothing. `GetMask("Player", "Level")`.
    template <class... Names>
    static std::uint32_t GetMask(const Names&... names)
    {
        return GetMask({std::string_view(names)...});
    }
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Names a free layer (an empty name frees it). False, with a logged error, for a layer out of
    /// range or a name another layer has.
    static bool SetLayerName(int layer, std::string_view name);
};

} // namespace engine
