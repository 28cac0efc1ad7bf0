#pragma once
#include <cstdint>

// Graphics quality levels; the gaps between the values are part of them.
enum class Quality : std::int32_t {
    Lowest = 100,
    Poor = 190,
    Low = 200,
    Medium = 210,
    High = 300,
    Highest = 500,
};
