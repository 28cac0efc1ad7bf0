#pragma once
#include "engine/core/ObjectId.h"

#include <unordered_map>
#include <vector>

namespace eng {

// Copying a template tree copies its components by value, handles included. While a
// scope is open, every copied handle notes where it lives; once the whole tree is copied,
// redirect() points each noted handle that named an object of the original tree at that
// object's copy. Handles to objects outside the tree keep pointing where they did.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    void map(ObjectId original, ObjectId copy);
    void redirect();

    // Called by Handle's copy constructor; costs one branch when no copy is under way.
    static void note(ObjectId& slot) {
        if (current_) {
            current_->noted_.push_back(&slot);
        }
    }

private:
    static thread_local CloneScope* current_;
    CloneScope* previous_ = nullptr;
    std::unordered_map<ObjectId, ObjectId> map_;
    std::vector<ObjectId*> noted_;
};

} // namespace eng
