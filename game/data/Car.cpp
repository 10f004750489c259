#include "game/data/Car.h"

namespace {

// Main thread only, like every catalogue operation; 0 is never handed out.
std::uint64_t nextIdentity = 1;

} // namespace

Car::Car()
    : identity_(nextIdentity++)
{
}

void Car::TakeNewIdentity()
{
    identity_ = nextIdentity++;
}
