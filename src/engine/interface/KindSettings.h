#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/Module.h"

namespace tessivane
{
struct ModuleNode;

// The configuration of a node of a kind that has settings of its own (a sequencer's steps, a drawn
// waveform, a note filter's mask): made by the kind row's `configure` on the message thread for every
// graph, held by the node and read by the kind's processor. Unlike the kind state in the runtime it
// never outlives its graph, so an edit simply makes it again; the voices of a module share it.
struct KindSettings
{
    virtual ~KindSettings() = default;

    // Whether a runtime made for a node of the same module with `previous` settings (null: none) may
    // serve a node with these. Settings whose values the kind state was made from (a loaded sample)
    // say no when those values changed; most settings are read afresh and never hold a runtime back.
    virtual bool keepsRuntimeMadeWith (const KindSettings* previous) const noexcept
    {
        (void)previous;
        return true;
    }
};

struct ModuleNode;

// What `configure` may read: the module as the build saw it, its definition, the module's first node
// in the graph before (null for a new module), whose settings may be kept when nothing they depend on
// changed (settings are never written once made, so sharing them with a playing graph is safe), and
// the engine's rate.
struct SettingsContext
{
    const Module& module;
    const ModuleDefinition& definition;
    const ModuleNode* previous = nullptr;
    double sampleRate = 44100.0;
};
} // namespace tessivane
