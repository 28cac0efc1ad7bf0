#pragma once

class PromoClickController;

// Sends "PromoClicked" to the analytics relay after each promotion click the controller
// handles (its onPromoClicked hook). The scene that places a promotion button calls this.
void ConnectPromoClicks(PromoClickController& promotion);
