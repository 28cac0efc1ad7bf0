#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

// The settings popup: the control scheme (on-screen buttons, tilt, steering wheel) and the
// sound, both saved in the record. Re-applies the saved choices each time it is shown.
class SettingMenuManger : public eng::Component {
public:
    // The three scheme buttons' pictures.
    eng::Handle<eng::Image> Tilt;
    eng::Handle<eng::Image> Steering;
    eng::Handle<eng::Image> buttons;
    // Two pictures per scheme: 0 not chosen, 1 chosen.
    std::vector<std::string> TiltSprite;
    std::vector<std::string> SteeringSprite;
    std::vector<std::string> buttonsSprite;
    // The sound switch; its value changes run ToggleSound.
    eng::Handle<eng::Toggle> toggleSound;

    void on_enable() override;

    // 0 buttons, 1 tilt, 2 steering wheel; any other number changes nothing. Saves the
    // record in every case.
    void ChangeController(int index);
    // The switch's value becomes the master volume and the record's isSoundOn; saves.
    void ToggleSound();

private:
    static void ShowPicture(const eng::Handle<eng::Image>& image,
                            const std::vector<std::string>& sprites, bool chosen);
};
