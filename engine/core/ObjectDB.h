#pragma once
#include "engine/core/ObjectId.h"

#include <cstddef>
#include <cstdint>

namespace eng {

class Object;

// The table of every live engine object, indexed by slot. Objects add themselves when
// constructed and remove themselves when destroyed; handles look objects up here, so a
// handle to a destroyed object reads as absent instead of dangling. Main thread only.
class ObjectDB {
public:
    static ObjectId add(Object& object);
    static void remove(ObjectId id);
    // The object with this id, or nullptr when it has been destroyed (or id is null).
    static Object* get(ObjectId id);
    // When the live object with this id was made, counted over all objects (see
    // Object::creation_order); 0 for an id that finds nothing.
    static std::uint64_t creation_order(ObjectId id);
    static std::size_t live_count();
};

} // namespace eng
