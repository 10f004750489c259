#pragma once

// A colour as the profile stores it: {"r", "g", "b", "a"}, each 0 … 1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }

    friend bool operator==(const Colour&, const Colour&) = default;
};
