// The preference store contract, run against every implementation: the game must not be able to
// tell the unit-test store from the player's file.
#include "tests/support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using engine::PreferenceStore;
using engine::PrefKind;
using engine::PrefValue;

// The typed fixture asks nothing of a factory but a default constructor and Make(), so another
// implementation joins the contract by adding such a struct to Stores.
struct MemoryStoreFactory {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<engine::MemoryPreferenceStore>(); }
};

// Holds the temporary folder as well, so the folder lasts as long as the factory and not just for
// the call to Make().
struct SqliteStoreFactory {
    TempDir dir;
    std::unique_ptr<PreferenceStore> Make()
    {
        auto result = engine::SqlitePreferenceStore::Open(dir / "prefs.sqlite");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. After a failed open the test receives a null store.
        EXPECT_TRUE(result.store) << result.message;
        return std::move(result.store);
    }
};

template <class Factory>
class PreferenceStoreContract : public ::testing::Test {
protected:
    // Must stay declared before store: members are built in this order and destroyed in reverse,
    // so the store is gone before the factory and its folder are.
    Factory factory;
    std::unique_ptr<PreferenceStore> store = factory.Make();
};

using Stores = ::testing::Types<MemoryStoreFactory, SqliteStoreFactory>;
class StoreNames {
public:
    // GoogleTest calls this with each type in Stores and puts the result in the suite's name,
    // where it would otherwise put the type's index.
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, MemoryStoreFactory> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferenceStoreContract, Stores, StoreNames);

// Values the game writes and odd ones it might: extremes, text in the game's languages, bytes that
// SQL or C strings treat specially.
struct Entry {
    std::string key;
    PrefValue value;
};

// The index given to each PrefValue fixes its kind: 0 is int, 1 is float, 2 is string, which is
// the order Write relies on. Keys must stay unique, because the tests compare the number of stored
// keys with the number of entries, 18 here.
std::vector<Entry> Entries()
{
    using namespace std::string_literals;
    // The s suffix matters on literals with a NUL inside: without it the text would be taken as a
    // C string and end at the NUL, turning "key\0tail" into a second "key".
    return {
        {"LastLevel", PrefValue(std::in_place_index<0>, 12)},
        {"IntMin", PrefValue(std::in_place_index<0>, std::numeric_limits<std::int32_t>::min())},
        {"IntMax", PrefValue(std::in_place_index<0>, std::numeric_limits<std::int32_t>::max())},
        {"PlayerCoin", PrefValue(std::in_place_index<1>, 5000.0f)},
        {"Tenth", PrefValue(std::in_place_index<1>, 0.1f)},
        {"FloatMax", PrefValue(std::in_place_index<1>, std::numeric_limits<float>::max())},
        {"Denormal", PrefValue(std::in_place_index<1>, std::numeric_limits<float>::denorm_min())},
        {"NegativeZero", PrefValue(std::in_place_index<1>, -0.0f)},
        {"UserName", PrefValue(std::in_place_index<2>, "Çağrı Öztürk")},
        {"Empty", PrefValue(std::in_place_index<2>, "")},
        {"Cyrillic", PrefValue(std::in_place_index<2>, "Водитель 🚗")},
        {"WithNul", PrefValue(std::in_place_index<2>, "a\0b"s)},
        {"ИмяКлюча ğüşiöç", PrefValue(std::in_place_index<0>, 7)},
        {"Car\"Quoted\" 'single'", PrefValue(std::in_place_index<0>, 1)},
        {"x'); DROP TABLE prefs; --", PrefValue(std::in_place_index<2>, "'); DELETE FROM prefs; --")},
        {"", PrefValue(std::in_place_index<1>, 2.5f)},
        {"key\0tail"s, PrefValue(std::in_place_index<0>, 3)},
        {"key", PrefValue(std::in_place_index<0>, 4)}, // must not collide with "key\0tail"
    };
}

bool SameValue(const PrefValue& a, const PrefValue& b)
{
    // Besides telling kinds apart, this makes the std::get<float>(b) below valid; on a variant
    // holding another kind it would throw.
    if (a.index() != b.index())
        return false;
    if (const auto* f = std::get_if<float>(&a)) // bit-exact: -0.0 must stay -0.0
        return std::signbit(*f) == std::signbit(std::get<float>(b)) && *f == std::get<float>(b);
    return a == b;
}

// Chooses the setter by the kind the entry holds and passes its result on, so callers can assert
// that the write succeeded. The default branch is index 2, the string.
bool Write(PreferenceStore& store, const Entry& e)
{
    switch (e.value.index()) {
    case 0: return store.SetInt(e.key, std::get<0>(e.value));
    case 1: return store.SetFloat(e.key, std::get<1>(e.value));
    default: return store.SetString(e.key, std::get<2>(e.value));
    }
}

TYPED_TEST(PreferenceStoreContract, AbsentKeysReadTheDefaultOfEachKind)
{
    // The fixture is a template base here, so its members are found only through this->.
    auto& store = *this->store;
    EXPECT_EQ(store.GetInt("IsInGameTutorial"), 0);
    EXPECT_EQ(store.GetFloat("PlayerCoin"), 0.0f);
    EXPECT_EQ(store.GetString("UserName"), "");
    // The getters return the same for an absent key as for a stored zero or empty string; HasKey,
    // Kind and Read are what tell the two apart.
    EXPECT_FALSE(store.HasKey("IsInGameTutorial"));
    EXPECT_EQ(store.Kind("IsInGameTutorial"), PrefKind::None);
    EXPECT_FALSE(store.Read("IsInGameTutorial"));
    // Checked after the lookups, so it also shows that reading an absent key does not create it.
    EXPECT_TRUE(store.Keys().empty());
}

TYPED_TEST(PreferenceStoreContract, EveryValueComesBackExactlyWithItsKind)
{
    auto& store = *this->store;
    const auto entries = Entries();
    // Everything is written before anything is read back, so a key that overwrites another shows
    // up below as a wrong value or a short key count.
    for (const auto& e : entries)
        ASSERT_TRUE(Write(store, e)) << e.key;

    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        const auto read = store.Read(e.key);
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameValue(*read, e.value));
        EXPECT_TRUE(store.HasKey(e.key));
        EXPECT_EQ(store.Kind(e.key), engine::KindOf(e.value));
        // Read with the other kinds: the default, never a conversion.
        if (e.value.index() != 0) {
            // The float 5000.0 under "PlayerCoin", for example, must read as the int 0 and not as
            // 5000.
            EXPECT_EQ(store.GetInt(e.key), 0);
        }
        if (e.value.index() != 1) {
            EXPECT_EQ(store.GetFloat(e.key), 0.0f);
        }
        if (e.value.index() != 2) {
            EXPECT_EQ(store.GetString(e.key), "");
        }
    }
    EXPECT_EQ(store.Keys().size(), entries.size());
}

// The usual save: a key written again with its own kind. Only that key takes the new value, also
// where another key is the same bytes up to a NUL.
TYPED_TEST(PreferenceStoreContract, RewritingAKeyWithItsKindReplacesOnlyItsValue)
{
    auto& store = *this->store;
    const auto entries = Entries();
    for (const auto& e : entries)
        ASSERT_TRUE(Write(store, e)) << e.key;

    // Makes a different value of the same kind: 12 becomes -13, 5000.0 becomes -5000.0 and a
    // string gains "!". The bitwise complement also works for the smallest int, whose negation
    // would overflow. A zero of either sign becomes 1.0, so more than its sign changes.
    const auto changed = [](const PrefValue& v) {
        switch (v.index()) {
        case 0: return PrefValue(std::in_place_index<0>, ~std::get<0>(v));
        case 1: return PrefValue(std::in_place_index<1>, std::get<1>(v) == 0.0f ? 1.0f : -std::get<1>(v));
        default: return PrefValue(std::in_place_index<2>, std::get<2>(v) + "!");
        }
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].key);
        const Entry again{entries[i].key, changed(entries[i].value)};
        ASSERT_TRUE(Write(store, again));
        // A write that changes nothing must still report success.
        ASSERT_TRUE(Write(store, again)) << "the same value once more";
        // Rereads every key after each step: entries 0 to i must hold their changed values and the
        // later ones their first values. At i = 1, entries 0 and 1 are changed and 2 to 17 are
        // not, so a write that lands on another key is caught at the step that made it.
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const auto read = store.Read(entries[j].key);
            ASSERT_TRUE(read) << entries[j].key;
            EXPECT_TRUE(SameValue(*read, j <= i ? changed(entries[j].value) : entries[j].value)) << entries[j].key;
        }
    }
    EXPECT_EQ(store.Keys().size(), entries.size());
}

TYPED_TEST(PreferenceStoreContract, AnEmptyViewIsTheEmptyString)
{
    // A default string_view has no characters and may have no pointer either.
    auto& store = *this->store;
    ASSERT_TRUE(store.SetInt(std::string_view(), 5));
    EXPECT_EQ(store.GetInt(""), 5);
    ASSERT_TRUE(store.SetString("Plate", std::string_view()));
    // GetString returns "" for an absent key too, so Kind is what proves that the empty string was
    // stored.
    EXPECT_EQ(store.Kind("Plate"), PrefKind::String);
    EXPECT_EQ(store.GetString("Plate"), "");
    EXPECT_TRUE(store.DeleteKey(std::string_view()));
    EXPECT_FALSE(store.HasKey(""));
}

TYPED_TEST(PreferenceStoreContract, WritingAnotherKindReplacesValueAndKind)
{
    auto& store = *this->store;
    ASSERT_TRUE(store.SetInt("SpinTimer", 3600));
    ASSERT_TRUE(store.SetFloat("SpinTimer", 59.5f));
    EXPECT_EQ(store.Kind("SpinTimer"), PrefKind::Float);
    EXPECT_EQ(store.GetFloat("SpinTimer"), 59.5f);
    // The old int 3600 must be gone, and 59.5 must not be cut down to 59.
    EXPECT_EQ(store.GetInt("SpinTimer"), 0);

    ASSERT_TRUE(store.SetString("SpinTimer", "0:59:07"));
    EXPECT_EQ(store.GetString("SpinTimer"), "0:59:07");
    EXPECT_EQ(store.GetFloat("SpinTimer"), 0.0f);

    ASSERT_TRUE(store.SetInt("SpinTimer", -1));
    EXPECT_EQ(store.GetInt("SpinTimer"), -1);
    // Four writes under three kinds leave one key: a write replaces the entry and does not add one
    // per kind.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"SpinTimer"});
}

TYPED_TEST(PreferenceStoreContract, DeleteRemovesOnlyThatKey)
{
    auto& store = *this->store;
    ASSERT_TRUE(store.SetInt("EULA", 1));
    ASSERT_TRUE(store.SetInt("Consent", 1));
    EXPECT_TRUE(store.DeleteKey("EULA"));
    EXPECT_FALSE(store.HasKey("EULA"));
    EXPECT_EQ(store.GetInt("EULA"), 0);
    EXPECT_EQ(store.GetInt("Consent"), 1);
    EXPECT_TRUE(store.DeleteKey("EULA")) << "deleting an absent key is not a failure";
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"Consent"});

    // A deleted key can be used again, even with another kind than it had before.
    ASSERT_TRUE(store.SetString("EULA", "back"));
    EXPECT_EQ(store.GetString("EULA"), "back");
}

TYPED_TEST(PreferenceStoreContract, NonFiniteFloatsAreRefusedAndTheOldValueKept)
{
    auto& store = *this->store;
    ASSERT_TRUE(store.SetFloat("PlayerCoin", 120.5f));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        // Cleared on each pass, so every one of the three bad values has to log its own message.
        engine::Log::Clear();
        EXPECT_FALSE(store.SetFloat("PlayerCoin", bad)) << bad;
        EXPECT_TRUE(engine::Log::Contains("non-finite float under \"PlayerCoin\""));
        EXPECT_EQ(store.GetFloat("PlayerCoin"), 120.5f);
        // Refusing a write to a new key must not leave the key behind with some default value.
        EXPECT_FALSE(store.SetFloat("Fresh", bad));
        EXPECT_FALSE(store.HasKey("Fresh"));
    }
}

TYPED_TEST(PreferenceStoreContract, KeysAreListedInByteOrder)
{
    auto& store = *this->store;
    // "ä" is 0xC3 0xA4 in UTF-8: after every ASCII key, whatever the machine's locale says.
    for (const char* key : {"b", "ä", "B", "a10", "a2", "", "Z"})
        ASSERT_TRUE(store.SetInt(key, 1));
    // Bytes are compared from the left, so "a10" comes before "a2" because '1' is below '2'.
    // Capitals sort before small letters, and the empty key before everything.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"", "B", "Z", "a10", "a2", "b", "ä"}));
}

} // namespace
