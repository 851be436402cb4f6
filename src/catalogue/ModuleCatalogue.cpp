/*
 * Assembles the built-in module records and the per-kind traits once, then answers lookups from
 * that shared result. The entry functions fill a table by kind, and buildCatalogue moves its
 * records out in the sequence catalogueOrder gives. The record list, the traits pointer and the id
 * search go through builtCatalogue, so whichever is needed first triggers the build. The Gate
 * Buttons variants sit in a separate table with its own first-use build.
 */
#include "catalogue/ModuleCatalogue.h"

#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindTraits.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// The catalogue's order as written; kinds not written here follow (see catalogueOrderFrom).
constexpr Kind listedOrder[]{55, 53, 54, 48, 49, 50,  51, 52,  57,  45,  46,  63, 47, 44, 39, 35, 36, 37, 29,  30, 31,
                             40, 32, 18, 15, 16, 65,  41, 70,  104, 43,  42,  66, 67, 17, 96, 98, 92, 99, 100, 91, 13,
                             14, 12, 72, 68, 69, 58,  71, 56,  10,  101, 11,  0,  93, 94, 95, 88, 1,  34, 84,  73, 86,
                             2,  3,  4,  33, 38, 103, 24, 25,  82,  85,  20,  21, 22, 80, 81, 83, 23, 19, 5,   6,  87,
                             59, 60, 26, 27, 28, 7,   8,  105, 64,  74,  102, 61, 62, 9,  75, 90, 97, 76, 77,  78, 79};

// The records in the catalogue's order, and every kind's traits by kind.
struct BuiltCatalogue
{
    std::vector<ModuleDefinition> records;
    std::array<KindTraits, (size_t)kinds::count> traits{};
};

BuiltCatalogue buildCatalogue()
{
    using namespace catalogue_entries;
    EntryTable table;
    for (auto add : {addInputOutputEntries, addSourceEntries, addModulationEntries, addSequencingEntries,
                     addSignalToolEntries, addPercussionEntries, addToneEntries, addDelayEntries, addReverbEntries,
                     addEffectEntries, addMixerEntries, addTestEquipmentEntries, addUtilityEntries, addBuiltEntries})
        add (table);

    BuiltCatalogue catalogue;
    catalogue.traits = table.traits;
    catalogue.records.reserve (catalogueOrder().size());
    for (auto kind : catalogueOrder())
    {
        // Every kind but the external module has an entry; one without would not be offered at all.
        jassert (table[(size_t)kind].has_value());
        // Where jassert is compiled out, a kind without an entry is skipped here and the records
        // after it move up one place. Moving is fine because the table is local to this function.
        if (auto& entry = table[(size_t)kind])
            catalogue.records.push_back (std::move (*entry));
    }
    return catalogue;
}

const BuiltCatalogue& builtCatalogue()
{
    // Initialised once even if several threads arrive together, and kept until the program exits,
    // so pointers into it stay valid. An entry function must not ask for the catalogue:
    // re-entering this initialisation is undefined.
    static const auto catalogue = buildCatalogue();
    return catalogue;
}

std::array<ModuleDefinition, 8> buildGateButtonsDefinitions()
{
    std::array<ModuleDefinition, 8> table;
    ModuleDefinition working;
    working.kind = kinds::gateButtons;
    working.id = "gate-buttons";
    working.name = "Gate Buttons";
    working.category = "Controllers";
    working.description = "Drag the orange corner to add buttons, or click it to choose a count from one to eight. "
                          "Each button has its own momentary gate, toggle or 5 ms trigger.";
    working.shortLabel = "GATE";
    working.colour = 0xFF8DD5BD;
    working.panel = {432, 264, 26};
    working.menu.countUnit = CountUnit::buttons;
    for (int n = 1; n <= 8; ++n)
    {
        Parameter mode;
        mode.id = "mode" + juce::String (n);
        mode.name = "Button " + juce::String (n) + " Mode";
        mode.minimum = 0.0f;
        mode.maximum = 2.0f;
        mode.defaultValue = 0.0f;
        mode.choices = {"Momentary", "Toggle", "Trigger"};
        working.parameters.push_back (mode);
        working.outputs.push_back ({"G" + juce::String (n), SignalType::event, -1, false, {}});
        // Stores a copy of the record as grown so far, since nothing is cleared between passes:
        // after n = 3, table[2] holds mode1 to mode3 and G1 to G3.
        table[(size_t)n - 1] = working;
    }
    return table;
}
} // namespace

std::vector<Kind> catalogueOrderFrom (std::span<const Kind> listed, Kind kindCount)
{
    std::vector<Kind> order (listed.begin(), listed.end());
    // The written list is copied unfiltered, so it must hold no duplicates itself. With {2, 0}
    // listed and kindCount 4, kinds 1 and 3 are appended, giving 2, 0, 1, 3 (if none is the
    // external module).
    for (Kind kind = 0; kind < kindCount; ++kind)
        if (kind != kinds::external && std::find (listed.begin(), listed.end(), kind) == listed.end())
            order.push_back (kind);
    return order;
}

const std::vector<Kind>& catalogueOrder()
{
    static const auto order = catalogueOrderFrom (listedOrder, kinds::count);
    return order;
}

const std::vector<ModuleDefinition>& moduleCatalogue()
{
    return builtCatalogue().records;
}

const KindTraits* kindTraitTable() noexcept
{
    // The pointer carries no length: valid indices are 0 to kinds::count - 1.
    return builtCatalogue().traits.data();
}

const ModuleDefinition* findModuleDefinitionById (const juce::String& id)
{
    if (id == "eddy-filter")
        return &findModuleDefinition (kinds::dropsVcf, 0, false);
    for (auto& definition : moduleCatalogue())
        if (definition.id == id)
            return &definition;
    return nullptr;
}

const ModuleDefinition& gateButtonsDefinition (int buttonCount)
{
    static const auto table = buildGateButtonsDefinitions();
    // Clamping comes before the subtraction, so a count of 0 gives index 0 and 12 gives index 7.
    return table[(size_t)juce::jlimit (1, 8, buttonCount) - 1];
}
} // namespace tessivane
