#include "game/menus/SettingMenuManger.h"

#include "engine/audio/AudioListener.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"
#include "packages/carcontrol/CarSettings.h"

#include <array>

namespace {

struct Scheme {
    bool tilt;     // picture of the tilt button chosen; accelerometer steering on
    bool steering; // picture of the wheel button chosen; wheel steering on
    bool buttons;  // picture of the buttons button chosen
    const char* analyticsName;
};

// Indexed by the record's SelectedControl.
constexpr std::array<Scheme, 3> Schemes{{
    {false, false, true, "Buttons"},
    {true, false, false, "Tilt"},
    {false, true, false, "Steering"},
}};

} // namespace

void SettingMenuManger::on_enable() {
    const PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
    }
    ChangeController(record->SelectedControl);
    // A different value makes the switch report the change, which runs ToggleSound.
    if (eng::Toggle* toggle = toggleSound.get()) {
        toggle->set_is_on(record->isSoundOn);
    }
}

void SettingMenuManger::ShowPicture(const eng::Handle<eng::Image>& image,
                                    const std::vector<std::string>& sprites, bool chosen) {
    const std::size_t index = chosen ? 1 : 0;
    if (eng::Image* picture = image.get(); picture != nullptr && index < sprites.size()) {
        picture->sprite = sprites[index];
    }
}

void SettingMenuManger::ChangeController(int index) {
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (index >= 0 && static_cast<std::size_t>(index) < Schemes.size()) {
        const Scheme& scheme = Schemes[static_cast<std::size_t>(index)];
        ShowPicture(Tilt, TiltSprite, scheme.tilt);
        ShowPicture(Steering, SteeringSprite, scheme.steering);
        ShowPicture(buttons, buttonsSprite, scheme.buttons);
        pkg::CarSettings::useAccelerometerForSteering = scheme.tilt;
        pkg::CarSettings::useSteeringWheelForSteering = scheme.steering;
        if (record != nullptr) {
            record->SelectedControl = index;
        }
        MenuAds::AddEvent("ChangeController", {{"ControllerType", scheme.analyticsName}});
    }
    static_cast<void>(MenuRecord::Save()); // the last step: a failed save is already logged
}

void SettingMenuManger::ToggleSound() {
    const eng::Toggle* toggle = toggleSound.get();
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (toggle == nullptr || record == nullptr) {
        return;
    }
    eng::AudioListener::set_volume(toggle->is_on() ? 1.0f : 0.0f);
    record->isSoundOn = toggle->is_on();
    static_cast<void>(MenuRecord::Save());
}
