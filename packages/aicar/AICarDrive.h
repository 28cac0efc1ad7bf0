#pragma once

namespace pkg {

class AICarController;

// The AI car's Bullet raycast vehicle and its driver, behind AICarController.
class AICarDrive {
public:
    explicit AICarDrive(AICarController& owner) : owner_(&owner) {}

private:
    AICarController* owner_;
};

} // namespace pkg
