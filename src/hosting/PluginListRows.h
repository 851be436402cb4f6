#pragma once

#include "hosting/KnownPlugins.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace tessivane
{
// One row of the plug-in table: a known plug-in type or a failed entry.
struct PluginListRow
{
    juce::String name;
    juce::String type; // "Instrument" or "Effect"; empty for a failed entry
    juce::String company;
    juce::String format; // the format as shownFormatName gives it, or "?" for a failed entry of no known format
    juce::String version;
    bool failed = false;
    juce::PluginDescription description;
    juce::String identifier; // the type's file or identifier, or the failed entry itself

    // The same type or the same failed entry (for keeping a selection across a rebuild).
    bool sameEntry (const PluginListRow& other) const;
};

// Which rows the table shows, and in which order (columns: 1 Name, 2 Company, 3 Format, 4 Status,
// 5 Version, 6 Type).
struct PluginListFilter
{
    juce::String search;
    bool allTypes = true, instruments = false, effects = false;
    juce::String format; // the one shown format name the rows must have; empty for every format
    int sortColumnId = 1;
    bool sortForwards = true;
};

// How the lists name a plug-in format (the framework's format name): "AU" for Audio Units, "VST2" for
// VST, every other format by its own name ("VST3", "LV2").
juce::String shownFormatName (const juce::String& formatName);

// Removes the known types and failed entries that are support libraries of VST3 bundles; returns
// how many it removed.
int removeStaleEntries (KnownPlugins& list);

// One row per known type (in the list's order), then one per failed entry.
std::vector<PluginListRow> buildRows (const KnownPlugins& list);

// The rows that pass the filter, stably sorted; failed rows always come after the others.
std::vector<PluginListRow> filterAndSortRows (const std::vector<PluginListRow>& rows, const PluginListFilter& filter);

// The line under the table, for `known` types, `failed` entries and `visible` rows; a non-empty
// status replaces it.
juce::String summaryText (int known, int failed, int visible, const juce::String& statusOverride);
} // namespace tessivane
