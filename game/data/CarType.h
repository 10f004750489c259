#pragma once

// Kind of a catalogue car: chooses camera presets, cosmetics and sounds.
enum class CarType : int { Normal = 0, Bus = 1, Trailer = 2, Truck = 3 };
