#pragma once

// The object layers of the race scene whose drawing distance the race cameras shorten
// (LayerCullingScript: 14 to 120 m, 16 to 80 m, 21 to 60 m). Everything else is layer 0.
namespace SceneLayers {

// Roof furniture no larger than SmallPropSize in any direction: a few pixels beyond 120 m.
inline constexpr int SmallProps = 14;
inline constexpr float SmallPropSize = 3.0f;
// Loose props: the lap line's crates and drum.
inline constexpr int Props = 16;
// Birds of the clear day.
inline constexpr int FarLife = 21;

} // namespace SceneLayers
