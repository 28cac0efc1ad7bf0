#pragma once
#include "engine/core/Component.h"

// Makes its object grow into view each time it is shown: width and height scale from 0
// back to their size over 1 second, exponential ease in and out; depth is untouched.
class ScaleSample : public eng::Component {
public:
    void on_enable() override;
};
