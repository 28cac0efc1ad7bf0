/*
 * Links the open scopes of a thread through previous_ and swaps noted original ids for those of
 * their copies.
 */
#include "engine/core/CloneScope.h"

namespace eng {

thread_local CloneScope* CloneScope::current_ = nullptr;

CloneScope::CloneScope() : previous_(current_) {
    current_ = this;
}

CloneScope::~CloneScope() {
    // Scopes must close innermost first, or current_ could point at a dead one.
    current_ = previous_;
}

void CloneScope::map(ObjectId original, ObjectId copy) {
    map_[original] = copy;
}

void CloneScope::redirect() {
    for (ObjectId* slot : noted_) {
        auto found = map_.find(*slot);
        if (found != map_.end()) {
            *slot = found->second;
        }
    }
    noted_.clear();
}

} // namespace eng
