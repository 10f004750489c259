/*
 * Keeps one static slot per coin effect and forwards each trigger to the callback registered last,
 * doing nothing while that slot is empty.
 */
#include "game/data/CoinFeedback.h"

#include <utility>

CoinFeedback::Hook CoinFeedback::coinSound_;
CoinFeedback::Hook CoinFeedback::coinText_;
CoinFeedback::Hook CoinFeedback::coinFailPopup_;

void CoinFeedback::SetCoinSound(const void* owner, Callback playCoinSound)
{
    coinSound_ = {owner, std::move(playCoinSound)};
}

void CoinFeedback::SetCoinText(const void* owner, Callback refreshCoinText)
{
    coinText_ = {owner, std::move(refreshCoinText)};
}

void CoinFeedback::SetCoinFailPopup(const void* owner, Callback openCoinFailPopup)
{
    coinFailPopup_ = {owner, std::move(openCoinFailPopup)};
}

void CoinFeedback::Clear(const void* owner)
{
    // One owner may hold several slots, so all three are checked instead of stopping at the first
    // match.
    for (Hook* hook : {&coinSound_, &coinText_, &coinFailPopup_}) {
        if (hook->owner == owner)
            *hook = {};
    }
}

void CoinFeedback::Reset()
{
    coinSound_ = {};
    coinText_ = {};
    coinFailPopup_ = {};
}

void CoinFeedback::PlayCoinSound() { Call(coinSound_); }
void CoinFeedback::RefreshCoinText() { Call(coinText_); }
void CoinFeedback::OpenCoinFailPopup() { Call(coinFailPopup_); }

void CoinFeedback::Call(const Hook& hook)
{
    // Copy first: a hook may unplug itself (a controller going away) while it runs.
    Callback callback = hook.callback;
    // Invoking an empty std::function throws std::bad_function_call, so a slot with nobody plugged
    // in must be skipped.
    if (callback)
        callback();
}
