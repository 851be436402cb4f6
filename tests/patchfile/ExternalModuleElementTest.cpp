/*
 * Checks how a module that carries its own description in an EXTERNAL element is read, written and
 * refused. Small builders put the XML text together, readExternal wraps it in a document and
 * returns the reader's message, empty on success, and the tests then look at the module's
 * externalState. The refusals share one parameterised test, since they all end in the same message
 * with the module's type; each case differs in what is wrong with the element.
 */
#include "PatchXmlTestSupport.h"

#include "model/ExternalModuleState.h"
#include "model/SocketLookup.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::external_module_element_test
{
namespace
{
// Ids start at s0 in each call. Inputs and outputs may therefore carry the same ids, which the
// reader accepts, while two calls with one tag give the repeated id that it refuses.
juce::String sockets (const char* tag, int count, const juce::String& signal = "audio")
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << "<" << tag << " id=\"s" << i << "\" name=\"Socket " << i << "\" signal=\"" << signal << "\"/>";
    return text;
}

// The ids differ, so a list that is too long is wrong in its length alone.
juce::String parameters (int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << "<PARAM id=\"p" << i << "\" value=\"0.5\"/>";
    return text;
}

// The bytes step by 7 and wrap at 256: 0, 7, 14, up to 252 at index 36, then 3. They begin with a
// zero and take on all values, so a state that is cut at a zero or shifted does not compare equal.
juce::String stateOfBytes (size_t size)
{
    juce::MemoryBlock bytes (size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (char)(i * 7);
    return "<STATE>" + juce::Base64::toBase64 (bytes.getData(), bytes.getSize()) + "</STATE>";
}

// An external module of type "acme.delay" with the EXTERNAL content given.
juce::String externalModule (const juce::String& content, const juce::String& type = "acme.delay",
                             const juce::String& provider = "acme")
{
    // Type and provider are separate arguments because some cases need a pair that does not match,
    // such as other.delay from acme.
    return "<MODULE id=\"1\" type=\"" + type + "\" x=\"10\" y=\"20\"><EXTERNAL provider=\"" + provider +
           "\" version=\"1.2\" name=\"Delay\">" + content + "</EXTERNAL></MODULE>";
}

juce::String readExternal (const juce::String& moduleText, DocumentState& state)
{
    return test::readDocumentText (test::documentWithGraph (moduleText), state);
}

// For tests that need the message alone; what was read is discarded.
juce::String readExternal (const juce::String& moduleText)
{
    DocumentState state;
    return readExternal (moduleText, state);
}

// Fits modules built with the default type. The parameterised test takes the type from each case
// instead.
const juce::String failure = "Invalid external module data for acme.delay";

TEST (ExternalModuleElement, DescribesTheModuleItself)
{
    DocumentState state;
    // Eight inputs are the most a module may have: the ninth is refused further down. The spaces
    // around 0.25 are accepted, unlike the trailing letter of "0.5x" there.
    ASSERT_EQ (readExternal (externalModule (sockets ("INPUT", 8, "control") + sockets ("OUTPUT", 2, "event") +
                                             "<PARAM id=\"time\" value=\" 0.25 \"/>" + stateOfBytes (5)),
                             state),
               juce::String());

    const auto& module = state.patch.modules.at (0);
    EXPECT_EQ (module.kind, kinds::external);
    ASSERT_NE (module.externalState, nullptr);
    const auto& external = *module.externalState;
    EXPECT_EQ (external.provider, "acme");
    EXPECT_EQ (external.typeId, "acme.delay");
    EXPECT_EQ (external.version, "1.2");
    // Addresses are compared on purpose: the definition has to be the one held by this module, and
    // an equal copy from elsewhere would pass a comparison by value.
    EXPECT_EQ (&definitionOf (module), &external.definition);
    EXPECT_EQ (external.definition.id, "acme.delay");
    EXPECT_EQ (external.definition.name, "Delay");
    ASSERT_EQ (external.definition.inputs.size(), 8u);
    EXPECT_EQ (external.definition.inputs[7].id, "s7");
    EXPECT_EQ (external.definition.inputs[7].name, "Socket 7");
    EXPECT_EQ (external.definition.inputs[7].type, SignalType::control);
    EXPECT_EQ (external.definition.outputs[1].type, SignalType::event);
    EXPECT_EQ (external.parameterValues.at ("time"), 0.25f);
    EXPECT_EQ (external.state.getSize(), 5u);
}

TEST (ExternalModuleElement, IsWrittenBackAsItWasRead)
{
    DocumentState state;
    // The values stand in the order b, a, so that the ascending order found in the written XML
    // cannot come from the input.
    ASSERT_EQ (readExternal (externalModule (sockets ("INPUT", 2) + sockets ("OUTPUT", 1, "control") +
                                             "<PARAM id=\"b\" value=\"2\"/><PARAM id=\"a\" value=\"-1.5\"/>" +
                                             stateOfBytes (1000)),
                             state),
               juce::String());

    const auto root = writePatchXml (state, {});
    const auto* external = root->getChildByName ("GRAPH")->getChildByName ("MODULE")->getChildByName ("EXTERNAL");
    ASSERT_NE (external, nullptr);
    // Two inputs and one output take the children 0 to 2, which makes child 3 the first value.
    EXPECT_EQ (external->getChildElement (3)->getStringAttribute ("id"), "a") << "values in ascending id order";

    // The second read fills a new state, so equal fields must have gone through the XML.
    const auto read = test::roundTrip (state);
    const auto& before = *state.patch.modules[0].externalState;
    const auto& after = *read.patch.modules.at (0).externalState;
    EXPECT_EQ (after.provider, before.provider);
    EXPECT_EQ (after.version, before.version);
    EXPECT_EQ (after.definition, before.definition);
    EXPECT_EQ (after.parameterValues, before.parameterValues);
    EXPECT_EQ (after.state, before.state);
}

// The limit counts decoded bytes. 1048576 and 1048577 bytes both need 349526 groups of four
// characters, so the two texts are equally long, 1398104 characters, and differ in the padding; a
// limit on the text could not tell them apart.
TEST (ExternalModuleElement, AStateOfOneMebibyteIsAccepted)
{
    DocumentState state;
    ASSERT_EQ (readExternal (externalModule (sockets ("OUTPUT", 1) + stateOfBytes (1048576)), state), juce::String());
    EXPECT_EQ (state.patch.modules.at (0).externalState->state.getSize(), 1048576u);
    EXPECT_EQ (readExternal (externalModule (sockets ("OUTPUT", 1) + stateOfBytes (1048577))), failure);
}

struct FailureCase
{
    const char* name;
    juce::String module;
};

void PrintTo (const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class InvalidExternalModules : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P (InvalidExternalModules, FailWithTheTypeInTheMessage)
{
    // The expected type is read from the case's own XML, so a case with another type, such as
    // "filter", needs no message of its own.
    const auto type = test::parseDocument (GetParam().module)->getStringAttribute ("type");
    EXPECT_EQ (readExternal (GetParam().module), "Invalid external module data for " + type);
}

// A module without an output is refused for that reason. The cases add this valid one so that
// their own defect is the one that counts.
const juce::String output = sockets ("OUTPUT", 1);

// Each case breaks one rule. 1e39 is a number but lies above the largest float, about 3.4e38, and
// becomes infinite. The 81 values have distinct ids, so their count is what fails. QUJDRA has six
// characters where padded Base64 needs a multiple of four. "Audio" shows that signal names are
// compared with their case.
INSTANTIATE_TEST_SUITE_P (
    ExternalModuleElement, InvalidExternalModules,
    ::testing::Values (
        FailureCase{"ninth input", externalModule (sockets ("INPUT", 9) + output)},
        FailureCase{"ninth output", externalModule (sockets ("OUTPUT", 9))},
        FailureCase{"no output", externalModule (sockets ("INPUT", 1))},
        FailureCase{"signal in another case", externalModule (sockets ("OUTPUT", 1, "Audio"))},
        FailureCase{"signal missing", externalModule ("<OUTPUT id=\"o\" name=\"Out\"/>")},
        FailureCase{"repeated socket id", externalModule (output + output)},
        FailureCase{"socket without name", externalModule ("<OUTPUT id=\"o\" signal=\"audio\"/>")},
        FailureCase{"value with trailing text", externalModule (output + "<PARAM id=\"a\" value=\"0.5x\"/>")},
        FailureCase{"empty value", externalModule (output + "<PARAM id=\"a\" value=\"\"/>")},
        FailureCase{"infinite value", externalModule (output + "<PARAM id=\"a\" value=\"1e39\"/>")},
        FailureCase{"81 values", externalModule (output + parameters (81))},
        FailureCase{"repeated value id",
                    externalModule (output + "<PARAM id=\"a\" value=\"1\"/><PARAM id=\"a\" value=\"2\"/>")},
        FailureCase{"value id with a space", externalModule (output + "<PARAM id=\"a b\" value=\"1\"/>")},
        FailureCase{"state without padding", externalModule (output + "<STATE>QUJDRA</STATE>")},
        FailureCase{"state with trailing text", externalModule (output + "<STATE>QUJD!</STATE>")},
        FailureCase{"state holding an element", externalModule (output + "<STATE>QUJD<X/></STATE>")},
        FailureCase{"second state", externalModule (output + "<STATE>QUJD</STATE><STATE>QUJD</STATE>")},
        FailureCase{"unknown child", externalModule (output + "<KNOB/>")},
        FailureCase{"catalogue type", externalModule (output, "filter", "filter")},
        FailureCase{"former wake filter type", externalModule (output, "eddy-filter", "eddy-filter")},
        FailureCase{"type outside the provider", externalModule (output, "other.delay")},
        FailureCase{"provider with a slash", externalModule (output, "ac/me.delay", "ac/me")},
        FailureCase{"second external child",
                    "<MODULE id=\"1\" type=\"acme.delay\"><EXTERNAL provider=\"acme\" version=\"1\" name=\"D\">" +
                        output + "</EXTERNAL><EXTERNAL/></MODULE>"}));

// The text rounds to exactly the largest float and is kept, the counterpart of the refused 1e39.
TEST (ExternalModuleElement, ValuesKeepTheirFloatRange)
{
    DocumentState state;
    ASSERT_EQ (readExternal (externalModule (output + "<PARAM id=\"a\" value=\"3.4028235e38\"/>"), state),
               juce::String());
    EXPECT_EQ (state.patch.modules.at (0).externalState->parameterValues.at ("a"), std::numeric_limits<float>::max());
}

// The message quotes the first 128 characters of the type, here "acme." and 123 times x, so a
// document cannot make the error text arbitrarily long.
TEST (ExternalModuleElement, ALongTypeIsCutInTheMessage)
{
    const auto type = "acme." + juce::String::repeatedString ("x", 5000);
    EXPECT_EQ (readExternal (externalModule (output, type)),
               "Invalid external module data for " + type.substring (0, 128));
}
} // namespace
} // namespace tessivane::external_module_element_test
