#pragma once
#include "engine/core/Component.h"

namespace pkg {

// A held state for a driving control that is not (only) a touch button: a desktop key
// binding or a test sets `held` while the control is down. The driving buttons read it
// beside the object's eng::Button.
class PressSource : public eng::Component {
public:
    bool held = false;
};

} // namespace pkg
