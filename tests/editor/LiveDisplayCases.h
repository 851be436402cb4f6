#pragma once

// The cases of the end-to-end display test: each builds a patch around one kind, cables known values
// into the inputs its display reads, plays it through the real processor under a canvas and checks
// what the display shows from the record the engine published.

#include "support/LivePatch.h"
#include "support/TestEnvironment.h"
#include "support/TextProbe.h"

#include "catalogue/DefinitionLookup.h"
#include "ui/displays/DisplayFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tessivane::test
{
struct LiveDisplayCase
{
    const char* name;
    Kind kind;
    // The module's own settings, then the sources and cables around it (the subject's id given).
    std::function<void (Module&)> setUp;
    std::function<void (LivePatch&, std::int32_t)> wire;
    // What its display shows, checked once the patch has played.
    std::function<void (LivePatch&, std::int32_t)> check;
    int blocks = 30;
    bool chord = false; // C3, G3 and E4 held from the first block
};

// The index of a kind's input socket or parameter, by the catalogue's names.
inline int inputOf (Kind kind, const juce::String& name)
{
    return LivePatch::inputOf (kind, name);
}

inline int parameterOf (Kind kind, const juce::String& id)
{
    const auto& parameters = findModuleDefinition (kind, 0, false).parameters;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id)
            return (int)i;
    ADD_FAILURE() << "no parameter " << id << " on kind " << kind;
    return 0;
}

// Cables a steady value, or a sine at middle C, into input `name` of the subject.
inline void feed (LivePatch& patch, std::int32_t subject, const juce::String& name, float value)
{
    patch.feed (subject, name, value);
}

inline std::int32_t feedTone (LivePatch& patch, std::int32_t subject, const juce::String& name)
{
    return patch.feedTone (subject, name);
}

// The content area a framed display draws in: the display area inside the frame's padding.
inline juce::Rectangle<float> framedContent (const Module& module, bool thin = false)
{
    const auto area = displayBounds (module);
    const auto pad = thin ? 0.5f : 7.0f;
    return {area.getX() + pad, area.getY() + 6.0f, std::max (0.0f, area.getWidth() - 2.0f * pad),
            std::max (0.0f, area.getHeight() - 12.0f)};
}

// Plays the case and runs its check, with the case's name on every failure.
inline void runLiveDisplayCase (const LiveDisplayCase& c)
{
    SCOPED_TRACE (c.name);
    ScopedUserFolders user ("live-patch");
    LivePatch patch;
    const auto id = patch.add (c.kind, c.setUp);
    if (c.wire)
        c.wire (patch, id);
    juce::MidiBuffer midi;
    if (c.chord)
        for (const int note : {48, 55, 64})
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)100), 0);
    patch.play (c.blocks, midi);
    ASSERT_TRUE (patch.fresh()) << "the engine publishes";
    ASSERT_TRUE (live::isModules (patch.record (id))) << "the record is the module's";
    c.check (patch, id);
}

// The case tables, by family (one source file each).
std::vector<LiveDisplayCase> sourceDisplayCases();
std::vector<LiveDisplayCase> noteLogicDisplayCases();
std::vector<LiveDisplayCase> effectDisplayCases();
std::vector<LiveDisplayCase> toneDisplayCases();
std::vector<LiveDisplayCase> meterAndInstrumentDisplayCases();
} // namespace tessivane::test
