#pragma once
#include "engine/input/Key.h"

#include <string_view>

namespace eng {

// The key's name, as the input tapes and the controls file write it ("W", "Escape",
// "Alpha2"), and back (Unknown for a name that is no key's).
std::string_view key_name(Key key);
Key key_from_name(std::string_view name);

} // namespace eng
