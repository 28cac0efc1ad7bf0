#pragma once
#include "engine/nrbf/ByteCursor.h"
#include "engine/nrbf/Value.h"

namespace eng::nrbf {

// Reads one untyped primitive value of `type` from the input, checking it: a Char must be
// one well-formed UTF-8 sequence and a Decimal a plain decimal number text.
Value read_primitive(ByteCursor& in, PrimitiveType type);

} // namespace eng::nrbf
