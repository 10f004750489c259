#include "engine/app/WindowInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"

namespace engine {

struct WindowInput::Link {
    explicit Link(SDL_Window* window) : source(window) {}
    SdlInputSource source;
    bool open = true;  // false once the window side is gone
};

/// What the input system holds: the shared source, polled while the window side is open.
class WindowInput::LinkedSource final : public InputSource {
public:
    explicit LinkedSource(std::shared_ptr<Link> link) : link_(std::move(link)) {}
    void Poll(std::vector<InputEvent>& out) override {
        if (link_->open) link_->source.Poll(out);
    }

private:
    std::shared_ptr<Link> link_;
};

WindowInput::WindowInput(SDL_Window* window) : window_(window) {}

WindowInput::~WindowInput() {
    if (link_) link_->open = false;
}

bool WindowInput::attached() const {
    // The input system's end holds the other reference; alone, this one is stale.
    return link_ && link_.use_count() > 1;
}

bool WindowInput::Attach() {
    if (attached()) return true;
    if (link_) link_->open = false;
    link_.reset();
    InputSystem* input = Runtime::GetSystem<InputSystem>();
    if (!input) return false;
    link_ = std::make_shared<Link>(window_);
    input->AddSource(std::make_unique<LinkedSource>(link_));
    return true;
}

void WindowInput::HandleEvent(const SDL_Event& event) {
    if (attached()) link_->source.Handle(event);
}

}  // namespace engine
