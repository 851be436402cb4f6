#pragma once

#include "catalogue/Kinds.h"
#include "model/ModuleLookup.h"
#include "processor/TessivaneAudioProcessor.h"
#include "support/TestEnvironment.h"
#include "velmor/Mouse.h"

#include <memory>
#include <vector>

namespace tessivane::test
{
// A processor with its own user folders, and helpers that build macros on its document.
struct MacroFixture
{
    ScopedUserFolders user{"macros"};
    std::unique_ptr<TessivaneAudioProcessor> processor =
        std::make_unique<TessivaneAudioProcessor> (juce::File(), Edition::effect);

    PatchDocument& document() { return processor->getDocument(); }
    Patch patch() { return document().currentState().patch; }

    int addModule (Kind kind, float x = 100.0f, float y = 100.0f)
    {
        return document().add (kind, {x, y}, std::nullopt, false, 0, false);
    }

    static MacroTarget targetOn (int moduleId, int parameter, float start = 0.0f, float end = 1.0f)
    {
        MacroTarget target;
        target.module = moduleId;
        target.parameter = parameter;
        target.range = {start, end};
        return target;
    }

    bool assign (int slot, std::vector<MacroTarget> targets, float value = 0.0f, const juce::String& name = {})
    {
        Macro macro;
        macro.targets = std::move (targets);
        macro.value = value;
        macro.name = name;
        return document().setMacroMapping (slot, macro);
    }
};

// Runs the item "CC " + n of a MIDI-learn menu's "Assign MIDI CC" submenu (within the block of 16
// that holds it); false when the menu has no such item.
inline bool runAssignItem (const juce::PopupMenu& learnItems, int n)
{
    for (juce::PopupMenu::MenuItemIterator items (learnItems); items.next();)
        if (items.getItem().text == "Assign MIDI CC" && items.getItem().subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator blocks (*items.getItem().subMenu); blocks.next();)
                if (blocks.getItem().subMenu != nullptr)
                    for (juce::PopupMenu::MenuItemIterator cc (*blocks.getItem().subMenu); cc.next();)
                        if (cc.getItem().text == "CC " + juce::String (n))
                        {
                            cc.getItem().action();
                            return true;
                        }
    return false;
}

// Counts the host gestures of one parameter.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }
    ~GestureCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0;
};
} // namespace tessivane::test
