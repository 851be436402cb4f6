/*
 * Stores a macro target's list of selected values as a "values" attribute for whole-number ranges
 * and as child elements for single numbers, and reads both back. The list's mode is mostly implied
 * by what is selected, and flags are written where that would give the wrong answer. Reading
 * appends to the list it is given and returns false at the first malformed or excess item, with
 * what came before already stored.
 */
#include "patchfile/MacroValueListElements.h"

#include "model/PatchLimits.h"
#include "patchfile/StrictNumbers.h"
#include "patchfile/XmlValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tessivane
{
namespace
{
// Nine digits at most stay below the largest int, 2147483647.
constexpr int maximumBoundDigits = 9;
constexpr double largestFloat = (double)std::numeric_limits<float>::max();

juce::String rangesText (const juce::SparseSet<int>& ranges)
{
    juce::StringArray parts;
    for (int i = 0; i < ranges.getNumRanges(); ++i)
    {
        const auto range = ranges.getRange (i);
        // The end is exclusive: "1:3" selects 1 and 2.
        parts.add (juce::String (range.getStart()) + ":" + juce::String (range.getEnd()));
    }
    return parts.joinIntoString (",");
}

std::optional<int> rangeBound (const juce::String& text)
{
    if (!isSignedDigits (text, maximumBoundDigits))
        return std::nullopt;
    return leadingInteger (text);
}

// "start:end" pairs joined by ",": each range starts above every earlier one's end, so ranges never
// merge and the stored list reads back range for range.
bool readRanges (const juce::String& text, juce::SparseSet<int>& ranges)
{
    int tokenStart = 0;
    for (;;)
    {
        const auto comma = text.indexOfChar (tokenStart, ',');
        const auto token = comma < 0 ? text.substring (tokenStart) : text.substring (tokenStart, comma);
        const auto colon = token.indexOfChar (':');
        const auto start = rangeBound (colon < 0 ? token : token.substring (0, colon));
        const auto end = rangeBound (colon < 0 ? juce::String() : token.substring (colon + 1));
        if (!start.has_value() || !end.has_value() || *start >= *end)
            return false;

        if (!ranges.isEmpty())
        {
            const auto& first = ranges.getRange (0);
            const auto& last = ranges.getRange (ranges.getNumRanges() - 1);
            // Touching ranges are refused too, since the set would join them: "1:3,4:6" is
            // accepted but "1:3,3:6" is not.
            if (*start <= first.getStart() || *start <= last.getEnd() ||
                ranges.getNumRanges() >= maximumValueListRanges)
                return false;
        }
        ranges.addRange ({*start, *end});

        if (comma < 0)
            return true;
        tokenStart = comma + 1;
    }
}

bool readEntries (const juce::XmlElement& element, std::vector<MacroValueList::Entry>& entries)
{
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        const bool selected = hasTag (*child, "VALUE");
        // Unselected numbers are kept as entries as well; children with other tags, such as
        // TARGET, are passed over.
        if (!selected && !hasTag (*child, "UNSELECTED_VALUE"))
            continue;
        if (entries.size() >= (size_t)maxMacroValueListNumbers || !child->hasAttribute ("number"))
            return false;

        const auto number = completeNumber (child->getStringAttribute ("number"));
        // Checked while still a double, because converting a value beyond the largest float is
        // undefined.
        if (!number.has_value() || !std::isfinite (*number) || std::abs (*number) > largestFloat)
            return false;
        entries.push_back ({(float)*number, selected});
    }
    return true;
}

bool hasSelectedEntry (const MacroValueList& list)
{
    return std::any_of (list.numbers.begin(), list.numbers.end(),
                        [] (const MacroValueList::Entry& entry) { return entry.selected; });
}
} // namespace

void writeMacroValueList (juce::XmlElement& element, const MacroValueList& list)
{
    if (!list.selectedRanges.isEmpty())
        element.setAttribute ("values", rangesText (list.selectedRanges));

    for (const auto& entry : list.numbers)
        writeFloat (*element.createNewChildElement (entry.selected ? "VALUE" : "UNSELECTED_VALUE"), "number",
                    entry.number);

    // An enabled list that selects nothing would read back as switched off; a flag keeps it enabled.
    if (list.mode == MacroValueList::switchedOff)
        element.setAttribute ("valuesEnabled", "0");
    else if (list.mode == MacroValueList::switchedOn && list.selectedRanges.isEmpty() && !hasSelectedEntry (list))
    {
        // The reader looks at "emptyValueList" first, so the 0 beside it does not switch the list
        // off there.
        element.setAttribute ("valuesEnabled", "0");
        element.setAttribute ("emptyValueList", "1");
    }
}

bool readMacroValueList (const juce::XmlElement& element, MacroValueList& list)
{
    if (element.hasAttribute ("values") && !readRanges (element.getStringAttribute ("values"), list.selectedRanges))
        return false;
    if (!readEntries (element, list.numbers))
        return false;

    // Must come before "valuesEnabled", which the writer sets to 0 in this same case.
    if (readBoolean (element, "emptyValueList", false))
    {
        list.mode = MacroValueList::switchedOn;
        return true;
    }

    const bool selectsSomething = !list.selectedRanges.isEmpty() || hasSelectedEntry (list);
    // The default mirrors the writer, which leaves the flag out when an enabled list selects
    // something. Unselected numbers alone, without a flag, give a list that is switched off; no
    // flag and no content give no list at all.
    if (readBoolean (element, "valuesEnabled", selectsSomething))
        list.mode = MacroValueList::switchedOn;
    else if (element.hasAttribute ("valuesEnabled") || !list.numbers.empty())
        list.mode = MacroValueList::switchedOff;
    else
        list.mode = MacroValueList::noList;
    return true;
}
} // namespace tessivane
