#pragma once

#include <string>

#include "game/data/PrefKey.h"

#include "engine/prefs/PlayerPrefs.h"

// Typed access to the preference store: the key decides the kind, so `Prefs::Get(Keys::PlayerCoin)`
// is a float and `Prefs::Get(Keys::Car(name))` an int. An absent key reads 0, 0.0 or "".
// Set and Delete return true once the change is stored for good; a failure is logged by the store.
class Prefs {
public:
    static int Get(const IntKey& key) { return engine::PlayerPrefs::GetInt(key.name()); }
    static float Get(const FloatKey& key) { return engine::PlayerPrefs::GetFloat(key.name()); }
    static std::string Get(const StringKey& key) { return engine::PlayerPrefs::GetString(key.name()); }

    static bool Set(const IntKey& key, int value) { return engine::PlayerPrefs::SetInt(key.name(), value); }
    static bool Set(const FloatKey& key, float value) { return engine::PlayerPrefs::SetFloat(key.name(), value); }
    static bool Set(const StringKey& key, const std::string& value)
    {
        return engine::PlayerPrefs::SetString(key.name(), value);
    }

    template <class T>
    static bool Has(const PrefKey<T>& key)
    {
        return engine::PlayerPrefs::HasKey(key.name());
    }

    template <class T>
    static bool Delete(const PrefKey<T>& key)
    {
        return engine::PlayerPrefs::DeleteKey(key.name());
    }

    // A float key written with an int literal is still a float; an int key must not silently
    // take a float (the fraction would be lost).
    static bool Set(const IntKey& key, float value) = delete;
    static bool Set(const IntKey& key, double value) = delete;
};
