#include "engine/core/BuildScope.h"

#include "engine/core/Lifecycle.h"

#include <exception>

namespace engine {

BuildScope::BuildScope() : mark_(Lifecycle::BeginBuild()), uncaught_(std::uncaught_exceptions()) {}

BuildScope::~BuildScope() {
    // Unwinding from a failed builder: calling game code now could only make matters worse.
    Lifecycle::EndBuild(mark_, std::uncaught_exceptions() == uncaught_);
}

}  // namespace engine
