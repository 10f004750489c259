#pragma once

#include <functional>

// Where the coin operations of the profile reach the interface: the menu controller (coin text,
// coin-fail popup) and the interface-sound controller (coin sound) plug in here when they register
// and leave when they go. With nobody plugged in, the coin operations only change the balance.
//
// Each hook remembers its owner, so an old controller leaving after a new one registered (the
// order of a scene change) does not unplug the new one.
class CoinFeedback {
public:
    using Callback = std::function<void()>;

    static void SetCoinSound(const void* owner, Callback playCoinSound);
    static void SetCoinText(const void* owner, Callback refreshCoinText);
    static void SetCoinFailPopup(const void* owner, Callback openCoinFailPopup);

    // Unplugs every hook `owner` holds; hooks of other owners stay.
    static void Clear(const void* owner);
    // Unplugs everything (tests, between runs).
    static void Reset();

    static void PlayCoinSound();
    static void RefreshCoinText();
    static void OpenCoinFailPopup();

private:
    struct Hook {
        const void* owner = nullptr;
        Callback callback;
    };

    static void Call(const Hook& hook);

    static Hook coinSound_;
    static Hook coinText_;
    static Hook coinFailPopup_;
};
