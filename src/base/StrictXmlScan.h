#pragma once

#include "base/UntrustedXmlText.h"

#include <cstdint>
#include <string_view>

namespace tessivane
{
// Checks UTF-8 text against a strict subset of XML before the framework's parser sees it: valid UTF-8
// without NUL, an optional prolog of whitespace, comments and processing instructions, then one root
// element whose tags match, whose attribute values are quoted and hold no '<', whose references are
// the five predefined entities or character references to valid code points, and whose content holds
// text, elements, comments and CDATA only. Text after the root element is not looked at (the parser
// stops there too). The framework's parser reads every text of this subset the standard way, so the
// depth found here is the depth it will recurse to, and the nodes counted here are the elements it
// will allocate (start tags, CDATA sections and runs of text), and so are the attributes and their
// distinct names. Too many elements, attributes in all or attribute names is found first, before
// anything reads the whole text; then invalid UTF-8; then the other refusals.
struct StrictXmlLimits
{
    int depth;
    int attributesPerElement;
    int elements;
    std::int64_t attributes;                                       // in the whole document
    int distinctAttributeNames = maximumXmlDistinctAttributeNames; // in the whole document
};

XmlRefusal scanStrictXml (std::string_view text, const StrictXmlLimits& limits);

// The refusals that a count decides (elements, attributes, attribute names): known before the whole
// text is read.
bool isCountRefusal (XmlRefusal refusal) noexcept;
} // namespace tessivane
