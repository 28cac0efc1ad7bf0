#pragma once
#include "engine/core/ObjectId.h"

#include <unordered_map>
#include <unordered_set>

namespace eng {

// Copying a template tree copies its components by value, handles included. While a
// scope is open, every copied handle notes where it lives; once the whole tree is copied,
// redirect() points each noted handle that named an object of the original tree at that
// object's copy. Handles to objects outside the tree keep pointing where they did.
// A handle that dies before redirect() (a temporary in a copy constructor, or a vector's
// old storage after it grew) takes its note with it, so nothing stale is written.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    void map(ObjectId original, ObjectId copy);
    void redirect();

    // Called by Handle's copies and destructor; one branch when no copy is under way.
    static void note(ObjectId& slot) {
        if (current_) {
            current_->noted_.insert(&slot);
        }
    }
    static void forget(ObjectId& slot) {
        if (current_) {
            current_->noted_.erase(&slot);
        }
    }

private:
    static thread_local CloneScope* current_;
    CloneScope* previous_ = nullptr;
    std::unordered_map<ObjectId, ObjectId> map_;
    std::unordered_set<ObjectId*> noted_;
};

} // namespace eng
