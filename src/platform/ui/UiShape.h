#pragma once

// The shapes and icon glyphs the interface draws without art files.
enum class UiShape {
    Circle,
    Ring,
    RoundedBox,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Fist,
    Kick,
    Crosshair,
    Hand,
    Car,
    Exit,
    Rotate,
    Gear,
    Cart,
};
