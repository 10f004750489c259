/*
 * Looks up the lot's half size, falling back to the usual one.
 */
#include "content/environments/LotExtent.h"

#include "engine/core/GameObject.h"

glm::vec2 LotExtent::Find() {
    if (const LotExtent* lot = engine::Object::FindObjectOfType<LotExtent>()) return lot->halfSize;
    return kUsualHalfSize;
}
