#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

// The loading popup's progress bar.
class Loading : public eng::Component {
public:
    eng::Handle<eng::Image> fillBar; // the bar; default none

    // 0 empty .. 1 full.
    void OnValueUpdate(float value);
};
