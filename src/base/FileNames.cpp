/*
 * Turns a name or relative path into a juce::File by joining text, and answers with nothing when
 * the text cannot be used. isPlaceableName is the gate: placeInFolder puts one name through it and
 * placeBelowFolder each part of a path, while placeExportTarget and placeUnusedInFolder build a
 * name first and hand it to placeInFolder. Only placeUnusedInFolder looks at the disk. Nothing is
 * created here, so a name found free can be taken before the caller writes to it.
 */
#include "base/FileNames.h"

#include "base/Utf8Text.h"

#include <cstring>

namespace tessivane
{
namespace
{
bool hasAbsolutePath (const juce::File& folder)
{
    // A default juce::File has an empty path, which joined() would turn into "/name", an entry of
    // the root folder.
    return folder.getFullPathName().startsWithChar ('/');
}

juce::File joined (const juce::File& folder, const juce::String& relativePath)
{
    const auto& path = folder.getFullPathName();
    // The root's path already ends in "/", so "/" and "a" give "/a" rather than "//a".
    return juce::File (path.endsWithChar ('/') ? path + relativePath : path + "/" + relativePath);
}
} // namespace

juce::String nameBeforeExtension (const juce::String& fileName)
{
    const auto dot = fileName.lastIndexOfChar ('.');
    return dot < 0 ? fileName : fileName.substring (0, dot);
}

bool isPlaceableName (const juce::String& name)
{
    const auto* bytes = name.toRawUTF8();
    const std::string_view text (bytes, std::strlen (bytes));
    return !text.empty() && text != "." && text != ".." && text.find_first_of ("/\\") == std::string_view::npos &&
           isCleanUtf8 (text);
}

std::optional<juce::File> placeInFolder (const juce::File& folder, const juce::String& name)
{
    if (!hasAbsolutePath (folder) || !isPlaceableName (name))
        return std::nullopt;
    return joined (folder, name);
}

std::optional<juce::File> placeExportTarget (const juce::File& chosen, const juce::String& extension,
                                             bool replaceOwnExtension)
{
    // The name is read as text: the framework's own extension helpers rebuild the path through its
    // child lookup, which reads a leading "~" as a home folder.
    const auto path = chosen.getFullPathName();
    const auto slash = path.lastIndexOfChar ('/');
    if (slash < 0)
        return std::nullopt;
    // For "/song" the text before the slash is empty, so the root is spelled out; an empty folder
    // would be refused.
    const auto folder = juce::File (slash == 0 ? juce::String ("/") : path.substring (0, slash));
    auto name = path.substring (slash + 1);
    if (!name.endsWithIgnoreCase (extension))
    {
        const auto dot = name.lastIndexOfChar ('.');
        // A dot in first place is not cut at, as nothing would be left: ".txt" with ".zip" becomes
        // ".txt.zip".
        if (replaceOwnExtension && dot > 0)
            name = name.substring (0, dot);
        name += extension;
    }
    return placeInFolder (folder, name);
}

std::optional<juce::File> placeBelowFolder (const juce::File& folder, const juce::String& relativePath)
{
    if (!hasAbsolutePath (folder))
        return std::nullopt;
    juce::StringArray parts;
    // Empty parts are kept, so "/a", "a//b" and "a/" each hold one and are refused below. An empty
    // path gives no parts at all and needs its own check.
    parts.addTokens (relativePath, "/", {});
    if (parts.isEmpty())
        return std::nullopt;
    for (const auto& part : parts)
        if (!isPlaceableName (part))
            return std::nullopt;
    return joined (folder, parts.joinIntoString ("/"));
}

std::optional<juce::File> placeUnusedInFolder (const juce::File& folder, const juce::String& stem,
                                               const juce::String& extension, bool numbersInBrackets)
{
    // exists() follows links and says no for a dangling one, whose name is taken all the same.
    const auto isFree = [] (const juce::File& file) { return !file.exists() && !file.isSymbolicLink(); };
    auto candidate = placeInFolder (folder, stem + extension);
    if (!candidate || isFree (*candidate))
        return candidate;

    int number = 1;
    auto prefix = stem;
    if (prefix.trim().endsWithChar (')'))
    {
        numbersInBrackets = true;
        const auto open = prefix.lastIndexOfChar ('(');
        const auto close = prefix.lastIndexOfChar (')');
        // "Take (3)" gives number 3 and prefix "Take ", so the first try is "Take (4)". "Take
        // (live)" keeps its whole stem and becomes "Take (live)(2)".
        if (open > 0 && close > open && prefix.substring (open + 1, close).containsOnly ("0123456789"))
        {
            number = prefix.substring (open + 1, close).getIntValue();
            prefix = prefix.substring (0, open);
        }
    }
    // "Take1" goes on as "Take1_2", since "Take12" would read as a different number.
    const auto separator =
        numbersInBrackets || !juce::CharacterFunctions::isDigit (prefix.getLastCharacter()) ? "" : "_";
    // A folder holds far fewer entries than this; the bound keeps a number from wrapping round.
    for (int tries = 0; tries < 1000000; ++tries)
    {
        ++number;
        const auto numbered = numbersInBrackets ? "(" + juce::String (number) + ")" : separator + juce::String (number);
        candidate = placeInFolder (folder, prefix + numbered + extension);
        if (!candidate || isFree (*candidate))
            return candidate;
    }
    return std::nullopt;
}

juce::String withoutControlCharacters (const juce::String& text)
{
    juce::String kept;
    kept.preallocateBytes (text.getNumBytesAsUTF8());
    // Goes by code points, so a multi-byte character is kept or dropped whole.
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        if (const auto character = p.getAndAdvance(); !isControlCharacter ((std::uint32_t)character))
            kept += juce::String::charToString (character);
    return kept;
}
} // namespace tessivane
