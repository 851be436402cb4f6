#pragma once

#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <optional>

namespace tessivane::test
{
// Lets posted change messages arrive.
inline void dispatchPendingMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}

struct ChangeCounter : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        ++count;
        allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        if (onChange)
            onChange();
    }

    int count = 0;
    bool allOnMessageThread = true;
    std::function<void()> onChange;
};

// What an operation can leave behind; two equal snapshots mean the operation did nothing visible.
struct DocumentTrace
{
    int undoDepth = 0;
    int redoDepth = 0;
    int engineCalls = 0;
    int editCalls = 0;
    int changeMessages = 0;
    std::uint64_t changeCount = 0;
    std::uint64_t version = 0;

    bool operator== (const DocumentTrace&) const = default;
};

inline void PrintTo (const DocumentTrace& trace, std::ostream* os)
{
    *os << "{undo " << trace.undoDepth << ", redo " << trace.redoDepth << ", engine " << trace.engineCalls << ", edit "
        << trace.editCalls << ", messages " << trace.changeMessages << ", changes " << trace.changeCount << ", version "
        << trace.version << "}";
}

// A document of the effect edition with a clock the test moves by hand and every outgoing channel
// counted.
class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest()
    {
        document.setPatchCallback (
            [this] (const Patch& patch, const std::optional<SnapshotMorph>& morph)
            {
                ++engineCalls;
                enginePatch = patch;
                engineMorph = morph;
            });
        document.setEditCallback ([this] { ++editCalls; });
        document.addChangeListener (&changes);
    }

    ~DocumentTest() override { document.removeChangeListener (&changes); }

    // Installs the patch as host state would (no history), then forgets what that reported.
    void install (Patch patch)
    {
        DocumentState state;
        state.patch = std::move (patch);
        document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
        forgetReports();
    }

    void forgetReports()
    {
        dispatchPendingMessages();
        engineCalls = 0;
        editCalls = 0;
        changes.count = 0;
    }

    // Messages are dispatched first, so the trace includes every change message posted so far.
    DocumentTrace trace()
    {
        dispatchPendingMessages();
        return {document.undoDepth(),        document.redoDepth(),   engineCalls, editCalls, changes.count,
                document.changeCount.load(), document.version.load()};
    }

    DocumentState state() const { return document.currentState(); }

    Module module (int id) const
    {
        const auto current = state();
        const auto* found = findModule (current.patch, id);
        return found != nullptr ? *found : Module{};
    }

    // A layout-only edit, as dragging a module makes.
    void moveModule (int id, float x, float y, std::int32_t mergeKey = 0)
    {
        document.applyEdit (
            [id, x, y] (DocumentState& target)
            {
                if (auto* found = findModule (target.patch, id))
                {
                    found->x = x;
                    found->y = y;
                }
            },
            false, mergeKey);
    }

    // A sound edit written straight into the state.
    void writeParameter (int id, int index, float value, std::int32_t mergeKey = 0)
    {
        document.applyEdit (
            [id, index, value] (DocumentState& target)
            {
                if (auto* found = findModule (target.patch, id))
                    found->parameters[(size_t)index] = value;
            },
            true, mergeKey);
    }

    double nowMs = 1000.0;
    PatchDocument document{true, [this] { return nowMs; }};
    int engineCalls = 0;
    int editCalls = 0;
    Patch enginePatch;
    std::optional<SnapshotMorph> engineMorph;
    ChangeCounter changes;
};

// Oscillator 1, Multimode Filter 2 and Audio Output 3 in a row.
inline Patch threeModulePatch()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f),
                     makeCatalogueModule (2, kinds::multimodeFilter, 416.0f, 0.0f),
                     makeCatalogueModule (3, kinds::audioOutput, 832.0f, 0.0f)};
    patch.cables = {{{1, 0, true}, {2, 0, false}, false}, {{2, 0, true}, {3, 0, false}, false}};
    return patch;
}
} // namespace tessivane::test
