#pragma once

#include "model/Macro.h"

#include <juce_core/juce_core.h>

#include <vector>

class TessivanePluginWindow;

namespace tessivane
{
class PatchCanvas;

// The question asked before a macro with assigned parameters is removed.
juce::String macroRemovalTitle (const juce::String& displayName);
juce::String macroRemovalMessage (const juce::String& displayName, int assignedCount);

// Shows which parameters `targets` drive: targets on missing modules or past their module's
// parameters are dropped; with `reveal` (and a canvas with room) their modules are restored and
// brought forward as one undo step and the view moves so they are visible, zooming out only as far as
// two or more modules need (never below 0.1). The canvas then highlights the targets.
void revealMacroTargets (PatchCanvas& canvas, const std::vector<MacroTarget>& targets, bool reveal);

// Installs the macro and snapshot panels' callbacks and dialog host in the window.
void wireMacroAndSnapshotPanels (TessivanePluginWindow& window);
} // namespace tessivane
