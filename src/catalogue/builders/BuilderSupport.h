#pragma once

#include "catalogue/ModuleDefinition.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::builders
{
// Socket and parameter rows are the same short calls the constant records use.
using namespace catalogue_entries::rows;

// Letter of a lane, channel or signal input counted from 0: "A", "B", ...
inline juce::String letter (int index)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + index));
}

// The twelve pitch-class names from C, used both as parameter names and as choice lists.
const juce::StringArray& noteNames();

// An output that carries note pitch.
inline SocketDefinition noteOutput (const juce::String& name)
{
    return {name, SignalType::control, -1, true, {}};
}

// The common fields of a whole record, in the order every builder sets them.
inline void setIdentity (ModuleDefinition& definition, Kind kind, const juce::String& id, const juce::String& name,
                         const juce::String& category, const juce::String& description, const juce::String& shortLabel,
                         std::uint32_t colour)
{
    definition.kind = kind;
    definition.id = id;
    definition.name = name;
    definition.category = category;
    definition.description = description;
    definition.shortLabel = shortLabel;
    definition.colour = colour;
}

// The face of a whole record: its default panel, where its display sits and its knob-grid columns.
inline void setFace (ModuleDefinition& definition, ModulePanelDimensions panel, DisplayPlacement display = {},
                     int controlColumns = ordinaryControlColumns)
{
    definition.panel = panel;
    definition.display = display;
    definition.controlColumns = controlColumns;
}
} // namespace tessivane::builders
