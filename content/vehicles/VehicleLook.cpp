#include "content/vehicles/VehicleLook.h"

#include "engine/core/GameObject.h"

void VehicleLook::Dress(engine::GameObject& part, const PartLook& look) {
    // See the header: renderers are added here once content links engine_render.
    (void)part;
    (void)look;
}
