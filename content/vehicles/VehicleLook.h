#pragma once

#include "content/vehicles/PartLook.h"

namespace engine {
class GameObject;
}

// The one place where vehicle templates become visible. Every template calls Dress for each of
// its visible parts (body shell and cabin, rims, calipers, lights, plates) with the part's look.
//
// Dressing a part means: a MeshFilter with the primitive `look.shape` and a MeshRenderer on
// `part`; a material of `look.color` and `look.emission`; for a paintable part, the material held
// by the bodyMaterial component of the nearest ancestor (made on first use from `look.color`, so
// every paintable part of one car shares it and paint reaches all of them). Mirror and rear-view
// objects get their cameras the same way when the renderer's cameras are wired to the interface.
//
// A paintable part with no bodyMaterial above it is drawn with a material of its own (and a
// logged warning): a template mistake should show as an unpainted part, not a missing one.
// The drive model, physics and the game code never depend on a part being drawn, and writers of
// the body colour still test bodyMaterial's material before using it (an undressed body has none).
class VehicleLook {
public:
    static void Dress(engine::GameObject& part, const PartLook& look);
};
