#pragma once

struct CommandLine;

// One run of the game as the command line asks for it: opens the player's store, registers the
// content, starts the first scene and drives frames until the run is over. Returns the exit status:
// 0 done, 1 the store could not be opened or a script check failed, 2 a bad request (an unknown
// scene, a script that does not read), 3 no screen at all could be opened.
class GameSession {
public:
    static int Run(const CommandLine& options);

    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;  ///< s of simulated time a frame
    static constexpr int kDefaultHeadlessFrames = 60;          ///< without --frames
};
