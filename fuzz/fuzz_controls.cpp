// Feeds arbitrary text to the controls reader: it must never fail, no key or controller
// button it accepts may do two things, none of the interface's buttons may ride, and
// writing what it accepts must read back the same.
#include "game/rider/ControlBindings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ControlBindings::Parsed parsed =
        ControlBindings::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.bindings) {
        return 0;
    }
    std::set<eng::Key> seen;
    for (std::size_t i = 0; i < ControlBindings::ActionCount; ++i) {
        for (const eng::Key key : parsed.bindings->Of(static_cast<ControlBindings::Action>(i))) {
            if (key != eng::Key::Unknown && !seen.insert(key).second) {
                std::abort();
            }
        }
    }
    std::set<eng::PadButton> buttons;
    for (std::size_t i = 0; i < ControlBindings::ActionCount; ++i) {
        const eng::PadButton b = parsed.bindings->ButtonOf(static_cast<ControlBindings::Action>(i));
        if (b != eng::PadButton::Unknown &&
            (ControlBindings::MenuButton(b) || !buttons.insert(b).second)) {
            std::abort();
        }
    }
    const ControlBindings::Parsed again = ControlBindings::Parse(parsed.bindings->Text());
    if (!again.bindings || !(*again.bindings == *parsed.bindings)) {
        std::abort();
    }
    return 0;
}
