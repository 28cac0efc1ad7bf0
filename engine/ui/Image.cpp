#include "engine/ui/Image.h"

#include <algorithm>

namespace eng {

void Image::set_fill_amount(float amount) {
    // Written so that NaN fails the test and becomes 0.
    fill_amount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

} // namespace eng
