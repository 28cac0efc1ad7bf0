#pragma once

namespace pkg {

class BicycleController;

// The bicycle's wheel, drive and balance simulation behind BicycleController.
class BicyclePhysics {
public:
    explicit BicyclePhysics(BicycleController& owner) : owner_(&owner) {}

private:
    BicycleController* owner_;
};

} // namespace pkg
