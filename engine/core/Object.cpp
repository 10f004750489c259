/*
 * Ties an Object's lifetime to a registry slot, taken on construction and released on destruction,
 * and hands destroy and keep-across-loads requests to Lifecycle.
 */
#include "engine/core/Object.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : handle_(ObjectRegistry::Add(this)), instanceId_(nextInstanceId++) {}

Object::Object(std::string objectName) : Object() { name = std::move(objectName); }

// Runs after the derived destructors, so handles to this object still resolve while those run.
Object::~Object() { ObjectRegistry::Remove(handle_); }

void Object::Destroy(Object* object, float delaySeconds) { Lifecycle::RequestDestroy(object, delaySeconds); }

void Object::Destroy(Object& object, float delaySeconds) { Destroy(&object, delaySeconds); }

void Object::DontDestroyOnLoad(Object* object) { Lifecycle::KeepAcrossLoads(object); }

void Object::DontDestroyOnLoad(Object& object) { DontDestroyOnLoad(&object); }

}  // namespace engine
