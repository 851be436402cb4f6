#pragma once

#include "catalogue/ModuleDefinition.h"
#include "catalogue/SocketLabels.h"

#include <juce_core/juce_core.h>

#include <vector>

// The module browser's search: a query is split into words, and a module is found by its names first
// and then by everything said about it (categories and both wordings of its tagline), so that words such
// as "reverb" or "attenuverter" find modules whose names do not hold them.
namespace tessivane
{
// The words of a query: its trimmed text split at spaces, tabs and line breaks. Two breaks in a row
// give an empty word, which every text contains.
juce::StringArray searchTokens (const juce::String& query);

// True when the text contains every token, ignoring case (also for no tokens).
bool containsAllTokens (const juce::StringArray& tokens, const juce::String& text);

// True when a saved group's name matches a query (every word in the name); every name matches an empty
// query.
[[nodiscard]] bool savedGroupNameMatches (const juce::String& query, const juce::String& name);

// The modules that match a query, best first: exact names, then names that start with the query, then
// names that hold every word, then the rest of what is said about a module. Within a tier the modules
// keep the order they were given in (the tile order). `style` is the label style the tiles' titles use.
// An empty query finds nothing.
std::vector<const ModuleDefinition*>
searchModules (const juce::String& query, const std::vector<const ModuleDefinition*>& modules, PatchLabelStyle style);
} // namespace tessivane
