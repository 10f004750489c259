#pragma once

namespace engine {
class GameObject;
}
class MenuKit;
class MenuManagement;

// The licence and privacy card shown until the player accepts: links to both documents, decline
// and accept. Accepting also closes it.
class EulaPanelBuilder {
public:
    static engine::GameObject& Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu);
};
