#include "base/StrictXmlScan.h"

#include "base/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tessivane
{
namespace
{
bool isNameStart (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameCharacter (char c) noexcept
{
    return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigitValue (char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Scanner
{
public:
    Scanner (std::string_view textToScan, const StrictXmlLimits& limitsToKeep)
        : text (textToScan)
        , limits (limitsToKeep)
    {
        openElements.reserve ((size_t)std::max (limits.depth, 0) + 1);
    }

    XmlRefusal scan()
    {
        skipProlog();
        if (!lookingAt ("<"))
            return XmlRefusal::malformed;

        bool selfClosing = false;
        std::string_view name;
        if (auto refusal = readStartTag (name, selfClosing); refusal != XmlRefusal::none)
            return refusal;
        if (selfClosing)
            return XmlRefusal::none;
        openElements.push_back (name);

        while (!openElements.empty())
            if (auto refusal = readContentItem(); refusal != XmlRefusal::none)
                return refusal;
        return XmlRefusal::none;
    }

private:
    bool atEnd() const noexcept { return position >= text.size(); }
    char current() const noexcept { return text[position]; }

    bool lookingAt (std::string_view literal) const noexcept
    {
        return text.substr (position, literal.size()) == literal;
    }

    // At an opener: moves past the first terminator that starts after the whole opener, which is where
    // the framework's parser ends the construct too ("<!-->" and "<?>" do not close themselves);
    // false when there is none.
    bool skipConstruct (std::string_view opener, std::string_view terminator) noexcept
    {
        const auto found = text.find (terminator, position + opener.size());
        if (found == std::string_view::npos)
            return false;
        position = found + terminator.size();
        return true;
    }

    bool skipSpaces() noexcept
    {
        const auto start = position;
        while (!atEnd() && isSpace (current()))
            ++position;
        return position != start;
    }

    void skipProlog() noexcept
    {
        for (;;)
        {
            skipSpaces();
            if (lookingAt ("<!--"))
            {
                if (!skipConstruct ("<!--", "-->"))
                    return;
            }
            else if (lookingAt ("<?"))
            {
                if (!skipConstruct ("<?", "?>"))
                    return;
            }
            else
            {
                return;
            }
        }
    }

    bool readName (std::string_view& name) noexcept
    {
        const auto start = position;
        if (atEnd() || !isNameStart (current()))
            return false;
        while (!atEnd() && isNameCharacter (current()))
            ++position;
        name = text.substr (start, position - start);
        return true;
    }

    // At '&': one of the five predefined entities or a character reference.
    bool readReference() noexcept
    {
        ++position;
        for (std::string_view entity : {"amp;", "lt;", "gt;", "quot;", "apos;"})
        {
            if (lookingAt (entity))
            {
                position += entity.size();
                return true;
            }
        }

        if (!lookingAt ("#"))
            return false;
        ++position;
        const bool hexadecimal = lookingAt ("x") || lookingAt ("X");
        if (hexadecimal)
            ++position;

        const int base = hexadecimal ? 16 : 10;
        const int maximumDigits = hexadecimal ? 6 : 7;
        std::uint32_t code = 0;
        int digits = 0;
        while (!atEnd() && current() != ';')
        {
            const auto value = hexDigitValue (current());
            if (value < 0 || value >= base || ++digits > maximumDigits)
                return false;
            code = code * (std::uint32_t)base + (std::uint32_t)value;
            ++position;
        }
        if (atEnd() || digits == 0 || !isValidCodePoint (code))
            return false;
        ++position; // ';'
        return true;
    }

    bool readQuotedValue() noexcept
    {
        if (atEnd() || (current() != '"' && current() != '\''))
            return false;
        const auto quote = current();
        ++position;
        while (!atEnd())
        {
            const auto c = current();
            if (c == quote)
            {
                ++position;
                return true;
            }
            if (c == '<')
                return false;
            if (c == '&')
            {
                if (!readReference())
                    return false;
                continue;
            }
            ++position;
        }
        return false;
    }

    XmlRefusal readStartTag (std::string_view& name, bool& selfClosing)
    {
        ++position; // '<'
        if (!readName (name))
            return XmlRefusal::malformed;
        if (!countNode())
            return XmlRefusal::tooManyElements;

        int attributes = 0;
        for (;;)
        {
            const bool spaced = skipSpaces();
            if (lookingAt ("/>"))
            {
                position += 2;
                selfClosing = true;
                return XmlRefusal::none;
            }
            if (lookingAt (">"))
            {
                ++position;
                selfClosing = false;
                return (int)openElements.size() + 1 > limits.depth ? XmlRefusal::tooDeep : XmlRefusal::none;
            }

            std::string_view attributeName;
            if (!spaced || !readName (attributeName))
                return XmlRefusal::malformed;
            skipSpaces();
            if (!lookingAt ("="))
                return XmlRefusal::malformed;
            ++position;
            skipSpaces();
            if (!readQuotedValue())
                return XmlRefusal::malformed;
            if (++attributes > limits.attributesPerElement)
                return XmlRefusal::tooManyAttributes;
            // Each attribute costs the parser a node of its own, whatever its few bytes of text.
            if (++attributesInAll > limits.attributes)
                return XmlRefusal::tooManyAttributesInAll;
            if (!countAttributeName (attributeName))
                return XmlRefusal::tooManyAttributeNames;
        }
    }

    XmlRefusal readEndTag()
    {
        position += 2; // "</"
        std::string_view name;
        if (!readName (name) || name != openElements.back())
            return XmlRefusal::malformed;
        skipSpaces();
        if (!lookingAt (">"))
            return XmlRefusal::malformed;
        ++position;
        openElements.pop_back();
        return XmlRefusal::none;
    }

    XmlRefusal readContentItem()
    {
        if (atEnd())
            return XmlRefusal::malformed;

        const auto c = current();
        if (c == '&' || (c != '<' && !isSpace (c)))
            if (!countTextRun())
                return XmlRefusal::tooManyElements;
        if (c == '&')
            return readReference() ? XmlRefusal::none : XmlRefusal::malformed;
        if (c != '<')
        {
            ++position;
            return XmlRefusal::none;
        }

        // A comment does not end a run of text: the parser reads on past it.
        if (lookingAt ("<!--"))
            return skipConstruct ("<!--", "-->") ? XmlRefusal::none : XmlRefusal::malformed;
        inTextRun = false;
        if (lookingAt ("</"))
            return readEndTag();
        if (lookingAt ("<![CDATA["))
        {
            if (!countNode())
                return XmlRefusal::tooManyElements;
            return skipConstruct ("<![CDATA[", "]]>") ? XmlRefusal::none : XmlRefusal::malformed;
        }

        // Processing instructions inside elements are refused: the framework's parser can loop on them.
        std::string_view name;
        bool selfClosing = false;
        if (auto refusal = readStartTag (name, selfClosing); refusal != XmlRefusal::none)
            return refusal;
        if (!selfClosing)
            openElements.push_back (name);
        return XmlRefusal::none;
    }

    // The parser makes one element per start tag, per CDATA section and per run of content text that
    // is not all white space (comments inside a run do not split it); the scan counts the same nodes.
    bool countNode() noexcept { return ++nodes <= limits.elements; }

    // Each new name costs the framework's global name pool an insertion; the set stops growing at the limit.
    bool countAttributeName (std::string_view name)
    {
        if (attributeNames.contains (name))
            return true;
        if ((int)attributeNames.size() >= limits.distinctAttributeNames)
            return false;
        attributeNames.insert (name);
        return true;
    }

    bool countTextRun() noexcept
    {
        if (inTextRun)
            return true;
        inTextRun = true;
        return countNode();
    }

    std::string_view text;
    std::size_t position = 0;
    StrictXmlLimits limits;
    std::int64_t nodes = 0;
    std::int64_t attributesInAll = 0;
    bool inTextRun = false;
    std::vector<std::string_view> openElements; // reserved once: never grows past the depth limit
    std::unordered_set<std::string_view> attributeNames;
};
} // namespace

bool isCountRefusal (XmlRefusal refusal) noexcept
{
    return refusal == XmlRefusal::tooManyElements || refusal == XmlRefusal::tooManyAttributesInAll ||
           refusal == XmlRefusal::tooManyAttributeNames;
}

XmlRefusal scanStrictXml (std::string_view text, const StrictXmlLimits& limits)
{
    // The scan reads bytes and stops at a count's limit, so a document of too many nodes or names is
    // refused without a pass over all of its text; every other refusal waits for the check of the whole text.
    const auto structure = Scanner (text, limits).scan();
    if (isCountRefusal (structure))
        return structure;
    if (!isCleanUtf8 (text))
        return XmlRefusal::notText;
    return structure;
}
} // namespace tessivane
