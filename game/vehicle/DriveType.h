#pragma once

// Which axle the engine drives. A wheel exactly on the vehicle's centre line (local z = 0) counts
// with the front axle for driving, so it is driven unless the vehicle is rear-wheel driven.
enum class DriveType : int { RearWheelDrive = 0, FrontWheelDrive = 1, AllWheelDrive = 2 };
