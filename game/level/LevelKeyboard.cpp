/*
 * Turns key edges into calls on the level controller, so a pedal or lever gets one call per press
 * or release, not one per frame held. Steering also compares the keys held now with the previous
 * frame's state. Nothing is sent while the controller is missing or the level is finished or
 * paused.
 */
#include "game/level/LevelKeyboard.h"

#include "game/cameras/DriftCamera.h"
#include "game/level/GameManagement.h"

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;

bool Down(KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); }
bool Up(KeyCode a, KeyCode b) { return Input::GetKeyUp(a) || Input::GetKeyUp(b); }
bool Held(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); }

}  // namespace

void LevelKeyboard::Update() {
    GameManagement* level = gameManagement.get();
    if (!level || level->isFinished || level->isPaused) return;

    if (Down(KeyCode::UpArrow, KeyCode::W)) level->gas();
    if (Up(KeyCode::UpArrow, KeyCode::W)) level->gasKes();
    if (Down(KeyCode::DownArrow, KeyCode::S)) level->fren();
    if (Up(KeyCode::DownArrow, KeyCode::S)) level->frenKes();

    // Like the two steering buttons: the side held last wins, straight once neither is held.
    const bool left = Held(KeyCode::LeftArrow, KeyCode::A);
    const bool right = Held(KeyCode::RightArrow, KeyCode::D);
    if (Down(KeyCode::LeftArrow, KeyCode::A)) level->sol();
    if (Down(KeyCode::RightArrow, KeyCode::D)) level->sag();
    // With A held, pressing D calls sag(); letting D go calls sol() again, and letting A go too
    // calls duz(). A pause leaves steeringHeld_ untouched, so keys let go meanwhile still
    // straighten the wheel afterwards.
    if (steeringHeld_ && !left && !right) level->duz();
    else if (Up(KeyCode::LeftArrow, KeyCode::A) && right) level->sag();
    else if (Up(KeyCode::RightArrow, KeyCode::D) && left) level->sol();
    steeringHeld_ = left || right;

    if (Input::GetKeyDown(KeyCode::F)) level->SetGearD();
    if (Input::GetKeyDown(KeyCode::N)) level->SetGearN();
    if (Input::GetKeyDown(KeyCode::R)) level->SetGearR();
    if (Input::GetKeyDown(KeyCode::P)) level->SetGearP();
    if (Input::GetKeyDown(KeyCode::C) && level->driftCamera) level->driftCamera->ChangeCam();
}
