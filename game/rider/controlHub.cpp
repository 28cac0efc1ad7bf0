/*
 * Publishes the rider's hub through Instance after the base class wakes.
 */
#include "game/rider/controlHub.h"

eng::Handle<controlHub> controlHub::Instance;

void controlHub::awake() {
    pkg::RiderInput::awake();
    Instance = this;
}
