/*
 * Supplies shared typefaces: two built from embedded font data, and CJK ones found by family and
 * style. A caller can pass the family that cjkFamilyFor picks for a text on to cjkTypeface, which
 * keeps each face it makes in a locked map. The embedded faces rely on C++ initialising a local
 * static once, even when threads race.
 */
#include "ui/velmor/Typefaces.h"

#include "ui/velmor/FontCollection.h"

#include <cstddef>
#include <map>
#include <mutex>

namespace velmor::embedded
{
// A const at namespace scope is private to its source file by default, so the definitions must be
// extern as well.
extern const char openSansRegular[];
extern const std::size_t openSansRegularSize;
extern const char openSansBold[];
extern const std::size_t openSansBoldSize;
} // namespace velmor::embedded

namespace velmor
{
juce::Typeface::Ptr regularTypeface()
{
    static const juce::Typeface::Ptr face =
        juce::Typeface::createSystemTypefaceFor (embedded::openSansRegular, embedded::openSansRegularSize);
    return face;
}

juce::Typeface::Ptr boldTypeface()
{
    static const juce::Typeface::Ptr face =
        juce::Typeface::createSystemTypefaceFor (embedded::openSansBold, embedded::openSansBoldSize);
    return face;
}

juce::String cjkFamilyFor (const juce::String& text)
{
    const auto within = [] (juce::juce_wchar c, juce::juce_wchar first, juce::juce_wchar last)
    { return c >= first && c <= last; };

    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        // Reads a whole code point, so the Han ranges above 0xffff can match. In "A漢か" the A is
        // skipped and the Han character decides before the kana is reached.
        const auto c = p.getAndAdvance();
        if (within (c, 0x3040, 0x30ff) || within (c, 0x31f0, 0x31ff))
            return "Noto Sans CJK JP"; // kana
        if (within (c, 0xac00, 0xd7af) || within (c, 0x1100, 0x11ff) || within (c, 0x3130, 0x318f))
            return "Noto Sans CJK KR"; // Hangul
        if (within (c, 0x3400, 0x4dbf) || within (c, 0x4e00, 0x9fff) || within (c, 0xf900, 0xfaff) ||
            within (c, 0x20000, 0x323af))
            return "Noto Sans CJK SC"; // Han
    }
    return {};
}

juce::Typeface::Ptr cjkTypeface (const juce::String& family, int styleFlags)
{
    const bool bold = (styleFlags & juce::Font::bold) != 0;
    static std::mutex lock;
    // Keyed on every style flag: an italic request must not get a plain face made earlier.
    static std::map<std::pair<juce::String, int>, juce::Typeface::Ptr> made;

    // Held while the face is made, so two threads cannot make the same one or change the map
    // together.
    const std::scoped_lock guard (lock);
    auto& face = made[{family, styleFlags}];
    // A new key starts with a null face. If none could be made it stays null, and the next call
    // tries again.
    if (face == nullptr)
    {
        const juce::Font request (family, 12.0f, styleFlags);
        // The installed names are checked first because the system call may answer an unknown
        // family with a substitute, which would hide a face in the collections.
        if (juce::Font::findAllTypefaceNames().contains (family))
            face = juce::Typeface::createSystemTypefaceFor (request);
        else if (auto collected = typefaceFromCollections (family, bold))
            face = collected;
        else
            face = juce::Typeface::createSystemTypefaceFor (request);
    }
    return face;
}
} // namespace velmor
