#pragma once
#include "game/progress/PlayerDataSerializeable.h"
#include "game/progress/PromoDataSrialized.h"

#include <string>

// The save record and the promotion list as JSON, for reading a file by eye or in a
// script. Members appear under their declared names in file order. A list is
// {"capacity": N, "version": V, "items": [...]} and an absent list or text is null.
// Floats use the shortest text that reads back to the same value; NaN and the
// infinities, which JSON has no number for, are the strings "NaN", "Infinity" and
// "-Infinity".
class RecordJson {
public:
    static std::string Format(const PlayerDataSerializeable& record);
    static std::string Format(const PromoDataSrialized& list);
};
