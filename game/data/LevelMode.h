#pragma once

// Only NormalPark levels grade stars and pay coins at the finish.
enum class LevelMode : int { NormalPark = 0, TimerPark = 1, HellModePark = 2, RushModePark = 3 };
