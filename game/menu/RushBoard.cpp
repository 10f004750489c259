/*
 * Copies the stored rush records into fields and writes them to the board's texts.
 * WriteRushHighScores reads a score and a park count for four vehicle kinds, picks the largest
 * park count as the headline and formats the numbers through General. Calling it again refreshes
 * the fields and the texts from the store.
 */
#include "game/menu/RushBoard.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/ui/Text.h"

#include <algorithm>
#include <sstream>

namespace {

// A text the scene has not wired is skipped, so a partial board still fills the rest.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

std::string RushBoard::General(float value) {
    // Whole numbers stay plain up to six digits, so 123456 prints as "123456", but 1234567 prints
    // as "1.23457e+06".
    std::ostringstream out;
    out << value;  // default float form: shortest of fixed and scientific, six significant digits
    return out.str();
}

void RushBoard::WriteRushHighScores() {
    RushAllHighScores.clear();
    busHighScore = Prefs::Get(Keys::RushHighScore(LevelCarType::Bus));
    truckHighScore = Prefs::Get(Keys::RushHighScore(LevelCarType::Truck));
    trailerHighScore = Prefs::Get(Keys::RushHighScore(LevelCarType::Trailer));
    carHighScore = Prefs::Get(Keys::RushHighScore(LevelCarType::Normal));
    busHighScoreParkSpot = Prefs::Get(Keys::RushTotalParkSpot(LevelCarType::Bus));
    truckHighScoreParkSpot = Prefs::Get(Keys::RushTotalParkSpot(LevelCarType::Truck));
    trailerHighScoreParkSpot = Prefs::Get(Keys::RushTotalParkSpot(LevelCarType::Trailer));
    carHighScoreParkSpot = Prefs::Get(Keys::RushTotalParkSpot(LevelCarType::Normal));
    // Holds four entries from here on, zeros included, so the maximum below is never taken over an
    // empty range.
    RushAllHighScores = {busHighScoreParkSpot, truckHighScoreParkSpot, trailerHighScoreParkSpot, carHighScoreParkSpot};

    // The headline is the most spots parked in one run, whichever vehicle scored more points.
    SetText(RushBestHighScore, General(*std::max_element(RushAllHighScores.begin(), RushAllHighScores.end())));
    SetText(highScoreBusText, General(busHighScore));
    SetText(highParkSpotBusText, General(busHighScoreParkSpot));
    SetText(highScoreTruckText, General(truckHighScore));
    SetText(hightParkSpotTruckText, General(truckHighScoreParkSpot));
    SetText(highScoreTrailerText, General(trailerHighScore));
    SetText(hightScoreParkSpotTrailerText, General(trailerHighScoreParkSpot));
    SetText(highScoreCarText, General(carHighScore));
    SetText(hightScoreParkSpotCarText, General(carHighScoreParkSpot));
}
