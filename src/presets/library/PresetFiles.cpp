/*
 * Reads and writes preset metadata and the favourites list, both kept as XML. Metadata lives
 * inside the preset, so changing it means parsing the preset, editing the tree and writing the
 * whole document back. Both writers end in replaceFileWithXml, which completes a work file beside
 * the destination and then swaps it in, so a failure while writing leaves the old file as it was.
 */
#include "presets/library/PresetFiles.h"

#include "patchfile/SafeXml.h"
#include "presets/library/FileStamp.h"

#include <filesystem>
#include <limits>
#include <sys/stat.h>

namespace tessivane::presets
{
namespace
{
// A favourites file holds one short element per favourite; far larger files are not ours.
constexpr std::size_t maximumFavouritesBytes = 16 << 20;

// Looks at direct children only, and the first match in document order wins whichever of the three
// names it has.
const juce::XmlElement* findMetadataElement (const juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
    {
        const auto& tag = child->getTagName();
        if (tag.equalsIgnoreCase ("OrvantaPresetMetadata") || tag.equalsIgnoreCase ("PresetMetadata") ||
            tag.equalsIgnoreCase ("Metadata"))
            return child;
    }
    return nullptr;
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
    // A link that cannot be resolved is returned as it is, so the write then replaces the link
    // itself.
    return error ? target : juce::File (juce::String (resolved.string()));
}

// Being in the same folder keeps the final rename within one file system, and the random token
// keeps simultaneous writes apart.
juce::File workFileBeside (const juce::File& target)
{
    const auto token = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    return target.getSiblingFile (workFilePrefix + "write-" + token + ".tmp");
}
} // namespace

// Reads a leading whole number, ignores what follows and clamps it to 0 to 5: "4 stars" gives 4,
// "9" gives 5, and "-3" or an empty text gives 0.
int parseRating (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    std::int64_t value = 0;
    // Capping after each digit keeps the next multiplication within 64 bits, however many digits
    // there are.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<std::int64_t> (value * 10 + (*p - '0'), std::numeric_limits<int>::max());
    return (int)juce::jlimit<std::int64_t> (0, 5, negative ? -value : value);
}

// An exact match wins over one that differs in case; after that the first in attribute order is
// taken.
juce::String getAttributeAnyCase (const juce::XmlElement& element, const juce::String& name)
{
    if (element.hasAttribute (name))
        return element.getStringAttribute (name);
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (element.getAttributeName (i).equalsIgnoreCase (name))
            return element.getAttributeValue (i);
    return {};
}

PresetMetadata readPresetMetadata (const juce::File& presetFile)
{
    const auto parsed = parseUntrustedXmlFile (presetFile);
    if (parsed.element == nullptr)
        return {};
    if (const auto* element = findMetadataElement (*parsed.element))
        return readMetadataFrom (*element, "rating", "tags", "author");
    // Without a metadata element, the values are looked for on the root under longer names.
    return readMetadataFrom (*parsed.element, "presetRating", "presetTags", "presetAuthor");
}

juce::Result writePresetMetadata (const juce::File& presetFile, const PresetMetadata& metadata)
{
    const auto parsed = parseUntrustedXmlFile (presetFile);
    if (parsed.element == nullptr)
        return juce::Result::fail ("Preset is not valid XML");

    auto& root = *parsed.element;
    // The cast is valid because the element belongs to the tree parsed above, which is not const.
    auto* element = const_cast<juce::XmlElement*> (findMetadataElement (root));
    if (element == nullptr)
        element = root.createNewChildElement ("PresetMetadata");
    // Names are matched exactly here, so an element with "Rating" gains a "rating" beside it.
    // getAttributeAnyCase prefers the exact name and so reads the new value.
    element->setAttribute ("rating", juce::jlimit (0, 5, metadata.rating));
    element->setAttribute ("tags", metadata.tags);
    element->setAttribute ("author", metadata.author);

    if (!replaceFileWithXml (presetFile, root))
        return juce::Result::fail ("Could not write preset metadata");
    return juce::Result::ok();
}

juce::StringArray readFavouritesFile (const juce::File& file)
{
    juce::StringArray keys;
    const auto parsed = parseXmlFileWithin (file, {maximumFavouritesBytes});
    // A missing, oversized or malformed file looks the same to the caller as an empty list.
    if (parsed.element == nullptr)
        return keys;
    for (auto* child : parsed.element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Preset"))
            addFavouriteKey (keys, child->getStringAttribute ("path"));
    return keys;
}

bool writeFavouritesFile (const juce::File& file, const juce::StringArray& keys)
{
    juce::XmlElement root ("OrvantaPresetFavorites");
    for (const auto& key : keys)
        root.createNewChildElement ("Preset")->setAttribute ("path", key);
    return replaceFileWithXml (file, root);
}

void addFavouriteKey (juce::StringArray& keys, const juce::String& key)
{
    // The comparison is case-sensitive, so keys that differ only in case are both kept.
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

bool replaceFileWithXml (const juce::File& target, const juce::XmlElement& document)
{
    const auto destination = writeDestination (target);
    if (destination.isDirectory())
        return false;

    // Deletes the work file when it goes out of scope, so the early returns below leave none
    // behind.
    juce::TemporaryFile work (destination, workFileBeside (destination));
    {
        // The inner block closes this stream before the file is moved.
        juce::FileOutputStream out (work.getFile());
        if (!out.openedOk())
            return false;
        document.writeTo (out, presetXmlFormat());
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    FileStatus existing{};
    // The renamed file brings its own mode along, so an existing destination's permission bits are
    // copied first; the mask drops the file type bits. A new file keeps the default mode.
    if (::stat (destination.getFullPathName().toRawUTF8(), &existing) == 0)
        ::chmod (work.getFile().getFullPathName().toRawUTF8(), existing.st_mode & 07777);
    return work.overwriteTargetFileWithTemporary();
}
} // namespace tessivane::presets
