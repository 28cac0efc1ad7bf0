#pragma once
#include "engine/core/Component.h"

// Hides its interface element when the save record's mode switches the opponents off.
class IndicatorController : public eng::Component {
public:
    void start() override;
};
