/*
 * Checks that XML from outside is either parsed or refused with a reason, and that costly input is
 * refused by its counts before the framework's parser sees it. Text, files and plugin state go
 * through the parseUntrusted functions, whose result carries an element or an XmlRefusal. Limits
 * are tested from both sides: input at the bound must pass and input one past it must fail. For
 * the element and attribute totals some tests call scanStrictXml directly, where they can set
 * small limits of their own. Small helpers build the repetitive input from a count.
 */
#include "patchfile/SafeXml.h"
#include "base/StrictXmlScan.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/DefaultPatches.h"
#include "patchfile/PatchXml.h"
#include "patchfile/PatchXmlElementBound.h"

#include "support/HostileXml.h"
#include "support/TestEnvironment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <set>

namespace tessivane::safe_xml_test
{
namespace
{
// Depth counts elements, the root included: nested (2) opens two elements and closes both. There
// are no attributes or text, which leaves depth as the limit under test.
juce::String nested (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}

// The running number keeps the names distinct, n0, n1 and so on, so the element is well formed at
// any count and only the number of attributes can get it refused.
juce::String withAttributes (int count)
{
    juce::String text ("<a");
    for (int i = 0; i < count; ++i)
        text << " n" << i << "=\"1\"";
    return text + "/>";
}

struct RefusalCase
{
    const char* name;
    // A std::string, not a C string: one case has a nul byte in the middle, and the parser is
    // handed the size along with the pointer.
    std::string bytes;
    XmlRefusal refusal;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a parameter,
// instead of dumping the bytes of the struct.
void PrintTo (const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class UntrustedBytes : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P (UntrustedBytes, AreRefusedForTheirReason)
{
    const auto& bytes = GetParam().bytes;
    // Pointer and size go in as they are, with no juce::String between, which might alter invalid
    // UTF-8 before the parser could refuse it.
    const auto parsed = parseUntrustedXml (bytes.data(), bytes.size());
    EXPECT_EQ (parsed.element, nullptr);
    // Casting both sides to int makes a mismatch print as two plain numbers.
    EXPECT_EQ ((int)parsed.refusal, (int)GetParam().refusal);
}

// The reason matters as much as the refusal. Forbidden declarations are found in any letter case
// and even inside a comment. C3 28 lacks a continuation byte, C0 BC is a two-byte spelling of the
// less-than sign, and ED A0 80 encodes the surrogate D800, which 55296 names in decimal. The nul
// case passes its length, 3 + 1 + 4 = 8, since a C string would end at the nul. The last two cases
// go one past their limits.
INSTANTIATE_TEST_SUITE_P (
    SafeXml, UntrustedBytes,
    ::testing::Values (
        RefusalCase{"empty", "", XmlRefusal::malformed},
        RefusalCase{"doctype", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>", XmlRefusal::forbiddenDeclaration},
        RefusalCase{"entity in lower case", "<a><!entity x SYSTEM \"/etc/passwd\"></a>",
                    XmlRefusal::forbiddenDeclaration},
        RefusalCase{"doctype inside a comment", "<a><!-- <!DOCTYPE --></a>", XmlRefusal::forbiddenDeclaration},
        RefusalCase{"invalid utf-8", "<a t=\"\xC3\x28\"/>", XmlRefusal::notText},
        RefusalCase{"overlong utf-8", "<a t=\"\xC0\xBC\"/>", XmlRefusal::notText},
        RefusalCase{"encoded surrogate", "<a t=\"\xED\xA0\x80\"/>", XmlRefusal::notText},
        RefusalCase{"nul byte", std::string ("<a>\0</a>", 8), XmlRefusal::notText},
        RefusalCase{"not xml", "hello", XmlRefusal::malformed},
        RefusalCase{"unclosed", "<a><b></b>", XmlRefusal::malformed},
        RefusalCase{"mismatched", "<a><b></a></b>", XmlRefusal::malformed},
        RefusalCase{"unquoted attribute", "<a x=1/>", XmlRefusal::malformed},
        RefusalCase{"less-than in a value", "<a x=\"<\"/>", XmlRefusal::malformed},
        RefusalCase{"unknown entity", "<a>&nbsp;</a>", XmlRefusal::malformed},
        RefusalCase{"reference to nul", "<a>&#0;</a>", XmlRefusal::malformed},
        RefusalCase{"reference beyond unicode", "<a x=\"&#x110000;\"/>", XmlRefusal::malformed},
        RefusalCase{"reference to a surrogate", "<a>&#55296;</a>", XmlRefusal::malformed},
        RefusalCase{"processing instruction inside", "<a><?x?>b</a>", XmlRefusal::malformed},
        RefusalCase{"comment inside a tag", "<a <!-- c --> x=\"1\"/>", XmlRefusal::malformed},
        RefusalCase{"too deep", nested (maximumXmlDepth + 1).toStdString(), XmlRefusal::tooDeep},
        RefusalCase{"too many attributes", withAttributes (maximumXmlAttributesPerElement + 1).toStdString(),
                    XmlRefusal::tooManyAttributes}));

// Where a comment, processing instruction or CDATA section ends: the scan must end each where the
// framework's parser does, or text it never looked at gets parsed. A form that closes in the parser is
// read, and what it hides stays hidden; one that never closes is refused.
struct EdgeFormCase
{
    const char* name;
    std::string text;
    // Also selects the branch of the test: with null, the children count is not looked at.
    const char* rootTag; // null when refused
    int children;        // text counts as a child
};

void PrintTo (const EdgeFormCase& c, std::ostream* os)
{
    *os << c.name;
}

class XmlEdgeForms : public ::testing::TestWithParam<EdgeFormCase>
{
};

TEST_P (XmlEdgeForms, EndWhereTheParserEndsThem)
{
    const auto& c = GetParam();
    const auto parsed = parseUntrustedXml (c.text.data(), c.text.size());
    if (c.rootTag == nullptr)
    {
        EXPECT_EQ (parsed.element, nullptr);
        // Which reason is given is left open here; what counts is that a refusal comes with one.
        EXPECT_NE ((int)parsed.refusal, (int)XmlRefusal::none);
        return;
    }
    // Stops the test on a refusal, since the next lines dereference the element; the number
    // printed is the reason.
    ASSERT_NE (parsed.element, nullptr) << (int)parsed.refusal;
    EXPECT_EQ (parsed.element->getTagName(), c.rootTag);
    EXPECT_EQ (parsed.element->getNumChildElements(), c.children);
}

// The arrow right after an opener does not close a comment or an instruction. In the second case
// the comment runs on to the later arrow, so R stays hidden and the root is a. In "comment inside
// text" the hidden closing tag must not end the element, and the text on both sides of the comment
// is one child, which with b makes 2. An empty CDATA section still counts as a child, hence 2
// there as well.
INSTANTIATE_TEST_SUITE_P (
    SafeXml, XmlEdgeForms,
    ::testing::Values (EdgeFormCase{"empty comment", "<!----><a/>", "a", 0},
                       EdgeFormCase{"comment of one arrow", "<!--><R/>--><a/>", "a", 0},
                       EdgeFormCase{"comment of a dash and an arrow", "<!---><R/>--><a/>", "a", 0},
                       EdgeFormCase{"instruction of one bracket", "<?><R/>?><a/>", "a", 0},
                       EdgeFormCase{"empty instruction",
                                    "<?"
                                    "?><a/>",
                                    "a", 0}, // split, so the compiler sees no trigraph
                       EdgeFormCase{"arrow comment inside", "<a><!--></a>--><b/></a>", "a", 1},
                       EdgeFormCase{"dash arrow comment inside", "<a><!---></a>--><b/></a>", "a", 1},
                       EdgeFormCase{"empty comment inside", "<a><!----><b/></a>", "a", 1},
                       EdgeFormCase{"comment inside text", "<a>t<!--></a>-->t<b/></a>", "a", 2},
                       EdgeFormCase{"empty cdata", "<a><![CDATA[]]><b/></a>", "a", 2},
                       EdgeFormCase{"unterminated arrow comment", "<!--><a/>", nullptr, 0},
                       EdgeFormCase{"unterminated dash arrow comment", "<!---><a/>", nullptr, 0},
                       EdgeFormCase{"unterminated comment", "<!--<a/>", nullptr, 0},
                       EdgeFormCase{"unterminated bracket instruction", "<?><a/>", nullptr, 0},
                       EdgeFormCase{"unterminated instruction", "<?x <a/>", nullptr, 0},
                       EdgeFormCase{"unterminated comment inside", "<a><!--></a>", nullptr, 0},
                       EdgeFormCase{"unterminated cdata", "<a><![CDATA[]></a>", nullptr, 0}));

TEST (SafeXml, AHiddenRunOfElementsCannotPassTheDepthLimit)
{
    // Once found by fuzzing: an opener read as a whole comment hid elements nested 30,000 deep.
    const auto bytes = test::fixturesFolder().getChildFile ("hostile/comment-closing-on-its-opener.xml");
    juce::MemoryBlock smallest;
    // A missing fixture must stop the test here: an empty block would be refused too, and the
    // check below would pass without having tested anything.
    ASSERT_TRUE (bytes.loadFileAsData (smallest));
    EXPECT_EQ (parseUntrustedXmlState (smallest.getData(), smallest.getSize()).element, nullptr);

    // Text after the root element is ignored, so a scan that closed the comment on its opener
    // would take R for the whole document and never count the run behind it. The answer tooDeep
    // shows that the scan got there.
    const auto deep = "<!--><R/>-->" + nested (30000);
    EXPECT_EQ (parseUntrustedXml (deep).refusal, XmlRefusal::tooDeep);
    const auto deepAfterInstruction = "<?><R/>?>" + nested (30000);
    EXPECT_EQ (parseUntrustedXml (deepAfterInstruction).refusal, XmlRefusal::tooDeep);
    // Here the misreading would take the hidden closing tag for the end of the root, and the deep
    // run for ignored trailing text.
    const auto deepInside = "<a><!--></a>-->" + nested (30000) + "</a>";
    EXPECT_EQ (parseUntrustedXml (deepInside).refusal, XmlRefusal::tooDeep);
    // The same disguise over a wide element instead of a deep one, so the attribute limit has to
    // look behind the comment too.
    const auto wideInside = "<!--><R/>-->" + withAttributes (maximumXmlAttributesPerElement + 1);
    EXPECT_EQ (parseUntrustedXml (wideInside).refusal, XmlRefusal::tooManyAttributes);
}

TEST (SafeXml, ParsesWellFormedText)
{
    // Puts the accepted forms in one document: a byte order mark, the XML declaration, a comment
    // before the root, named, decimal and hexadecimal references, a CDATA section, and stray text
    // after the root, which is ignored.
    const std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><a x=\"&lt;&amp;&#233;&#x1F600;\">"
                             "t<![CDATA[<raw>]]><b/></a>trailing";
    const auto parsed = parseUntrustedXml (text.data(), text.size());
    ASSERT_NE (parsed.element, nullptr);
    EXPECT_EQ (parsed.element->getTagName(), "a");
    // Reference 233 becomes C3 A9 in UTF-8, and 1F600, beyond 16 bits, becomes the four bytes F0
    // 9F 98 80.
    EXPECT_EQ (parsed.element->getStringAttribute ("x"), juce::String::fromUTF8 ("<&\xC3\xA9\xF0\x9F\x98\x80"));
    // The text run and the CDATA section are joined; inside CDATA the angle brackets are plain
    // characters, so no element called raw appears.
    EXPECT_EQ (parsed.element->getAllSubText(), "t<raw>");
}

TEST (SafeXml, AcceptsTheDeepestAndWidestElementsAllowed)
{
    // The counterparts of the "too deep" and "too many attributes" cases above, one lower each:
    // both limits are inclusive.
    EXPECT_NE (parseUntrustedXml (nested (maximumXmlDepth)).element, nullptr);
    EXPECT_NE (parseUntrustedXml (withAttributes (maximumXmlAttributesPerElement)).element, nullptr);
}

TEST (SafeXml, TheSizeCapComesFirst)
{
    // This text breaks two rules at once, depth and, with a cap one byte below its length, size.
    // Being told tooLarge shows that the size is tested before anything is scanned.
    const auto text = nested (maximumXmlDepth + 1);
    EXPECT_EQ (parseUntrustedXml (text, (size_t)text.getNumBytesAsUTF8() - 1).refusal, XmlRefusal::tooLarge);
    const juce::String small ("<a/>");
    // The text is 4 bytes long, so a cap of 4 still admits it: the cap is the largest size
    // allowed.
    EXPECT_EQ (parseUntrustedXml (small, 4).refusal, XmlRefusal::none);
    EXPECT_EQ (parseUntrustedXml (small, 3).refusal, XmlRefusal::tooLarge);
}

TEST (SafeXml, WhatTheFrameworkWritesReadsBack)
{
    juce::XmlElement element ("ROOT");
    // Holds the characters a writer must escape in an attribute: line breaks, a control character,
    // both quotes and the markup signs, along with a three-byte character. A scan that is too
    // strict about references would refuse the framework's own output here.
    element.setAttribute ("text", juce::String::fromUTF8 ("tab\tline\nreturn\r\x01quote\"'<&>\xE2\x82\xAC"));
    element.createNewChildElement ("CHILD")->addTextElement ("a < b & c");
    const auto parsed = parseUntrustedXml (element.toString());
    ASSERT_NE (parsed.element, nullptr);
    // With false the order of the attributes has to match as well.
    EXPECT_TRUE (parsed.element->isEquivalentTo (&element, false));
}

TEST (SafeXml, PluginStateInTheFrameworksBinaryFormOrAsText)
{
    juce::XmlElement element ("STATE");
    element.setAttribute ("a", 1);
    juce::MemoryBlock binary;
    // The framework's binary form is a header of two 32-bit words, a magic number and the length
    // of the text, followed by the text itself. The tests below patch the second word.
    juce::AudioProcessor::copyXmlToBinary (element, binary);
    const auto fromBinary = parseUntrustedXmlState (binary.getData(), binary.getSize());
    ASSERT_NE (fromBinary.element, nullptr);
    EXPECT_EQ (fromBinary.element->getIntAttribute ("a"), 1);

    const std::string text = "<STATE a=\"2\"/>";
    // The same function takes plain text when the block does not have the binary form.
    EXPECT_EQ (parseUntrustedXmlState (text.data(), text.size()).element->getIntAttribute ("a"), 2);

    // A stored length beyond the block reads only what is there.
    static_cast<juce::uint32*> (binary.getData())[1] = 0x7FFFFFF0u;
    EXPECT_NE (parseUntrustedXmlState (binary.getData(), binary.getSize()).element, nullptr);
    // The cap applies to the block as handed in, and 8 bytes cover no more than the header.
    EXPECT_EQ (parseUntrustedXmlState (binary.getData(), binary.getSize(), 8).refusal, XmlRefusal::tooLarge);
}

TEST (SafeXml, APluginStateIsOnlyEverTheBinaryForm)
{
    juce::XmlElement element ("STATE");
    element.setAttribute ("a", 1);
    juce::MemoryBlock binary;
    juce::AudioProcessor::copyXmlToBinary (element, binary);
    EXPECT_NE (parseUntrustedPluginState (binary.getData(), binary.getSize()).element, nullptr);

    // Just the text that parseUntrustedXmlState accepts in the test above; the plugin state entry
    // point must refuse it, as it has no fallback to text.
    const std::string text = "<STATE a=\"2\"/>";
    EXPECT_EQ (parseUntrustedPluginState (text.data(), text.size()).refusal, XmlRefusal::malformed);

    // The framework reads the length as a signed number: from 0x80000000 on it is none, and so is 0.
    for (const auto length : {0x80000000u, 0xFFFFFFF0u, 0u})
    {
        // Every round patches a fresh copy, so binary keeps its true length for the check after
        // the loop.
        auto block = binary;
        static_cast<juce::uint32*> (block.getData())[1] = length;
        EXPECT_EQ (parseUntrustedPluginState (block.getData(), block.getSize()).element, nullptr) << length;
        EXPECT_EQ (parseUntrustedXmlState (block.getData(), block.getSize()).element, nullptr) << length;
    }
    // The header alone holds no text.
    EXPECT_EQ (parseUntrustedPluginState (binary.getData(), 8).element, nullptr);
}

TEST (SafeXml, FilesMustBeRegularAndSmallEnough)
{
    const auto folder = test::makeTemporaryFolder ("safexml");
    const auto file = folder.getChildFile ("patch.xml");
    ASSERT_TRUE (file.replaceWithText ("<a x=\"1\"/>"));
    EXPECT_NE (parseUntrustedXmlFile (file).element, nullptr);
    // The file holds 10 bytes, twice the cap.
    EXPECT_EQ (parseUntrustedXmlFile (file, 5).refusal, XmlRefusal::tooLarge);
    // A folder, a missing file and an empty juce::File share one reason with the pipe below: there
    // is no regular file to read.
    EXPECT_EQ (parseUntrustedXmlFile (folder).refusal, XmlRefusal::unreadable);
    EXPECT_EQ (parseUntrustedXmlFile (folder.getChildFile ("missing.xml")).refusal, XmlRefusal::unreadable);
    EXPECT_EQ (parseUntrustedXmlFile (juce::File()).refusal, XmlRefusal::unreadable);

    const auto fifo = folder.getChildFile ("pipe");
    // Nothing opens the other end of this pipe, so a plain blocking open would hang the test
    // instead of failing it.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (parseUntrustedXmlFile (fifo).refusal, XmlRefusal::unreadable); // and never blocks on it
}

// ---- Element count -----------------------------------------------------------------------------

// Every node the framework's parser makes: elements and the text elements of text runs and CDATA.
int parsedNodes (const juce::XmlElement& element)
{
    // Starts at 1 for the element itself. The framework keeps text as child elements, so walking
    // the children counts text runs too: a root with text, one child and more text gives 4. The
    // recursion goes no deeper than maximumXmlDepth, as the tests pass in elements that
    // parseUntrustedXml has admitted.
    int nodes = 1;
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        nodes += parsedNodes (*child);
    return nodes;
}

XmlRefusal scanWithElementLimit (const std::string& text, int elements)
{
    // The limits are depth, attributes per element, elements and attributes in all. Three keep
    // their real values, so the element count alone decides the outcome.
    return scanStrictXml (text, {maximumXmlDepth, maximumXmlAttributesPerElement, elements, maximumPatchXmlAttributes});
}

class ElementCount : public ::testing::TestWithParam<const char*>
{
};

// The scan's count is exactly what the parser allocates: the limit passes at that count and refuses
// one less.
TEST_P (ElementCount, IsWhatTheParserMakes)
{
    const std::string text = GetParam();
    const auto parsed = parseUntrustedXml (text.data(), text.size());
    ASSERT_NE (parsed.element, nullptr) << (int)parsed.refusal;
    // The expected number comes from the parser's own result, not from a table, so scan and parser
    // are compared directly. For a lone element it is 1, and the second check then scans with a
    // limit of 0.
    const auto nodes = parsedNodes (*parsed.element);
    EXPECT_EQ (scanWithElementLimit (text, nodes), XmlRefusal::none);
    EXPECT_EQ (scanWithElementLimit (text, nodes - 1), XmlRefusal::tooManyElements);
}

// The mixtures are where the two counts could drift apart: comments that leave a text run in one
// piece, neighbouring CDATA sections, whitespace between elements, references in text, and an
// element after the root, which the parser never makes and the scan must not count.
INSTANTIATE_TEST_SUITE_P (SafeXml, ElementCount,
                          ::testing::Values ("<a/>", "<a><b/><b/><b></b></a>", "<a>x<b/>y<b/>z</a>",
                                             "<a>x<!-- c -->y<!---->z</a>", "<a><!-- c -->x<b/></a>",
                                             "<a><![CDATA[]]><![CDATA[x]]>y<![CDATA[z]]></a>",
                                             "<a> \n <b> </b> \t <!-- c --> </a>", "<a>&amp;<b/>&#x41;</a>",
                                             "<?xml version=\"1.0\"?><!-- c --><a>t<b>u</b>v</a> trailing <c/>"));

// The count must not be negative, as the cast to size_t would turn it into a huge reservation.
// Reserving first lets the text of several hundred thousand units be built without repeated
// copying.
std::string manyTimes (const std::string& unit, std::int64_t count)
{
    std::string text;
    text.reserve (unit.size() * (size_t)count);
    for (std::int64_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

TEST (SafeXml, MoreElementsThanAnyPatchHoldsAreRefusedBeforeParsing)
{
    // The root and its siblings: exactly the bound passes, one more is refused.
    const auto atBound = "<a>" + manyTimes ("<b/>", maximumPatchXmlElements - 1) + "</a>";
    // The root takes one place, so maximumPatchXmlElements children are already one too many, and
    // the line above subtracts 1.
    const auto overBound = "<a>" + manyTimes ("<b/>", maximumPatchXmlElements) + "</a>";
    EXPECT_NE (parseUntrustedXml (atBound.data(), atBound.size()).element, nullptr);
    const auto refused = parseUntrustedXml (overBound.data(), overBound.size());
    EXPECT_EQ (refused.element, nullptr);
    EXPECT_EQ (refused.refusal, XmlRefusal::tooManyElements);

    // Text runs and CDATA sections are elements too.
    for (const auto& unit : {std::string ("x<b/>"), std::string ("<![CDATA[]]>")})
    {
        // The first unit makes two elements, a text run and b, and so goes far past the bound. The
        // second makes one, so it is the root that takes the total one past it.
        const auto bomb = "<a>" + manyTimes (unit, maximumPatchXmlElements) + "</a>";
        EXPECT_EQ (parseUntrustedXml (bomb.data(), bomb.size()).refusal, XmlRefusal::tooManyElements) << unit;
    }

    // Comments between text do not split it: one run, however long.
    const auto oneRun = "<a>" + manyTimes ("x<!---->", maximumPatchXmlElements) + "</a>";
    // The parser makes just two elements from this, the root and one text element, however many
    // comments stand between the letters.
    EXPECT_NE (parseUntrustedXml (oneRun.data(), oneRun.size()).element, nullptr);
}
// Short attributes cost the parser far more memory than their bytes: 64 MiB of them once parsed into
// 555 MB. Counted across the whole document, they are refused before parsing.
TEST (SafeXml, MoreAttributesThanAnyPatchHoldsAreRefusedBeforeParsing)
{
    // Every attribute has the same name, so the limit on distinct names stays out of play; the
    // total counts occurrences, not names.
    const auto elementOf = [] (int attributes) { return "<b" + manyTimes (" a=\"\"", attributes) + "/>"; };
    const auto scanWithAttributeLimit = [] (const std::string& text, std::int64_t attributes) {
        // 1000 elements are more than these small texts hold, which leaves the attribute total as
        // the limit that answers.
        return scanStrictXml (text, {maximumXmlDepth, maximumXmlAttributesPerElement, 1000, attributes});
    };

    // 1 on the root, 3 and 4 on the children: 8 in all, so 8 passes and 7 does not.
    const auto small = "<a c=\"1\">" + elementOf (3) + elementOf (4) + "</a>";
    EXPECT_EQ (scanWithAttributeLimit (small, 8), XmlRefusal::none);
    EXPECT_EQ (scanWithAttributeLimit (small, 7), XmlRefusal::tooManyAttributesInAll);

    const auto perElement = (std::int64_t)maximumXmlAttributesPerElement;
    // The division rounds down, and the extra element carries the total past the limit: with a
    // limit of 100 and 30 per element it gives 4 elements and 120 attributes. Each element stays
    // at its own allowed maximum, so no single one is refused.
    const auto elements = maximumPatchXmlAttributes / perElement + 1;
    const auto bomb = "<a>" + manyTimes (elementOf (maximumXmlAttributesPerElement), elements) + "</a>";
    // Counting the root too, the document must stay within the element bound, or the refusal could
    // come from the wrong limit.
    ASSERT_LT (elements, maximumPatchXmlElements);
    const auto refused = parseUntrustedXml (bomb.data(), bomb.size());
    EXPECT_EQ (refused.element, nullptr);
    EXPECT_EQ (refused.refusal, XmlRefusal::tooManyAttributesInAll);
}

// Walks the whole tree and gathers names in a set, so a name used on many elements counts once, as
// in the scan.
void collectAttributeNames (const juce::XmlElement& element, std::set<juce::String>& names)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.insert (element.getAttributeName (i));
    for (const auto* child : element.getChildIterator())
        collectAttributeNames (*child, names);
}

// The bound on distinct attribute names must leave our own documents plenty of room: a patch of every
// kind, every parameter locked and mapped to a controller (each parameter then names three attributes),
// uses far fewer.
TEST (SafeXml, OurDocumentsUseFarFewerAttributeNamesThanTheBound)
{
    DocumentState state;
    std::int32_t id = 1;
    for (const auto& definition : moduleCatalogue())
    {
        auto module = makeCatalogueModule (id++, definition.kind, 0.0f, 0.0f);
        // Fills the locks and controllers of every parameter, so that the writer has the most
        // attribute names to put out.
        module.locks.fill (true);
        module.cc.fill (5);
        state.patch.modules.push_back (std::move (module));
    }
    const auto root = writePatchXml (state, {});
    ASSERT_NE (root, nullptr);
    std::set<juce::String> names;
    collectAttributeNames (*root, names);
    // Asks for half the bound and not the bound itself, so the test fails while there is still
    // room for new parameters.
    EXPECT_LT ((int)names.size(), maximumXmlDistinctAttributeNames / 2) << names.size() << " names";
    const auto text = root->toString().toStdString();
    // Names are one limit of several: the same full document must get past all the others as well.
    EXPECT_NE (parseUntrustedXml (text.data(), text.size()).element, nullptr);
}

// Every attribute name becomes an entry of the framework's global name pool, which grows by array
// insertion: 400,000 descending names once took 406 s to parse. The door counts distinct names.
TEST (SafeXml, MoreDistinctAttributeNamesThanOurDocumentsUseAreRefusedBeforeParsing)
{
    const auto atBound = test::descendingAttributeNames (maximumXmlDistinctAttributeNames);
    const auto overBound = test::descendingAttributeNames (maximumXmlDistinctAttributeNames + 1);
    EXPECT_NE (parseUntrustedXml (atBound.data(), atBound.size()).element, nullptr);
    EXPECT_EQ (parseUntrustedXml (overBound.data(), overBound.size()).refusal, XmlRefusal::tooManyAttributeNames);

    // A name repeated on every element counts once.
    const auto repeated = "<a>" + manyTimes ("<b a=\"1\" z=\"2\"/>", 10000) + "</a>";
    EXPECT_NE (parseUntrustedXml (repeated.data(), repeated.size()).element, nullptr);

    // The bomb of the report is refused by the count, long before the parser could have read it (a
    // generous bound: the refusal takes milliseconds; parsing it took minutes).
    const auto bomb = test::descendingAttributeNames (400000);
    // A steady clock cannot jump when the system time is set, so the measured span is the real
    // one.
    const auto start = std::chrono::steady_clock::now();
    const auto refused = parseUntrustedXml (bomb.data(), bomb.size());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ (refused.refusal, XmlRefusal::tooManyAttributeNames);
    // The right reason alone is not enough: a count that itself grew slow with the number of names
    // would still give it, and is caught here.
    EXPECT_LT (elapsed, std::chrono::seconds (5));
}
} // namespace
} // namespace tessivane::safe_xml_test
