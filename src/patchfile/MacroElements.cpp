/*
 * Turns the macro slots of a patch into MACRO children and attributes of GRAPH, and reads them
 * back. Writing puts parameters into the file's numbering at once, while reading leaves them in it
 * for convertMacroTargetsAfterReading to bring to memory numbering. Each MACRO child is read on
 * its own, with the context carrying the slots already seen and the allowance shared by the
 * document. The GRAPH attributes come last, because the fallback for a missing one is worked out
 * from the macros. Readers return a message on refusal and may by then have changed part of the
 * patch.
 */
#include "patchfile/MacroElements.h"

#include "base/LabelSanitising.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "patchfile/MacroParameterNumbering.h"
#include "patchfile/MacroValueListElements.h"
#include "patchfile/PerformanceElements.h"
#include "patchfile/XmlValues.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// 64 two-digit slots and the 63 commas between them.
constexpr int longestMacroOrderText = macroSlotCount * 2 + macroSlotCount - 1;
// The highest slot, 63, has two digits.
constexpr int longestMacroOrderToken = 2;

bool isLfoAmount (const Module* module, int parameter)
{
    return module != nullptr && module->kind == kinds::lfo && parameter == positions::lfo::parameter::depth;
}

void writeTarget (juce::XmlElement& element, const Patch& patch, const MacroTarget& target, bool withRange)
{
    const auto* module = findModule (patch, target.module);
    element.setAttribute ("module", target.module);
    // A target whose module is not in the patch keeps its number as it stands. On an Advanced
    // Mixer the master, 4 in memory, is written as 8.
    element.setAttribute ("parameter",
                          module != nullptr ? fileParameterIndex (module->kind, target.parameter) : target.parameter);
    if (target.inverted)
        element.setAttribute ("inverted", "1");
    // Absence of the attribute reads back as unipolar, so the flag is needed just for a bipolar
    // LFO amount. For other parameters the conversion pass clears the unipolar mark again.
    if (isLfoAmount (module, target.parameter) && !target.unipolarAmount)
        element.setAttribute ("bipolarAmount", "1");

    writeMacroValueList (element, target.values);
    // The second list has the same attributes and children as the first, so it needs an element of
    // its own to keep them apart.
    if (target.alternateRateValues.mode != MacroValueList::noList)
        writeMacroValueList (*element.createNewChildElement ("ALTERNATE_RATE_VALUES"), target.alternateRateValues);

    // Without a range the reader falls back to 0 and 1, which is why the caller may leave it out
    // for a target that spans the whole range.
    if (withRange)
    {
        writeFloat (element, "start", target.startProportion());
        writeFloat (element, "end", target.endProportion());
    }
}

void writeMacro (juce::XmlElement& graph, const Patch& patch, int slot)
{
    const auto& macro = patch.macros[(size_t)slot];
    auto* element = graph.createNewChildElement ("MACRO");
    element->setAttribute ("index", slot);
    writeFloat (*element, "value", macro.value);
    if (macro.name.isNotEmpty())
        element->setAttribute ("name", macro.name);
    // A negative number means no controller; it is left out and comes back as the reader's default
    // of -1.
    if (const auto cc = patch.macroMidiCC[(size_t)slot]; cc >= 0)
        element->setAttribute ("midiCC", cc);

    // A macro with no targets takes the second branch and writes nothing, so neither a TARGET
    // child nor "module" appears and it reads back empty.
    if (isSingleFullRangeMacro (macro))
        writeTarget (*element, patch, macro.targets.front(), false);
    else
        for (const auto& target : macro.targets)
            writeTarget (*element->createNewChildElement ("TARGET"), patch, target, true);

    writePerformanceAppearance (*element, patch.macroAppearance[(size_t)slot]);
    if (const auto& place = patch.performancePlacement[(size_t)slot])
    {
        writeFloat (*element, "performanceX", place->x);
        writeFloat (*element, "performanceY", place->y);
    }
}

// The parameter stays in the file's numbering here; the pass after the last child of GRAPH, which
// knows every module, brings it to memory numbering.
bool readTarget (const juce::XmlElement& element, MacroTarget& target)
{
    target.module = readInteger (element, "module", 0);
    target.parameter = readInteger (element, "parameter", 0);
    const auto start = readFloat (element, "start", 0.0f);
    const auto end = readFloat (element, "end", 1.0f);
    target.unipolarAmount = !readBoolean (element, "bipolarAmount", false);
    target.inverted = readBoolean (element, "inverted", false);
    // The file gives the values at macro positions 0 and 1, while memory keeps an inverted pair
    // swapped beside the flag: start 1 and end 0 with "inverted" become the range 0 to 1,
    // inverted.
    target.range = target.inverted ? std::pair (end, start) : std::pair (start, end);

    if (!readMacroValueList (element, target.values))
        return false;
    const auto* alternate = firstChildTagged (element, "ALTERNATE_RATE_VALUES");
    return alternate == nullptr || readMacroValueList (*alternate, target.alternateRateValues);
}

// Every target and value-list entry is taken from the document's allowance as well.
juce::String readCountedTarget (const juce::XmlElement& element, Macro& macro, DocumentAllowance& allowance)
{
    // Taken before the target is added, so a document that has used up its allowance does not grow
    // the list further.
    if (!takeFromAllowance (allowance.macroTargets, 1))
        return "Too many macro targets.";
    auto& target = macro.targets.emplace_back();
    if (!readTarget (element, target))
        return "Invalid selection of macro target values.";
    // Numbered entries of both lists are charged here; selected ranges are not counted.
    const auto entries = target.values.numbers.size() + target.alternateRateValues.numbers.size();
    if (!takeFromAllowance (allowance.valueListEntries, (int)entries))
        return "Invalid selection of macro target values.";
    return {};
}

juce::String readTargets (const juce::XmlElement& element, Macro& macro, DocumentAllowance& allowance)
{
    bool hasTargetChild = false;
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        // The MACRO element may also hold VALUE and other children that belong to a target written
        // on it.
        if (!hasTag (*child, "TARGET"))
            continue;
        hasTargetChild = true;
        if (macro.targets.size() >= (size_t)maximumTargetsPerMacro)
            return "Too many macro targets.";
        if (auto message = readCountedTarget (*child, macro, allowance); message.isNotEmpty())
            return message;
    }

    // Module 0, or none, means the macro has no target. One TARGET child is enough to make the
    // attributes on the MACRO element itself be ignored as a target.
    if (!hasTargetChild && readInteger (element, "module", 0) != 0)
        return readCountedTarget (element, macro, allowance);
    return {};
}

juce::String readPerformancePlacement (const juce::XmlElement& element, Patch& patch, int slot)
{
    const bool hasX = element.hasAttribute ("performanceX");
    // Both coordinates or neither: one alone is refused, and none leaves the slot's placement as
    // it was.
    if (hasX != element.hasAttribute ("performanceY"))
        return "Incomplete performance position.";
    if (hasX)
        patch.performancePlacement[(size_t)slot] =
            juce::Point<float> (readFloat (element, "performanceX", 0.0f), readFloat (element, "performanceY", 0.0f));
    return {};
}

// Each token is the plain decimal form of its number: "07", "+7", " 7" and "" are refused, so the
// text has one spelling per order.
juce::String readMacroOrder (const juce::String& text, Patch& patch)
{
    // The limit is 191 characters, tested before the text is split.
    if (text.length() > longestMacroOrderText)
        return "Invalid macro order.";
    const auto tokens = juce::StringArray::fromTokens (text, ",", "");
    if (tokens.size() != macroSlotCount)
        return "Invalid macro order.";

    for (int place = 0; place < macroSlotCount; ++place)
    {
        const auto& token = tokens[place];
        const auto slot = leadingInteger (token);
        // The token is compared with its number written out again, which refuses "07" because 7 is
        // spelt "7". A number such as 99 passes here although there is no such slot.
        if (token.length() > longestMacroOrderToken || token != juce::String (slot))
            return "Invalid macro order.";
        // Whether the order is a permutation is the patch rules' to judge.
        patch.macroOrder[(size_t)place] = slot;
    }
    return {};
}
} // namespace

bool spansWholeRange (const MacroTarget& target) noexcept
{
    // The comparison is exact: a range that ends a hair below 1 counts as partial and is written
    // with its start and end.
    return target.startProportion() == 0.0f && target.endProportion() == 1.0f;
}

bool isSingleFullRangeMacro (const Macro& macro) noexcept
{
    // The count has to be tested first, since an empty list has no front element.
    return macro.targets.size() == 1 && spansWholeRange (macro.targets.front()) &&
           !macro.targets.front().values.selectsValues();
}

void writeInitialEmptyMacro (juce::XmlElement& graph, const Patch& patch)
{
    graph.setAttribute ("initialEmptyMacro", patch.initialEmptyMacro);
}

void writeMacroOrder (juce::XmlElement& graph, const Patch& patch)
{
    // The usual order is left out of the file, and a file without the attribute leaves the patch's
    // order untouched.
    if (patch.macroOrder == detail::identityMacroOrder())
        return;
    juce::StringArray slots;
    for (const auto slot : patch.macroOrder)
        slots.add (juce::String (slot));
    graph.setAttribute ("macroOrder", slots.joinIntoString (","));
}

void writeMacroElements (juce::XmlElement& graph, const Patch& patch)
{
    for (int slot = 0; slot < macroSlotCount; ++slot)
        writeMacro (graph, patch, slot);
}

juce::String readMacroElement (const juce::XmlElement& element, Patch& patch, GraphReadContext& context)
{
    const auto slot = readInteger (element, "index", -1);
    // A missing index becomes -1 and fails here too. A second MACRO for the same slot is refused
    // rather than added to the first.
    if (slot < 0 || slot >= macroSlotCount || context.macroSlotsRead[(size_t)slot])
        return "Invalid macro slot.";
    context.macroSlotsRead.set ((size_t)slot);

    auto& macro = patch.macros[(size_t)slot];
    macro.value = readFloat (element, "value", 0.0f);
    macro.name = sanitiseLabel (element.getStringAttribute ("name"));
    patch.macroMidiCC[(size_t)slot] = readInteger (element, "midiCC", -1);
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(macro.value >= 0.0f && macro.value <= 1.0f))
        return "Invalid macro value.";

    if (auto message = readTargets (element, macro, context.allowance); message.isNotEmpty())
        return message;
    if (!readPerformanceAppearance (element, patch.macroAppearance[(size_t)slot]))
        return "Invalid control appearance.";
    return readPerformancePlacement (element, patch, slot);
}

juce::String readMacroGraphAttributes (const juce::XmlElement& graph, Patch& patch)
{
    // The fallback looks at the macros themselves, so they must already be in place when this
    // runs.
    patch.initialEmptyMacro = graph.hasAttribute ("initialEmptyMacro")
                                  ? leadingInteger (graph.getStringAttribute ("initialEmptyMacro"))
                                  : firstEmptyMacroSlot (patch);

    if (!graph.hasAttribute ("macroOrder"))
        return {};
    return readMacroOrder (graph.getStringAttribute ("macroOrder"), patch);
}
} // namespace tessivane
