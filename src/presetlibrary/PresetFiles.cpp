/*
 * Finds preset files, reads and writes their rating, tags and author, and keeps the list of
 * favourites. Reading metadata from a file checks the whole text, then picks two start tags out of
 * it without building an XML tree; writing parses the full document, changes one element and puts
 * everything back. Both ways follow the same rules for which element and which attribute spelling
 * count, so they must be changed together. Favourites and metadata are both saved through
 * replaceFileWithXml, which settles links and format in one place.
 */
#include "presetlibrary/PresetFiles.h"

#include "base/DamagedFiles.h"
#include "base/FolderEntries.h"
#include "base/XmlChildList.h"
#include "patchfile/SafeXml.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tessivane::presets
{
namespace
{
// A favourites file holds one short element per favourite; far larger files are not ours.
constexpr std::size_t maximumFavouritesBytes = 16 << 20;

bool isMetadataTag (const juce::String& tag)
{
    return tag.equalsIgnoreCase ("OrvantaPresetMetadata") || tag.equalsIgnoreCase ("PresetMetadata") ||
           tag.equalsIgnoreCase ("Metadata");
}

// Looks at direct children only and takes the first match in document order, the same choice
// findMetadataTags makes on raw text.
const juce::XmlElement* findMetadataElement (const juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
        if (isMetadataTag (child->getTagName()))
            return child;
    return nullptr;
}

// The index of the '>' that ends the tag starting at `start`, or npos.
std::size_t endOfTag (std::string_view text, std::size_t start)
{
    // Holds the quote character while inside a value, because '>' is allowed there: in <a b="x>y">
    // the tag ends at index 10, not at 7. The other kind of quote inside a value is ignored.
    char quote = 0;
    for (auto i = start + 1; i < text.size(); ++i)
    {
        const auto c = text[i];
        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i;
    }
    return std::string_view::npos;
}

std::size_t skipPast (std::string_view text, std::size_t start, std::string_view terminator)
{
    const auto found = text.find (terminator, start);
    // npos is passed on as it is; adding the terminator's length would wrap it round to a small,
    // valid-looking position.
    return found == std::string_view::npos ? found : found + terminator.size();
}

std::string_view tagNameOf (std::string_view tag)
{
    // Expects a start tag including its '<'. In <Preset rating="3"> the first delimiter is at 7,
    // which gives the six characters of "Preset".
    return tag.substr (1, tag.find_first_of (" \t\r\n/>", 1) - 1);
}

bool isSelfClosing (std::string_view tag)
{
    // A value ending in a slash is not mistaken for this, since its closing quote stands between
    // the slash and the '>'.
    return tag.size() >= 2 && tag[tag.size() - 2] == '/';
}

// The start tags a metadata reader looks at: the root's and that of its first metadata child (empty
// when there is none). The text passed the door's checks, so it is well-formed. Parsing a whole patch
// costs many times more than reading it.
struct MetadataTags
{
    // Views into the text passed to findMetadataTags, so that buffer must outlive them.
    std::string_view root, metadata;
};

// Gives nullopt when no root tag is found or the text ends too early, and an empty metadata view
// when the root simply has no such child.
std::optional<MetadataTags> findMetadataTags (std::string_view text)
{
    if (text.substr (0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix (3);
    // Returns the position after a comment, CDATA section or processing instruction, npos if it is
    // not closed, and the same position for an ordinary tag. Tag-like text inside such sections
    // must not count as elements. The lambda copies the view, so it has to come after the byte
    // order mark is removed.
    const auto skipMarkup = [text] (std::size_t position)
    {
        if (text.compare (position, 4, "<!--") == 0)
            return skipPast (text, position + 4, "-->");
        if (text.compare (position, 9, "<![CDATA[") == 0)
            return skipPast (text, position + 9, "]]>");
        if (text.compare (position, 2, "<?") == 0)
            return skipPast (text, position + 2, "?>");
        return position;
    };

    auto position = text.find ('<');
    // Steps over the prolog until a '<' belongs to an ordinary tag, which is the root's.
    for (auto next = position; position != std::string_view::npos; position = next)
    {
        next = skipMarkup (position);
        if (next == position)
            break;
        next = next == std::string_view::npos ? next : text.find ('<', next);
    }
    const auto rootEnd = position == std::string_view::npos ? position : endOfTag (text, position);
    if (rootEnd == std::string_view::npos)
        return std::nullopt;
    MetadataTags tags{text.substr (position, rootEnd + 1 - position), {}};
    if (isSelfClosing (tags.root))
        return tags;
    position = rootEnd;

    // depth is the number of open elements, the root being 1. In
    // <P><A><Metadata/></A><Metadata/></P> the first Metadata is met at depth 2 and passed over,
    // and the second at depth 1 is taken.
    for (int depth = 1; depth > 0;)
    {
        position = text.find ('<', position + 1);
        if (position == std::string_view::npos)
            return std::nullopt;
        if (const auto next = skipMarkup (position); next != position)
        {
            if (next == std::string_view::npos)
                return std::nullopt;
            // One back, because the next search starts at position + 1 and would otherwise miss a
            // tag that directly follows the comment.
            position = next - 1;
            continue;
        }
        const auto end = endOfTag (text, position);
        if (end == std::string_view::npos)
            return std::nullopt;
        const auto tag = text.substr (position, end + 1 - position);
        position = end;
        if (tag[1] == '/')
        {
            --depth;
            continue;
        }
        const auto name = tagNameOf (tag);
        if (depth == 1 && isMetadataTag (juce::String::fromUTF8 (name.data(), (int)name.size())))
        {
            // The first match ends the scan, so the rest of a large patch is not walked.
            tags.metadata = tag;
            return tags;
        }
        if (!isSelfClosing (tag))
            ++depth;
    }
    return tags;
}

// An attribute value with its references resolved (the five predefined entities and character
// references, all the door lets through).
juce::String decodeAttributeValue (std::string_view value)
{
    std::string decoded;
    decoded.reserve (value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        // An '&' with no ';' after it is copied as an ordinary character.
        const auto end = value[i] == '&' ? value.find (';', i) : std::string_view::npos;
        if (end == std::string_view::npos)
        {
            decoded.push_back (value[i]);
            continue;
        }
        const auto reference = value.substr (i + 1, end - i - 1);
        i = end;
        if (reference.size() > 1 && reference[0] == '#')
        {
            // "&#x" and "&#X" both introduce hexadecimal digits, as in the parser.
            const bool hex = reference[1] == 'x' || reference[1] == 'X';
            // For "#x41" the digits are "41", read in base 16 as 65, the letter A; "#65" gives the
            // same in base 10. The copy into a string supplies the terminating zero strtoul needs.
            const auto digits = std::string (reference.substr (hex ? 2 : 1));
            decoded +=
                juce::String::charToString ((juce::juce_wchar)std::strtoul (digits.c_str(), nullptr, hex ? 16 : 10))
                    .toStdString();
        }
        else
        {
            constexpr std::pair<std::string_view, char> entities[] = {
                {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
            // A name outside the table matches nothing, so the reference vanishes from the result.
            for (const auto& [entity, character] : entities)
                if (reference == entity)
                    decoded.push_back (character);
        }
    }
    // Converted once at the end, because characters of several bytes were copied byte by byte.
    return juce::String::fromUTF8 (decoded.data(), (int)decoded.size());
}

// The value of the tag's attribute of exactly this name; failing that, of the first whose name matches
// ignoring case; else empty. Read from the text itself: the framework's parser keeps every attribute
// name it meets in one pool for the whole process, and the presets of a library may use many.
juce::String attributeAnyCase (std::string_view tag, std::string_view wanted)
{
    // Only remembered, since an exact match may still follow: asked for "rating", a tag with
    // Rating="2" rating="4" gives 4.
    std::optional<std::string_view> matchIgnoringCase;
    // The names asked for are ASCII.
    const auto equalIgnoringCase = [] (std::string_view a, std::string_view b)
    {
        const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? (char)(c + 32) : c; };
        return a.size() == b.size() &&
               std::equal (a.begin(), a.end(), b.begin(), [&] (char x, char y) { return lower (x) == lower (y); });
    };
    const auto isSpace = [] (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Starts just behind the '<' and the element name.
    auto position = tagNameOf (tag).size() + 1;
    while (position < tag.size())
    {
        while (position < tag.size() && isSpace (tag[position]))
            ++position;
        const auto nameStart = position;
        while (position < tag.size() && !isSpace (tag[position]) && tag[position] != '=' && tag[position] != '/' &&
               tag[position] != '>')
            ++position;
        const auto name = tag.substr (nameStart, position - nameStart);
        const auto open = tag.find_first_of ("\"'", position);
        // An empty name means the scan has reached the '/' or '>' that closes the tag.
        if (name.empty() || open == std::string_view::npos)
            break;
        // Only the same kind of quote closes the value, and the next round starts behind it, so
        // the names found are never text from inside a value.
        const auto close = tag.find (tag[open], open + 1);
        if (close == std::string_view::npos)
            break;
        const auto value = tag.substr (open + 1, close - open - 1);
        if (name == wanted)
            return decodeAttributeValue (value);
        if (!matchIgnoringCase && equalIgnoringCase (name, wanted))
            matchIgnoringCase = value;
        position = close + 1;
    }
    return matchIgnoringCase ? decodeAttributeValue (*matchIgnoringCase) : juce::String();
}

PresetMetadata readMetadataFrom (std::string_view tag, const char* ratingName, const char* tagsName,
                                 const char* authorName)
{
    return {parseRating (attributeAnyCase (tag, ratingName)), attributeAnyCase (tag, tagsName),
            attributeAnyCase (tag, authorName)};
}

PresetMetadata readMetadataFrom (const juce::XmlElement& element, const char* ratingName, const char* tagsName,
                                 const char* authorName)
{
    return {parseRating (getAttributeAnyCase (element, ratingName)), getAttributeAnyCase (element, tagsName),
            getAttributeAnyCase (element, authorName)};
}

// Where a write lands: the file itself, or the destination of a link (a rename would replace the link).
juce::File writeDestination (const juce::File& target)
{
    if (!target.isSymbolicLink())
        return target;
    std::error_code error;
    const auto resolved = std::filesystem::canonical (target.getFullPathName().toStdString(), error);
    // canonical follows a whole chain of links. It fails when the destination does not exist, and
    // the link's own path is used then.
    return error ? target : juce::File (juce::String (resolved.string()));
}
} // namespace

juce::Array<juce::File> findPresetFilesBelow (const juce::File& folder)
{
    juce::Array<juce::File> files;
    for (const auto& entry : listEntriesBelow (folder))
        if (!entry.isFolder && entry.name.endsWithIgnoreCase (juce::String (".") + presetFileExtension))
            files.add (entry.file);
    return files;
}

int parseRating (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    std::int64_t value = 0;
    // Capping after each digit keeps the 64-bit value from overflowing however long the number is.
    // Reading stops at the first other character and no digits count as 0: " 4 stars" gives 4,
    // "3.7" gives 3, "-3" gives 0 and "99999999999" gives 5.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<std::int64_t> (value * 10 + (*p - '0'), std::numeric_limits<int>::max());
    return (int)juce::jlimit<std::int64_t> (0, 5, negative ? -value : value);
}

juce::String getAttributeAnyCase (const juce::XmlElement& element, const juce::String& name)
{
    // The exact name wins over other spellings, as in attributeAnyCase.
    if (element.hasAttribute (name))
        return element.getStringAttribute (name);
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (element.getAttributeName (i).equalsIgnoreCase (name))
            return element.getAttributeValue (i);
    return {};
}

PresetMetadata readPresetMetadata (const juce::XmlElement& root)
{
    // A metadata child replaces the root's attributes as a whole: if it has no rating, the result
    // is 0 even when the root carries a presetRating.
    if (const auto* element = findMetadataElement (root))
        return readMetadataFrom (*element, "rating", "tags", "author");
    return readMetadataFrom (root, "presetRating", "presetTags", "presetAuthor");
}

PresetMetadata readPresetMetadata (const juce::File& presetFile)
{
    // The whole file passes the door's checks; the parser then sees only the two start tags read here.
    const auto limits = patchXmlLimits();
    juce::MemoryBlock bytes;
    // A refused file gives the same empty metadata as a preset that has none; callers cannot tell
    // the two apart.
    if (readXmlFileWithin (presetFile, limits, bytes) != XmlRefusal::none ||
        checkXmlWithin (bytes.getData(), bytes.getSize(), limits) != XmlRefusal::none)
        return {};
    const auto tags = findMetadataTags ({static_cast<const char*> (bytes.getData()), bytes.getSize()});
    if (!tags)
        return {};
    if (!tags->metadata.empty())
        return readMetadataFrom (tags->metadata, "rating", "tags", "author");
    return readMetadataFrom (tags->root, "presetRating", "presetTags", "presetAuthor");
}

void setPresetMetadataElement (juce::XmlElement& root, const PresetMetadata& metadata)
{
    // The cast is sound because root itself is not const; the search is shared with the reading
    // side.
    auto* element = const_cast<juce::XmlElement*> (findMetadataElement (root));
    if (element == nullptr)
        element = root.createNewChildElement ("PresetMetadata");
    // An attribute spelt "Rating" stays beside the new one, and the readers still see the new
    // value because they prefer the exact name.
    element->setAttribute ("rating", juce::jlimit (0, 5, metadata.rating));
    element->setAttribute ("tags", metadata.tags);
    element->setAttribute ("author", metadata.author);
}

juce::Result writePresetMetadata (const juce::File& presetFile, const PresetMetadata& metadata)
{
    // Needs the full tree, unlike reading, since the whole document is written back.
    const auto parsed = parseUntrustedXmlFile (presetFile);
    if (parsed.element == nullptr)
        return juce::Result::fail ("Preset is not valid XML");

    setPresetMetadataElement (*parsed.element, metadata);
    if (!replaceFileWithXml (presetFile, *parsed.element))
        return juce::Result::fail ("Could not write preset metadata");
    return juce::Result::ok();
}

namespace
{
// The keys of a favourites file; none when it is missing, nothing when it is there and refused.
std::optional<juce::StringArray> readFavouriteKeys (const juce::File& file)
{
    const XmlLimits limits{maximumFavouritesBytes};
    juce::MemoryBlock bytes;
    // Unreadable counts as missing and gives an empty list; other refusals give nullopt, so that
    // loadFavouritesFile can keep the file aside instead of treating it as empty.
    if (const auto refusal = readXmlFileWithin (file, limits, bytes); refusal != XmlRefusal::none)
        return refusal == XmlRefusal::unreadable ? std::optional (juce::StringArray()) : std::nullopt;
    const auto parsed = parseXmlWithin (bytes.getData(), bytes.getSize(), limits);
    if (parsed.element == nullptr)
        return std::nullopt;
    juce::StringArray keys;
    // Each key is looked up among those read so far through a hash, not by searching the list.
    std::unordered_set<juce::String> seen;
    // Elements without a path are passed over, and of duplicate keys the first keeps its place in
    // the order.
    for (auto* child : parsed.element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Preset"))
            if (const auto key = child->getStringAttribute ("path"); key.isNotEmpty() && seen.insert (key).second)
                keys.add (key);
    return keys;
}
} // namespace

juce::StringArray readFavouritesFile (const juce::File& file)
{
    // Missing and refused files both come out as an empty list here; loadFavouritesFile tells them
    // apart.
    return readFavouriteKeys (file).value_or (juce::StringArray());
}

LoadedFavourites loadFavouritesFile (const juce::File& file)
{
    removeWorkFilesLeftIn (file.getParentDirectory(), presetWorkFileNaming());
    // Something there that cannot be read at all (a folder, a file of others) is left alone, unwritten.
    if (!file.existsAsFile() && (file.exists() || file.isSymbolicLink()))
        return {{}, false, {}};
    if (auto keys = readFavouriteKeys (file))
        return {std::move (*keys), true, {}};
    const auto keptAs = keepDamagedFileAside (file, "the favourites file could not be read");
    // The second value is true only if the damaged file was kept somewhere; otherwise it is false,
    // as for the unreadable things above.
    return {
        {}, keptAs != juce::File(), describeDamagedFile ("The favourites file \"" + file.getFileName() + "\"", keptAs)};
}

bool writeFavouritesFile (const juce::File& file, const juce::StringArray& keys)
{
    juce::XmlElement root ("OrvantaPresetFavorites");
    // juce::XmlElement keeps its children in a singly linked list, so appending them one by one
    // would walk the list again for each key; they are gathered here and handed over in one call.
    XmlChildList entries;
    for (const auto& key : keys)
        entries.add ("Preset").setAttribute ("path", key);
    entries.moveToFrontOf (root);
    return replaceFileWithXml (file, root);
}

void addFavouriteKey (juce::StringArray& keys, const juce::String& key)
{
    // Keeps the list as readFavouriteKeys builds it: no empty keys and no duplicates.
    if (key.isNotEmpty() && !keys.contains (key))
        keys.add (key);
}

juce::XmlElement::TextFormat presetXmlFormat()
{
    juce::XmlElement::TextFormat format;
    format.dtd = {};
    format.customHeader = {};
    format.customEncoding = {};
    format.addDefaultHeader = true;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return format;
}

WorkFileNaming presetWorkFileNaming()
{
    // Used for writing and for clearing leftovers alike, so both must get the same naming. The
    // prefix is also the one archive extraction refuses in preset paths.
    return {workFilePrefix + "write-", ".tmp"};
}

bool replaceFileWithXml (const juce::File& target, const juce::XmlElement& document)
{
    const auto destination = writeDestination (target);
    // Tested on the resolved destination, since a link may lead to a folder.
    if (destination.isDirectory())
        return false;
    // The document is written out in memory first, so the destination is touched only when the
    // complete text is ready.
    juce::MemoryOutputStream text;
    document.writeTo (text, presetXmlFormat());
    return replaceFileWhole (destination, text.getData(), text.getDataSize(), presetWorkFileNaming(),
                             ReplacedFileMode::keepExisting);
}
} // namespace tessivane::presets
