#pragma once

#include "catalogue/Kinds.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"
#include "support/TestEnvironment.h"
#include "ui/macros/MacroPanelHost.h"
#include "velmor/Mouse.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tessivane::test
{
// The panels' host over a bare document: a macro turn goes straight into the document, a recall is
// the document's own; the host gestures, learns, recalls and flushes the panels ask for are recorded,
// and the morph word is whatever the test sets.
struct TestMacroHost final : MacroPanelHost
{
    explicit TestMacroHost (PatchDocument& documentToUse)
        : patchDocument (documentToUse)
    {
    }

    PatchDocument& document() override { return patchDocument; }
    void beginMacroGesture (int slot) override { gestures.push_back ({slot, true}); }
    void endMacroGesture (int slot) override { gestures.push_back ({slot, false}); }
    void setMacroValue (int slot, float value) override { patchDocument.setMacro (slot, value); }
    bool isLearningMacro (int slot) const override { return learningSlot == slot; }
    void beginMacroLearn (int slot) override { learningSlot = slot; }
    void cancelLearn() override { learningSlot = -1; }
    void recallSnapshot (int slot, std::uint64_t expectedGeneration) override
    {
        recalls.push_back ({slot, expectedGeneration});
        patchDocument.recallSnapshot (slot, expectedGeneration, std::nullopt);
    }
    void flushEngineStateToDocument() override { ++flushes; }
    std::uint64_t snapshotMorphWord() const override { return morphWord; }

    int gestureCount (int slot, bool begin) const
    {
        return (int)std::count (gestures.begin(), gestures.end(), std::pair<int, bool> (slot, begin));
    }

    PatchDocument& patchDocument;
    std::vector<std::pair<int, bool>> gestures; // (slot, begin) in the order they came
    std::vector<std::pair<int, std::uint64_t>> recalls;
    int learningSlot = -1;
    int flushes = 0;
    std::uint64_t morphWord = 0;
};

// A document with its own user folders and the test host over it, and helpers that build macros.
struct MacroFixture
{
    ScopedUserFolders user{"macros"};
    PatchDocument patchDocument{true};
    TestMacroHost host{patchDocument};

    PatchDocument& document() { return patchDocument; }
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
} // namespace tessivane::test
