/*
 * Fills in the record of a Pads module with 4, 8 or 16 pads. The kind decides the pad count, and
 * the count decides the panel, the number of note parameters and the number of outputs per pad.
 */
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
namespace
{
// A kind other than pads4 and pads8 is treated as the 16-pad grid.
int padCountOfKind (int kind)
{
    // The three Pads kinds differ in their pad count alone.
    switch (kind)
    {
        case kinds::pads4:
            return 4;
        case kinds::pads8:
            return 8;
        default:
            return 16;
    }
}

// The pad grid fills a square area for 4 and 16 pads and a wide one for 8.
void setPadsFace (ModuleDefinition& definition, int padCount)
{
    using namespace builders;
    if (padCount == 4)
        setFace (definition, {272, 488, 26}, placed (22, 56, 228, 228));
    else if (padCount == 8)
        setFace (definition, {512, 488, 26}, placed (24, 56, 464, 228));
    else
        setFace (definition, {512, 724, 26}, placed (24, 56, 464, 464));
}
} // namespace

void buildPadsDefinition (ModuleDefinition& definition, int kind, const char* id)
{
    using namespace builders;
    const auto padCount = padCountOfKind (kind);
    // A null id becomes an empty string.
    setIdentity (
        definition, kind, id != nullptr ? juce::String (id) : juce::String(), "Pads", "Controllers",
        "Drag the orange corner to add pads, or click it to choose a grid of 4, 8 or 16. Each pad has an "
        "editable note. The pads share note, gate and 5 ms trigger outputs. Each pad also has its own note and "
        "5 ms trigger outputs.",
        "PADS", 0xFFE3B4C9);
    setPadsFace (definition, padCount);
    definition.menu.countUnit = CountUnit::pads;
    definition.inputs.clear();
    definition.outputs = {noteOutput ("NOTE"), event ("GATE"), event ("TRIG")};
    definition.parameters.clear();
    // Parameter pad - 1 holds the pad's note. The defaults rise by semitones from 36 for pad 1 to
    // 51 for pad 16.
    for (int pad = 1; pad <= padCount; ++pad)
        definition.parameters.push_back (
            whole ("note" + juce::String (pad), "Pad " + juce::String (pad), "note", 0.0f, 127.0f, (float)(35 + pad)));
    // Notes N1 onwards start at output 3, and triggers follow after the last note. T1 is therefore
    // output 7 with 4 pads, but 11 with 8 and 19 with 16.
    for (int pad = 1; pad <= padCount; ++pad)
        definition.outputs.push_back (noteOutput ("N" + juce::String (pad)));
    for (int pad = 1; pad <= padCount; ++pad)
        definition.outputs.push_back (event ("T" + juce::String (pad)));
}
} // namespace tessivane
