#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// The rush panel's best-score board: per vehicle kind its best score and the park count of that
// run, and over all kinds the largest park count. Read from the store at menu start.
class RushBoard : public engine::Behaviour {
public:
    engine::Ref<engine::Text> RushBestHighScore;  ///< the overall best park count
    engine::Ref<engine::Text> highScoreBusText, highParkSpotBusText;
    engine::Ref<engine::Text> highScoreTruckText, hightParkSpotTruckText;
    engine::Ref<engine::Text> highScoreTrailerText, hightScoreParkSpotTrailerText;
    engine::Ref<engine::Text> highScoreCarText, hightScoreParkSpotCarText;

    float busHighScore = 0.0f, truckHighScore = 0.0f, trailerHighScore = 0.0f, carHighScore = 0.0f;
    float busHighScoreParkSpot = 0.0f, truckHighScoreParkSpot = 0.0f, trailerHighScoreParkSpot = 0.0f,
          carHighScoreParkSpot = 0.0f;
    std::vector<float> RushAllHighScores;  ///< park counts: bus, truck, trailer, car

    void WriteRushHighScores();

    /// A stored number in its shortest form: 18 → "18", 2.5 → "2.5" (no fixed decimals, no groups).
    static std::string General(float value);
};
