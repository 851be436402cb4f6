#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/GateButton.h"
#include "engine/interface/KindSettings.h"

#include <memory>
#include <vector>

// Gate Buttons: one gate output per button, momentary, toggle or a 5 ms trigger, played by the
// editor's presses on shared button objects.
namespace tessivane
{
struct GateButtonSettings : KindSettings
{
    // One object per button; a rebuild keeps a button's object (and a press in flight) while its mode
    // and pulse length stay.
    std::vector<std::shared_ptr<GateButton>> buttons;
};

void configureGateButtons (ModuleNode& node, const SettingsContext& context);
void processGateButtons (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The output of one button for one sample, consuming what the editor left in it. Audio thread.
float stepGateButton (GateButton& button) noexcept;

// The editor's side (message thread): a press, and holding a button down or letting it go.
void pressGateButton (GateButton& button) noexcept;
void holdGateButton (GateButton& button, bool held) noexcept;

// The button objects of a node of a Gate Buttons module (empty for any other node).
const std::vector<std::shared_ptr<GateButton>>& gateButtonsOf (const ModuleNode& node) noexcept;
} // namespace tessivane
