/*
 * The root object of the promotion file, wrapping one optional list.
 */
#pragma once
#include "game/progress/PromoDataSerializeableScript.h"
#include "game/progress/RecordList.h"

#include <optional>

// The saved promotion list.
struct PromoDataSrialized {
    // nullopt stands for a stored null, which is distinct from an empty list.
    std::optional<RecordList<PromoDataSerializeableScript>> PromoListList;

    bool operator==(const PromoDataSrialized&) const = default;
};
