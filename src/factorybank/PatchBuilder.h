#pragma once

#include "model/DocumentState.h"

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace tessivane::factory
{
// One parameter value in plain units, named by its catalogue id.
struct Setting
{
    const char* id;
    float value;
};
using Settings = std::initializer_list<Setting>;

// A factory patch as it is put together: modules placed in rows from left to right, parameters and
// sockets named as the catalogue names them, macros and snapshots described by those names. Every name
// is looked up when it is used, so a patch that names a parameter or socket the catalogue no longer has
// fails loudly (std::invalid_argument) rather than becoming a preset that loads wrong.
// The view a preset opens with: the whole patch in sight below the toolbox band, centred, never
// enlarged, in the editor at its default size.
void fitFirstView (DocumentState& state);
// Sets the level (dB) of the patch's Audio Output, which puts a preset built elsewhere among the others
// in loudness.
void setOutputLevel (DocumentState& state, float decibels);

class PatchBuilder
{
public:
    explicit PatchBuilder (juce::String presetName);

    // Continues the layout on a new row below everything placed so far.
    void newRow();
    // Adds a module at the next place of the current row and returns its id. `size` is the channel or
    // input count of a sized kind (0: its smallest).
    int add (Kind kind, Settings settings = {}, int size = 0);
    // A Text module with the notes, at the next place of the current row.
    int addNotes (const juce::String& notes);

    void set (int moduleId, const juce::String& parameterId, float value);
    // The module as placed, for the settings of a few kinds that are not parameters (tables, texts).
    Module& module (int moduleId);
    void setVoiceMode (int moduleId, VoiceMode mode);
    // A cable from an output socket to an input socket, both by their names on the panels.
    void connect (int fromModule, const char* output, int toModule, const char* input);
    // The stereo pair: "L" to "L" and "R" to "R".
    void connectStereo (int fromModule, int toModule);

    // A macro over parameters, each swept across the plain range given (its whole range when the two
    // values are equal), named and standing where the first target's current value puts it.
    struct MacroTarget
    {
        int module;
        const char* parameterId;
        float from = 0.0f;
        float to = 0.0f;
    };
    void addMacro (const juce::String& name, std::initializer_list<MacroTarget> targets);

    // A snapshot: the patch as it stands with these values changed. Taken in order into slots 0, 1...
    struct Change
    {
        int module;
        const char* parameterId;
        float value;
    };
    void addSnapshot (const juce::String& name, std::initializer_list<Change> changes);

    Patch& patch() noexcept { return built.patch; }

    // The finished document: the patch checked by the patch rules, its macros and tuning set and its
    // snapshots taken through the document as the editor takes them (the first one recalled), and the
    // view fitted to the modules.
    DocumentState finish() const;

private:
    int parameterIndex (const Module& module, const juce::String& parameterId) const;
    int socketIndex (const Module& module, const char* name, bool output) const;
    [[noreturn]] void fail (const juce::String& problem) const;
    void place (Module& module);

    struct PlannedMacro
    {
        juce::String name;
        std::vector<MacroTarget> targets;
    };
    struct PlannedSnapshot
    {
        juce::String name;
        std::vector<Change> changes;
    };

    juce::String presetName;
    DocumentState built;
    std::vector<PlannedMacro> macros;
    std::vector<PlannedSnapshot> snapshots;
    int nextId = 1;
    float rowX = 0.0f;
    float rowY = 0.0f;
    float rowBottom = 0.0f;
};
} // namespace tessivane::factory
