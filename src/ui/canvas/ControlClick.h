#pragma once

// A click on a module's click target: a Free/Sync button, a switch, an option button, a keyboard
// face's key, a selector's scale label, the header's move handle. The press decides what the click
// would do and starts it as the gesture router's gesture (ui/canvas/GestureRouter.h); the release does
// it only when it still lands on the same target, and a drag or a cancel leaves everything as it was.
// Another gesture taking over (a module move from the move handle) cancels it.

#include "ui/canvas/GestureRouter.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace tessivane
{
struct Module;
class PatchDocument;

// What a click may do to the canvas that runs it.
class ControlClickHost
{
public:
    virtual ~ControlClickHost() = default;

    // The module as the canvas shows it now; null once it left the patch.
    virtual const Module* moduleNow (int moduleId) const = 0;
    // The module whose panel lies under a component point; 0 for none.
    virtual int moduleUnder (juce::Point<float> position) const = 0;
    // A component point in `module`'s face units.
    virtual juce::Point<float> facePoint (const Module& module, juce::Point<float> position) const = 0;
    // The width of `module`'s panel, face units.
    virtual float panelWidth (const Module& module) const = 0;
    virtual double sampleRate() const = 0;
    virtual PatchDocument& document() = 0;
    virtual void showStatus (const juce::String& message) = 0;
    virtual void showModuleHelp (int moduleId) = 0;
};

class ControlClick final : public CanvasGesture
{
public:
    // The Free/Sync button of `moduleId`: the click flips its clock source.
    static std::unique_ptr<ControlClick> syncToggle (ControlClickHost& host, int moduleId);
    // A switch, option button, key or selector label of `control`; `option` is the option or the
    // selector position pressed (-1 for a two-way switch, which flips).
    static std::unique_ptr<ControlClick> choice (ControlClickHost& host, int moduleId, int control, int option);
    // The header's move handle: a click that did not move opens the module's help.
    static std::unique_ptr<ControlClick> moveHandle (ControlClickHost& host, int moduleId);

    // The module and the control drawn pressed while the press lasts (-1 for none).
    int module() const noexcept { return target.moduleId; }
    int pressedControl() const noexcept { return target.what == What::choice ? target.control : -1; }
    // The press was on a move handle (a touch there is no first tap of a double tap).
    bool onMoveHandle() const noexcept { return target.what == What::moveHandle; }

    void drag (const GesturePointer&) override {}
    bool followsPointer() const noexcept override { return false; }
    // Clicks when the release lands on the pressed target; always over.
    bool release (const GesturePointer& pointer) override;
    void cancel() override {}
    [[nodiscard]] bool movesOnLift() const noexcept override { return false; }

private:
    enum class What
    {
        syncToggle,
        choice,
        moveHandle
    };
    struct Target
    {
        What what = What::choice;
        int moduleId = 0;
        int control = -1;
        int option = -1;
    };

    ControlClick (ControlClickHost& host, Target target) noexcept;

    void clickSync (const Module& module, juce::Point<float> local);
    void clickChoice (const Module& module, juce::Point<float> local);
    void clickMoveHandle (const Module& module, juce::Point<float> local);

    ControlClickHost& host;
    const Target target;
};
} // namespace tessivane
