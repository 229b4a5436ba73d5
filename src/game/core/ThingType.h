#pragma once

// What a Thing is; set on its template and never changed.
enum class ThingType { Enemy = 0, Arm = 1, Vehicle = 2 };
