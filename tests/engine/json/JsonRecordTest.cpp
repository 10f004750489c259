/*
 * Checks that plain structs can be written to JSON and read back through a single Fields template
 * that names each member once. The sample types cover nested structs, vectors of vectors, enums
 * and integers of different widths, and the tests pass them through ToJson, Dump and Parse. Parse
 * fills an object the caller already holds, so defaults set beforehand matter, and its result
 * converts to bool and carries an error text. The later tests feed it wrong types, numbers that do
 * not fit, broken text and deep nesting, which must all come back as errors.
 */
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::json::Dump;
using engine::json::Parse;
using engine::json::ToJson;

enum class CarClass { A = 0, B = 1, C = 2, D = 3, E = 4 };
// A one-byte enum, so the range check has to follow the underlying type: 200 fits, while 256 and
// -1 do not.
enum class Tint : std::uint8_t { Plain = 0, Dark = 200 };

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
    // The visitor decides the direction: the same list of names serves writing and reading. The
    // order of the calls is the order of the keys in the output, and a member left out here is
    // neither written nor read.
    template <class V>
    void Fields(V& v)
    {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
    // Compares every member, so a field that gets lost on the way fails the round trip.
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct Car {
    std::string carName;
    int price = 0;
    // The defaults matter: a key that is absent from the JSON leaves the member as it was before
    // the read.
    CarClass carClass = CarClass::E;
    bool owned = false;
    double torque = 0;
    Tint tint = Tint::Plain;
    Colour colour;
    std::vector<int> levels;
    template <class V>
    void Fields(V& v)
    {
        v("carName", carName);
        v("price", price);
        v("carClass", carClass);
        v("owned", owned);
        v("torque", torque);
        v("tint", tint);
        v("colour", colour);
        v("levels", levels);
    }
    friend bool operator==(const Car&, const Car&) = default;
};

struct Catalogue {
    std::vector<Car> cars;
    std::vector<std::vector<float>> grid;
    // The elements of vector<bool> are proxies and cannot be bound to a bool&, so this member
    // needs handling that the other vectors do not.
    std::vector<bool> flags;
    std::int64_t big = 0;
    template <class V>
    void Fields(V& v)
    {
        v("cars", cars);
        v("grid", grid);
        v("flags", flags);
        v("big", big);
    }
    friend bool operator==(const Catalogue&, const Catalogue&) = default;
};

Catalogue Sample()
{
    // Picks values that are easy to lose: floats without an exact binary form, a non-ASCII name,
    // empty lists inside and outside of others, and an enum value above 127.
    Catalogue c;
    c.cars.push_back({"Hatch", 0, CarClass::E, true, 350.5, Tint::Plain, {1, 0.2f, 0.3f, 1}, {1, 2}});
    c.cars.push_back({"Sedan Ç", 12000, CarClass::C, false, 1e5, Tint::Dark, {0, 0, 0, 0.5f}, {}});
    c.grid = {{0.25f, -1.5f}, {}, {3e-5f}};
    c.flags = {true, false, true};
    c.big = -9007199254740993; // beyond double precision: must stay an integer
    return c;
}

TEST(JsonRecord, RoundTripKeepsValuesAndDeclarationOrder)
{
    const Catalogue original = Sample();
    const auto json = ToJson(original);
    std::vector<std::string> order;
    // The keys must come in the order Fields names them; a JSON object that sorts its keys would
    // put carClass before carName.
    for (const auto& [key, value] : json["cars"][0].items())
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"carName", "price", "carClass", "owned", "torque",
                                               "tint", "colour", "levels"}));
    EXPECT_EQ(json["cars"][1]["carClass"], 2) << "enums as their integer";
    EXPECT_EQ(json["cars"][1]["tint"], 200);

    Catalogue read;
    // Starts from an empty catalogue, so whatever ends up in it came from the text.
    const auto result = Parse(Dump(original), read);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(read, original);
}

TEST(JsonRecord, FloatsAreWrittenWithTheirShortDigits)
{
    // 0.1f widened to double would print as 0.10000000149011612; the writer has to keep the digits
    // a float needs. Whole numbers keep their .0.
    EXPECT_EQ(Dump(Colour{0.1f, 0.5f, 1.0f, 0.0f}), R"({"r":0.1,"g":0.5,"b":1.0,"a":0.0})");
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored)
{
    Car car;
    // These values differ from the defaults, so the checks below can tell a field that was kept
    // from one that was reset.
    car.owned = true;
    car.levels = {9};
    car.colour.a = 1;
    const auto result = Parse(R"({"carName":"Bus","unknown":{"deep":[1,2,3]},"colour":{"r":0.5},"price":7})", car);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(car.carName, "Bus");
    EXPECT_EQ(car.price, 7);
    EXPECT_TRUE(car.owned);
    EXPECT_EQ(car.levels, std::vector<int>{9});
    // The nested object is merged as well: r comes from the text, a keeps the 1 set above, and g
    // and b stay 0.
    EXPECT_EQ(car.colour, (Colour{0.5f, 0, 0, 1}));
}

TEST(JsonRecord, WrongValuesAreErrorsNamingTheField)
{
    struct Case {
        const char* json;
        const char* error;
    };
    // The error starts with the path to the value, with indices counted from 0, so the fourth car
    // is cars[3]. A value of the wrong type is named by its type, but a number is quoted as it is:
    // got string, yet got 2.5. At the top level there is no path to give.
    const Case cases[] = {
        {R"({"cars":[{},{},{},{"price":"cheap"}]})", "cars[3].price: expected integer, got string"},
        {R"({"cars":[{"torque":"high"}]})", "cars[0].torque: expected number, got string"},
        {R"({"cars":[{"colour":{"g":true}}]})", "cars[0].colour.g: expected number, got boolean"},
        {R"({"cars":[{"owned":1}]})", "cars[0].owned: expected boolean, got 1"},
        {R"({"cars":[{"carName":null}]})", "cars[0].carName: expected string, got null"},
        {R"({"cars":[{"carClass":"A"}]})", "cars[0].carClass: expected integer, got string"},
        {R"({"cars":[{"levels":[1,2,"3"]}]})", "cars[0].levels[2]: expected integer, got string"},
        {R"({"cars":{}})", "cars: expected array, got object"},
        {R"({"cars":[5]})", "cars[0]: expected object, got 5"},
        {R"({"grid":[[1],[2,"a"]]})", "grid[1][1]: expected number, got string"},
        {R"({"flags":[true,null]})", "flags[1]: expected boolean, got null"},
        // Integers must fit the field.
        {R"({"cars":[{"price":2.5}]})", "cars[0].price: expected integer, got 2.5"},
        {R"({"cars":[{"price":3000000000}]})", "cars[0].price: integer 3000000000 out of range"},
        {R"({"cars":[{"price":-2147483649}]})", "cars[0].price: integer -2147483649 out of range"},
        {R"({"cars":[{"price":1e10}]})", "cars[0].price: integer 10000000000.0 out of range"},
        {R"({"cars":[{"tint":256}]})", "cars[0].tint: integer 256 out of range"},
        {R"({"cars":[{"tint":-1}]})", "cars[0].tint: integer -1 out of range"},
        {R"({"big":18446744073709551615})", "big: integer 18446744073709551615 out of range"},
        {R"({"big":1e19})", "big: integer 1e+19 out of range"},
        {R"({"cars":[{"colour":{"r":1e39}}]})", "cars[0].colour.r: number 1e+39 out of range"},
        // The top level must be an object.
        {"[1,2]", "expected object, got array"},
        {R"("Hatch")", "expected object, got string"},
        {"null", "expected object, got null"},
    };
    for (const auto& c : cases) {
        // A new catalogue each time, because a failed read may leave the target partly filled.
        Catalogue catalogue;
        const auto result = Parse(c.json, catalogue);
        EXPECT_FALSE(result) << c.json;
        EXPECT_EQ(result.error, c.error) << c.json;
    }
}

TEST(JsonRecord, NumbersThatFitAreAccepted)
{
    struct Case {
        const char* json;
        int price;
        double torque;
    };
    // Differs from the default 0, so a torque that was never read can be told from one read as 0.
    constexpr double untouched = 99; // the field's value before the read
    // A number written with a fraction or exponent is fine for an int as long as its value is
    // whole and in range: 5.0 gives 5. A null torque is not the same as a missing one: it sets 0,
    // while a missing key leaves 99.
    const Case cases[] = {
        {R"({"price":5.0})", 5, untouched},
        {R"({"price":-2147483648})", std::numeric_limits<int>::min(), untouched},
        {R"({"price":2147483647})", std::numeric_limits<int>::max(), untouched},
        {R"({"price":-0.0})", 0, untouched},
        {R"({"torque":1e300})", 0, 1e300},
        {R"({"torque":7})", 0, 7},
        {R"({"torque":null})", 0, 0},
        {R"({"price":1,"price":2})", 2, untouched}, // duplicate keys: the last one wins
    };
    for (const auto& c : cases) {
        Car car;
        car.torque = untouched;
        const auto result = Parse(c.json, car);
        ASSERT_TRUE(result) << c.json << ": " << result.error;
        EXPECT_EQ(car.price, c.price) << c.json;
        EXPECT_EQ(car.torque, c.torque) << c.json;
    }
}

TEST(JsonRecord, NonFiniteFloatsDumpAsNullAndReadBackAsZero)
{
    // JSON has no notation for NaN or the infinities, so each of them is written as null and its
    // kind is lost.
    const Colour colour{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1.0f};
    const std::string text = Dump(colour);
    EXPECT_EQ(text, R"({"r":null,"g":null,"b":null,"a":1.0})");
    // Filled with 5 to show that null really writes a 0 and does not skip the field.
    Colour read{5, 5, 5, 5};
    ASSERT_TRUE(Parse(text, read));
    EXPECT_EQ(read, (Colour{0, 0, 0, 1}));
}

TEST(JsonRecord, TextThatIsNotUtf8IsReplacedOnWriteAndRejectedOnRead)
{
    Car car;
    // The bytes ff and fe can never occur in UTF-8. Each one turns into its own replacement
    // character U+FFFD, the bytes EF BF BD, so the written text can be parsed again.
    car.carName = "Plate \xff\xfe 34";
    const std::string text = Dump(car);
    Car read;
    ASSERT_TRUE(Parse(text, read)) << text;
    EXPECT_EQ(read.carName, "Plate \xEF\xBF\xBD\xEF\xBF\xBD 34");

    // Reading is stricter than writing: the same kind of byte inside a string makes the parse
    // fail, and the error has to mention UTF-8.
    const auto bad = Parse("{\"carName\":\"\xff\"}", read);
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("UTF-8"), std::string::npos) << bad.error;
}

TEST(JsonRecord, TextThatIsNotJsonIsAnErrorNeverAnException)
{
    // Covers text that ends too early, text after the end, single quotes and numbers too large for
    // a double.
    for (const char* text : {"", "{", R"({"price":)", R"({"price":1} trailing)", "{'price':1}",
                             R"({"price":1e400})", R"({"price":-1e400})", "\x00{}"}) {
        Car car;
        const auto result = Parse(text, car);
        EXPECT_FALSE(result) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        // The message is meant for people, so the JSON library's own exception prefix must not
        // show through.
        EXPECT_EQ(result.error.find("[json.exception"), std::string::npos) << result.error;
    }
    Car car;
    // The error quotes the number that overflowed, so it can be found in the document.
    EXPECT_NE(Parse(R"({"price":1e400})", car).error.find("1e400"), std::string::npos);
}

// Nested(3) gives {"x":[[]]}. The depth must be at least 2, since 1 would leave the key without a
// value.
std::string Nested(int depth)
{
    // `depth` containers in all: the top object and depth - 1 arrays under an unknown key.
    return R"({"x":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST(JsonRecord, NestingIsCappedAtTheLimit)
{
    Car car;
    // The limit itself still passes and one more level fails. The key is unknown to Car, so the
    // cap also holds for parts of the document that are otherwise ignored.
    EXPECT_TRUE(Parse(Nested(engine::json::kMaxDepth), car));
    const auto tooDeep = Parse(Nested(engine::json::kMaxDepth + 1), car);
    EXPECT_FALSE(tooDeep);
    EXPECT_EQ(tooDeep.error, "nested deeper than 64 levels");
    // A hostile document: one pass, nothing built, no stack overflow later.
    EXPECT_FALSE(Parse(Nested(1'000'000), car));
}

} // namespace
