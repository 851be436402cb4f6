/*
 * Turns a list of known plug-ins into the rows of a table and the summary line, working on plain
 * values with no state kept between calls. removeStaleEntries is the one function here that
 * changes the list. buildRows copies the known types and the failed entries into rows, and
 * filterAndSortRows picks and orders copies of those rows, so the rows it was given stay as they
 * were. A failed entry is only a path or identifier, so its name and format are worked out from
 * that text.
 */
#include "hosting/PluginListRows.h"

#include "hosting/PluginHostFolder.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// An identifier with a scheme ("http://...", "urn:..."): what LV2 plug-ins are known by. A scheme of
// one letter is a drive.
bool isUri (const juce::String& entry)
{
    const auto colon = entry.indexOfChar (':');
    return colon > 1 && juce::CharacterFunctions::isLetter (entry[0]) &&
           entry.substring (0, colon).containsOnly (
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
}

// A URI's last part that is not empty: the closest it comes to a name.
juce::String lastUriPart (const juce::String& uri)
{
    // Separators at the end go first, or the last part would be empty: "urn:demo:delay#" becomes
    // "urn:demo:delay" and then "delay". With no separator left the search gives -1, and -1 + 1
    // keeps the whole text.
    const auto rest = uri.trimCharactersAtEnd ("/#:");
    return rest.substring (rest.lastIndexOfAnyOf ("/#:") + 1);
}

// Company, version and type stay empty, since the entry's text does not tell them.
PluginListRow failedRow (const juce::String& entry)
{
    PluginListRow row;
    row.failed = true;
    row.identifier = entry;
    const auto lower = entry.toLowerCase();
    const bool audioUnit = lower.startsWith ("audiounit:");
    const bool lv2Identifier = !audioUnit && isUri (entry);
    if (audioUnit)
        row.name = entry.fromFirstOccurrenceOf ("/", false, false);
    else if (lv2Identifier)
        row.name = lastUriPart (entry);
    else
        row.name = juce::File::createFileWithoutCheckingPath (entry).getFileNameWithoutExtension();
    // An Audio Unit entry without a "/" ends up here, as does any other entry that yields no name.
    if (row.name.isEmpty())
        row.name = entry;
    // Matches the bundle itself or a path inside it: "/p/a.vst3" and "/p/a.vst3/contents/x" both
    // pass for ".vst3". Neither passes for ".vst", because a "3" follows it instead of the end or
    // a "/". The extension must be given in lower case.
    const auto inBundle = [&lower] (const char* extension)
    { return lower.endsWith (extension) || lower.contains (juce::String (extension) + "/"); };
    if (audioUnit)
        row.format = shownFormatName ("AudioUnit");
    else if (inBundle (".vst3"))
        row.format = shownFormatName ("VST3");
    else if (inBundle (".vst"))
        row.format = shownFormatName ("VST");
    else if (lv2Identifier || inBundle (".lv2"))
        row.format = shownFormatName ("LV2");
    else
        row.format = "?";
    return row;
}

// Gives a reference into the row, so the row must outlive its use. Column 4 (Status) and unknown
// columns sort by name.
const juce::String& sortKey (const PluginListRow& row, int columnId)
{
    switch (columnId)
    {
        case 2:
            return row.company;
        case 3:
            return row.format;
        case 5:
            return row.version;
        case 6:
            return row.type;
        default:
            return row.name;
    }
}
} // namespace

juce::String shownFormatName (const juce::String& formatName)
{
    if (formatName == "AudioUnit")
        return "AU";
    if (formatName == "VST")
        return "VST2";
    return formatName;
}

bool PluginListRow::sameEntry (const PluginListRow& other) const
{
    if (failed != other.failed || identifier != other.identifier)
        return false;
    // One file can hold several types, so a known type needs its ids compared as well. A failed
    // entry has no description, and its identifier is enough.
    return failed || (description.fileOrIdentifier == other.description.fileOrIdentifier &&
                      description.uniqueId == other.description.uniqueId &&
                      description.deprecatedUid == other.description.deprecatedUid);
}

int removeStaleEntries (KnownPlugins& list)
{
    int removed = 0;
    for (const auto& type : list.getTypes())
        if (isVst3SupportDll (type.fileOrIdentifier))
        {
            // Counted per type: a library listed with three types adds three.
            list.removeType (type);
            ++removed;
        }
    const auto failed = list.getBlacklistedFiles(); // a copy: the list's own array changes below
    for (const auto& entry : failed)
        if (isVst3SupportDll (entry))
        {
            list.removeFromBlacklist (entry);
            ++removed;
        }
    return removed;
}

std::vector<PluginListRow> buildRows (const KnownPlugins& list)
{
    std::vector<PluginListRow> rows;
    for (const auto& type : list.getTypes())
    {
        PluginListRow row;
        row.name = type.name;
        row.type = type.isInstrument ? "Instrument" : "Effect";
        row.company = type.manufacturerName;
        row.format = shownFormatName (type.pluginFormatName);
        row.version = type.version;
        row.description = type;
        row.identifier = type.fileOrIdentifier;
        rows.push_back (std::move (row));
    }
    for (const auto& entry : list.getBlacklistedFiles())
        rows.push_back (failedRow (entry));
    return rows;
}

std::vector<PluginListRow> filterAndSortRows (const std::vector<PluginListRow>& rows, const PluginListFilter& filter)
{
    const auto search = filter.search.trim();
    std::vector<PluginListRow> shown;
    for (const auto& row : rows)
    {
        const bool textMatches = search.isEmpty() || [&]
        {
            for (const auto* field : {&row.name, &row.type, &row.company, &row.format, &row.version})
                if (field->containsIgnoreCase (search))
                    return true;
            return false;
        }();
        // Whether a failed entry is an instrument or an effect is unknown, so it shows only under
        // allTypes. With allTypes, instruments and effects all false, no row passes.
        const bool typeMatches =
            filter.allTypes || (!row.failed && (row.description.isInstrument ? filter.instruments : filter.effects));
        const bool formatMatches = filter.format.isEmpty() || row.format == filter.format;
        if (textMatches && typeMatches && formatMatches)
            shown.push_back (row);
    }

    const int direction = filter.sortForwards ? 1 : -1;
    std::stable_sort (shown.begin(), shown.end(),
                      [&] (const PluginListRow& x, const PluginListRow& y)
                      {
                          // Decided before the direction is applied, so failed rows stay last in a
                          // backwards sort too.
                          if (x.failed != y.failed)
                              return !x.failed;
                          // Natural order compares digits as numbers, so "Delay 2" comes before
                          // "Delay 10".
                          auto order =
                              sortKey (x, filter.sortColumnId).compareNatural (sortKey (y, filter.sortColumnId), false);
                          if (order == 0)
                              order = x.name.compareIgnoreCase (y.name);
                          // Equal rows must give false in both directions, as std::stable_sort
                          // requires; they then keep the order they came in.
                          return order * direction < 0;
                      });
    return shown;
}

juce::String summaryText (int known, int failed, int visible, const juce::String& statusOverride)
{
    if (statusOverride.isNotEmpty())
        return statusOverride;
    auto text = juce::String (known) + " plugin(s) found";
    if (failed > 0)
        text << ",  " << failed << " plug-in(s) skipped or unavailable";
    // Shown only when the filter hides something: 12 known and 2 failed with 14 visible adds
    // nothing, while 5 visible adds "(5 shown)".
    if (known + failed != visible)
        text << "   (" << visible << " shown)";
    return text + ".";
}
} // namespace tessivane
