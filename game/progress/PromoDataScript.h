#pragma once
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

// One default promotion, copied into a fresh promotion list.
class PromoDataScript : public eng::Component {
public:
    std::int32_t Id = 0;         // promotion number, from 1; picks picture Id - 1; default 0
    std::string gameLink;        // address opened on a click; default empty
    bool isPromoClicked = false; // already clicked; default false
};
