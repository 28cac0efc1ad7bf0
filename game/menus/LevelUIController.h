#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PlayerDataSerializeable;

// One level button of the level page: its number, its lock state (a plain lock, or the
// video badge on the next level when a video is ready), which button is drawn (open or
// selected) and its stars.
class LevelUIController : public eng::Component {
public:
    std::int32_t levelID = 1;                       // the level number; default 1
    eng::Handle<eng::GameObject> freeLockedImage;   // badge: open it with a video
    eng::Handle<eng::GameObject> lockImage;         // badge: plain lock
    eng::Handle<eng::Button> levelButton;           // drawn for an open level
    eng::Handle<eng::Button> levelButtonCurrent;    // drawn for the selected level
    eng::Handle<eng::Text> levelNoText;             // shows levelID
    std::vector<eng::Handle<eng::Image>> starsList; // the star images, in order
    std::vector<std::string> starsSpriteList;       // 0 earned star, 1 empty star

    void on_enable() override;
    void RefreshState();

private:
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record while shown
};
