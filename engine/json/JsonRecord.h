#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// Plain records <-> JSON, fields in declaration order.
///
/// A record lists its fields once, in a member template that both directions use:
///
///     struct Colour {
///         float r = 0, g = 0, b = 0, a = 0;
///         template <class V> void Fields(V& v) { v("r", r); v("g", g); v("b", b); v("a", a); }
///     };
///
/// Field kinds: bool; integers (a JSON integer in the field's range; a JSON number with an
/// integral value such as 5.0 is accepted too); float and double (any JSON number; null reads as
/// 0, because a NaN or ±inf field is written as null); std::string; enums (their underlying
/// integer, not checked against the enumerators); std::vector of any of these; nested records.
///
/// Reading: keys missing from the JSON leave the field as it was (its default); unknown keys are
/// ignored; a value of the wrong type stops the read with an error that names the field path,
/// e.g. "cars[3].price: expected number, got string". After an error the record may be partly
/// filled: parse into a fresh copy and assign it only when the result is ok.
namespace engine::json {

struct LoadResult {
    bool ok = true;
    std::string error; ///< empty when ok

    explicit operator bool() const { return ok; }
};

/// Deeper documents are rejected by Parse: far more than any record needs, and far less than
/// what would overflow the stack when such a document is later dumped or destroyed.
inline constexpr int kMaxDepth = 64;

namespace detail {

struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&)
    {
    }
};

} // namespace detail

template <class R>
concept Record = std::is_class_v<R> && requires(R& r, detail::FieldProbe& probe) { r.Fields(probe); };

template <Record R>
nlohmann::ordered_json ToJson(const R& record);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

std::string DumpCompact(const nlohmann::ordered_json& json);
std::string DumpFailed();
LoadResult ParseDocument(std::string_view text, nlohmann::ordered_json& out);
/// 0.1f as the double 0.1, so a dump shows the digits that were typed.
double ReadableDouble(float value);
LoadResult Fail(const std::string& path, const std::string& what);
std::string Describe(const nlohmann::ordered_json& value);

template <class T>
nlohmann::ordered_json ToValue(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value;
    else if constexpr (std::is_enum_v<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else if constexpr (std::is_integral_v<T>)
        return value;
    else if constexpr (std::is_same_v<T, float>)
        return ReadableDouble(value);
    else if constexpr (std::is_floating_point_v<T>)
        return value;
    else if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (IsVector<T>::value) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& element : value)
            array.push_back(ToValue<typename T::value_type>(element));
        return array;
    } else if constexpr (Record<T>)
        return ToJson(value);
    else
        static_assert(kUnsupported<T>, "field type not supported by engine::json");
}

class Writer {
public:
    explicit Writer(nlohmann::ordered_json& out)
        : out_(out)
    {
    }

    template <class T>
    void operator()(std::string_view name, T& value)
    {
        out_[std::string(name)] = ToValue<std::remove_cv_t<T>>(value);
    }

private:
    nlohmann::ordered_json& out_;
};

template <class T>
LoadResult ReadValue(const nlohmann::ordered_json& j, T& out, const std::string& path);

template <class T>
LoadResult ReadInteger(const nlohmann::ordered_json& j, T& out, const std::string& path)
{
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (!std::in_range<T>(v))
            return Fail(path, "integer " + j.dump() + " out of range");
        out = static_cast<T>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (!std::in_range<T>(v))
            return Fail(path, "integer " + j.dump() + " out of range");
        out = static_cast<T>(v);
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d)
            return Fail(path, "expected integer, got " + Describe(j));
        // 2^63 is exact as a double; everything below it converts to int64 without overflow.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0 ||
            !std::in_range<T>(static_cast<std::int64_t>(d)))
            return Fail(path, "integer " + j.dump() + " out of range");
        out = static_cast<T>(static_cast<std::int64_t>(d));
    } else {
        return Fail(path, "expected integer, got " + Describe(j));
    }
    return {};
}

template <class R>
class Reader {
public:
    Reader(const nlohmann::ordered_json& object, std::string prefix)
        : object_(object)
        , prefix_(std::move(prefix))
    {
    }

    template <class T>
    void operator()(std::string_view name, T& field)
    {
        if (!result.ok)
            return;
        const auto it = object_.find(std::string(name));
        if (it == object_.end())
            return;
        result = ReadValue(*it, field, prefix_ + std::string(name));
    }

    LoadResult result;

private:
    const nlohmann::ordered_json& object_;
    std::string prefix_;
};

template <Record R>
LoadResult ReadRecord(const nlohmann::ordered_json& j, R& record, const std::string& path)
{
    if (!j.is_object())
        return Fail(path, "expected object, got " + Describe(j));
    Reader<R> reader(j, path.empty() ? std::string() : path + ".");
    record.Fields(reader);
    return reader.result;
}

template <class T>
LoadResult ReadValue(const nlohmann::ordered_json& j, T& out, const std::string& path)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean())
            return Fail(path, "expected boolean, got " + Describe(j));
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        auto r = ReadInteger(j, raw, path);
        if (!r)
            return r;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_null()) {
            out = T(0);
        } else if (!j.is_number()) {
            return Fail(path, "expected number, got " + Describe(j));
        } else {
            const double d = j.get<double>();
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                return Fail(path, "number " + j.dump() + " out of range");
            out = static_cast<T>(d);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string())
            return Fail(path, "expected string, got " + Describe(j));
        out = j.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            return Fail(path, "expected array, got " + Describe(j));
        T elements;
        elements.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            auto r = ReadValue(j[i], element, path + "[" + std::to_string(i) + "]");
            if (!r)
                return r;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else if constexpr (Record<T>) {
        return ReadRecord(j, out, path);
    } else {
        static_assert(kUnsupported<T>, "field type not supported by engine::json");
    }
    return {};
}

} // namespace detail

/// The record as a JSON object, fields in declaration order.
template <Record R>
nlohmann::ordered_json ToJson(const R& record)
{
    auto out = nlohmann::ordered_json::object();
    detail::Writer writer(out);
    // Fields is one non-const template for both directions; the writer only reads.
    const_cast<R&>(record).Fields(writer);
    return out;
}

/// Compact JSON text. Never throws: text that is not UTF-8 is written with U+FFFD in its place,
/// NaN and ±inf as null.
template <Record R>
std::string Dump(const R& record) noexcept
{
    try {
        return detail::DumpCompact(ToJson(record));
    } catch (...) {
        return detail::DumpFailed();
    }
}

/// Fills `record` from a JSON value, which must be an object. See the notes at the top.
template <Record R>
LoadResult FromJson(const nlohmann::ordered_json& json, R& record) noexcept
{
    try {
        return detail::ReadRecord(json, record, "");
    } catch (const std::exception& e) {
        return detail::Fail("", e.what());
    }
}

/// Parses `text` into a JSON value with the same guards as Parse (valid UTF-8, numbers within
/// double range, at most kMaxDepth levels), for loaders that read a document without a record.
/// Never throws.
LoadResult ParseValue(std::string_view text, nlohmann::ordered_json& out) noexcept;

/// Parses `text` and fills `record`. Never throws; rejects text that is not JSON, not UTF-8,
/// nested deeper than kMaxDepth, holds numbers beyond double range, or is not an object.
template <Record R>
LoadResult Parse(std::string_view text, R& record) noexcept
{
    try {
        nlohmann::ordered_json document;
        auto result = detail::ParseDocument(text, document);
        if (!result)
            return result;
        return detail::ReadRecord(document, record, "");
    } catch (const std::exception& e) {
        return detail::Fail("", e.what());
    }
}

} // namespace engine::json
