#pragma once

#include <string>
#include <utility>

// A preference key together with the kind of value stored under it. The kind is part of the type,
// so a key written as a float cannot be read as an int (the store would answer the default).
template <class T>
class PrefKey {
public:
    using Value = T;

    explicit PrefKey(std::string name)
        : name_(std::move(name))
    {
    }

    const std::string& name() const { return name_; }

    friend bool operator==(const PrefKey&, const PrefKey&) = default;

private:
    std::string name_;
};

using IntKey = PrefKey<int>;
using FloatKey = PrefKey<float>;
using StringKey = PrefKey<std::string>;
