/*
 * Reinterprets stored bits as floating point; a single takes the low 32.
 */
#include "engine/nrbf/Value.h"

#include <bit>

namespace eng::nrbf {

float Value::as_single() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}
double Value::as_double() const {
    return std::bit_cast<double>(bits);
}

} // namespace eng::nrbf
