/*
 * Fills a memory store, dumps it to text and parses that text back, so kinds and values are judged
 * by what a JSON reader would see. The ordered JSON type keeps members in the order of the text,
 * which lets the key order be checked. The raw text is searched only where the spelling of a
 * number matters.
 */
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PrefsDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

TEST(PrefsDump, EmptyStoreIsAnEmptyObject)
{
    engine::MemoryPreferenceStore store;
    EXPECT_EQ(ordered_json::parse(engine::PrefsDump::Dump(store)), ordered_json::object());
}

TEST(PrefsDump, KindsCanBeToldApartInTheText)
{
    engine::MemoryPreferenceStore store;
    store.SetInt("LastLevel", 3);
    // This float has no fraction, so it stays a float only if the text keeps its ".0"; a plain
    // 5000 would parse as an integer.
    store.SetFloat("PlayerCoin", 5000.0f);
    store.SetFloat("Tenth", 0.1f);
    store.SetFloat("Huge", 1e20f);
    store.SetString("UserName", "Ayşe \"the\" driver");
    store.SetString("Count", "5"); // a string that looks like a number stays a string

    const std::string text = engine::PrefsDump::Dump(store);
    const auto json = ordered_json::parse(text);

    std::vector<std::string> order;
    for (const auto& [key, value] : json.items())
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"Count", "Huge", "LastLevel", "PlayerCoin", "Tenth",
                                               "UserName"}));
    EXPECT_TRUE(json["LastLevel"].is_number_integer());
    EXPECT_EQ(json["LastLevel"], 3);
    for (const char* key : {"PlayerCoin", "Tenth", "Huge"}) {
        EXPECT_TRUE(json[key].is_number_float()) << key;
        // The text is parsed as a double and narrowed to float, so the short form 0.1 must land on
        // exactly the float that was stored.
        EXPECT_EQ(json[key].get<float>(), store.GetFloat(key)) << key;
    }
    EXPECT_TRUE(json["Count"].is_string());
    EXPECT_EQ(json["UserName"], "Ayşe \"the\" driver");
    // Readable: the float as typed, not its binary expansion.
    EXPECT_NE(text.find("\"Tenth\": 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"PlayerCoin\": 5000.0"), std::string::npos) << text;
}

TEST(PrefsDump, BytesThatAreNotUtf8StillGiveValidJson)
{
    engine::MemoryPreferenceStore store;
    store.SetString("Plate", "34 \xff\xfe AB");
    store.SetInt("Key\xc3", 1);
    // The parser throws on invalid UTF-8, so bytes passed through unchanged would fail here. \xff
    // and \xfe never occur in UTF-8, and \xc3 starts a two-byte sequence that the key's end cuts
    // short; each becomes U+FFFD, the bytes EF BF BD.
    const auto json = ordered_json::parse(engine::PrefsDump::Dump(store));
    EXPECT_EQ(json["Plate"], "34 \xEF\xBF\xBD\xEF\xBF\xBD AB");
    EXPECT_EQ(json["Key\xEF\xBF\xBD"], 1);
}

} // namespace
