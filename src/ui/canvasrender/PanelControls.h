#pragma once

#include "model/ModulePackRegistry.h"
#include "ui/canvasrender/CanvasPaintState.h"
#include "ui/faces/performance/MotionFaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The controls of module panels and the faces around them: the controls pass (captions, knobs,
// selectors, option buttons, glyph toggles and the test-equipment controls), the tempo-sync toggles,
// the padlock and MIDI controller badges, the per-kind extras and hints, the sequencer faces with
// their transport strips, and the motion displays with their puck. The canvas installs one painter as
// its panel face hooks and keeps its interaction facts current.
namespace tessivane
{
// The canvas states the control painters read beyond the paint state.
struct ControlInteraction
{
    // The control being pressed (module id 0: none), with the option under the press.
    std::int32_t pressedModule = 0;
    int pressedControl = -1;
    int pressedOption = -1;
    std::int32_t pressedSyncModule = 0; // the module whose tempo-sync toggle is pressed
    // The control the pointer marks as hovered (module id 0: none, then the pointer decides).
    std::int32_t hoveredModule = 0;
    int hoveredControl = -1;

    // Note entry on a sequencer step.
    struct NoteEntry
    {
        std::int32_t module = 0;
        std::uint64_t token = 0;
        int parameter = -1;
        bool keyboardShown = false;
        bool currentGeneration = true;
    };
    NoteEntry noteEntry;

    PadDrag padDrag;

    // True while MIDI learn waits for a controller for this module's parameter.
    std::function<bool (std::int32_t module, int parameter)> isLearning;
    // True for an MPE controls module while MPE is off for the instance.
    std::function<bool (const Module&)> isMpeOff;
    // What a module's display needs of the canvas's gestures and markers (the canvas's own view).
    std::function<DisplayCanvasFacts (const Module&)> displayFacts;
};

// Whether a pack module matches a registered pack definition: never for the legacy "eddy-filter" id
// or an id of the catalogue; otherwise the first module of a pack whose key prefixes the id decides.
bool isPackModuleRegistered (const Module& module, const ModulePackRegistry* registry);

class PanelControlPainter final : public PanelFaceHooks
{
public:
    void paintFaceExtras (juce::Graphics&, const Module&, const CanvasPaintState&,
                          const juce::Rectangle<int>* dirtyArea) const override;
    void paintControls (juce::Graphics&, const Module&, const CanvasPaintState&, const juce::RectangleList<int>* clip,
                        const juce::Rectangle<int>* dirtyArea, bool showModulation) const override;
    void paintSequencerFaces (juce::Graphics&, const Module&, const CanvasPaintState&,
                              const juce::Rectangle<int>* dirtyArea) const override;
    void paintControlBadges (juce::Graphics&, const Module&, const CanvasPaintState&) const override;
    void paintMotionFace (juce::Graphics&, const Module&, const CanvasPaintState&, juce::Rectangle<float> area,
                          bool overlay) const override;
    bool paintsDirectly (const Module& module) const override;
    void paintInstrumentNameplate (juce::Graphics& g, const Module& module) const override;
    bool isPackRegistered (const Module& module) const override { return isPackModuleRegistered (module, packs); }
    bool isMpeOffFor (const Module& module) const override
    {
        return interaction.isMpeOff != nullptr && interaction.isMpeOff (module);
    }
    DisplayCanvasFacts displayFacts (const Module& module) const override
    {
        return interaction.displayFacts != nullptr ? interaction.displayFacts (module) : DisplayCanvasFacts{};
    }

    ControlInteraction interaction;
    const ModulePackRegistry* packs = nullptr;
};
} // namespace tessivane
