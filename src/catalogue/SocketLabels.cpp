/*
 * Turns a catalogue socket name into the text shown for it. Rules run from the most specific to
 * the most general: two filter inputs renamed in either style, the early exit for styles other
 * than descriptive, names tied to one kind, then the plain words in describedName, which returns
 * the name unchanged when nothing matches. The overload taking a whole definition checks the
 * linked parameter index and forwards.
 */
#include "catalogue/SocketLabels.h"

namespace tessivane
{
namespace
{
// Modulation inputs are named "CV " followed by what they modulate.
constexpr int cvPrefixLength = 3;

// The trailing space matters: a socket named just "CV" does not match.
bool startsWithCv (const juce::String& name)
{
    return name.startsWith ("CV ");
}

// The general plain words of the descriptive style.
juce::String describedName (const Parameter* parameters, const SocketDefinition& socket)
{
    const auto& name = socket.name;
    if (startsWithCv (name))
        return "LEVEL " + name.substring (cvPrefixLength);
    // FREQ changes only when linked to the parameter with id "cutoff". The index has no upper
    // check here, so the caller must keep it inside the array.
    if (name == "FREQ" && socket.parameterIndex >= 0 && parameters != nullptr &&
        parameters[socket.parameterIndex].id == "cutoff")
        return "CUTOFF";
    if (name == "TRIG")
        return "TRIGGER";
    if (name == "VEL")
        return "VELOCITY";
    if (name == "ENV")
        return "ENVELOPE";
    return name;
}
} // namespace

juce::String getSocketShortLabel (Kind kind, const Parameter* parameters, const SocketDefinition& socket,
                                  PatchLabelStyle style)
{
    const auto& name = socket.name;
    const bool descriptive = style == PatchLabelStyle::descriptive;

    // The frequency inputs of these two filters read as what they move, in either style.
    if ((kind == kinds::ironVcf && name == "FM") || (kind == kinds::dropsVcf && name == "PITCH"))
        return descriptive ? "CUTOFF" : "FREQ";
    if (!descriptive)
        return name;

    if (kind == kinds::vca && name == "CV")
        return "GAIN";
    // Must come before describedName, which would turn "CV 1" into "LEVEL 1" instead of "MOD 1".
    if (kind == kinds::host && startsWithCv (name))
        return "MOD " + name.substring (cvPrefixLength);
    if (kind == kinds::xyMixer && startsWithCv (name))
        return name.substring (cvPrefixLength) + " POS";
    if (kind == kinds::complexOscillator && name == "CV MOD")
        return "CONTROL";
    if (kind == kinds::multimodeFilter && name == "RES")
        return "RESONANCE";
    return describedName (parameters, socket);
}

juce::String getSocketShortLabel (const ModuleDefinition& definition, const SocketDefinition& socket,
                                  PatchLabelStyle style)
{
    // An index past the end passes null on, which keeps describedName from reading a parameter.
    const bool linked = socket.parameterIndex >= 0 && socket.parameterIndex < (int)definition.parameters.size();
    return getSocketShortLabel (definition.kind, linked ? definition.parameters.data() : nullptr, socket, style);
}
} // namespace tessivane
