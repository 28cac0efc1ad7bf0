#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progress/PromoDataScript.h"

#include <vector>

// The default promotions a fresh promotion list is built from.
class PromoData : public eng::Component {
public:
    std::vector<eng::Handle<PromoDataScript>> PromoListList; // in list order; default empty
};
