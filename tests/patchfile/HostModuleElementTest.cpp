/*
 * Checks how a Host module and the plug-in stored in it are read, limited, refused and written.
 * The fixture calls readHostModule directly, with a context that the test can inspect; the table
 * of refusals reads whole documents and compares the message that ends the read. The remaining
 * tests follow a hosted plug-in as stored data: reading creates no active instance, a load that
 * fails leaves the saved state in place, and a copy is a separate object with the same state.
 */
#include "PatchXmlTestSupport.h"

#include "model/DefaultPatches.h"
#include "patchfile/ExternalAndHostedModules.h"
#include "patchfile/HostedPlugin.h"
#include "patchfile/HostedPluginFactory.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::host_module_element_test
{
namespace
{
// Gives equal values on each call, so a test can compare a description that was read with a fresh
// one.
juce::PluginDescription descriptionOf (const juce::String& format)
{
    juce::PluginDescription description;
    description.name = "Echo Box";
    description.pluginFormatName = format;
    description.manufacturerName = "Acme";
    description.fileOrIdentifier = "/usr/lib/lv2/echo.lv2";
    description.uniqueId = 0x1234;
    description.numInputChannels = 2;
    description.numOutputChannels = 2;
    return description;
}

juce::String pluginElement (const juce::String& format)
{
    // The header has to go because the text is placed inside another document, where an XML
    // declaration is not allowed.
    return descriptionOf (format).createXml()->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine());
}

// Empty content leaves out the HOSTED_PLUGIN element altogether, which is valid and gives a module
// without a plug-in. An element that is present must hold a description.
juce::String hostModule (const juce::String& attributes, const juce::String& hostedContent = {})
{
    return test::moduleElement (1, "host", attributes,
                                hostedContent.isEmpty() ? juce::String()
                                                        : "<HOSTED_PLUGIN>" + hostedContent + "</HOSTED_PLUGIN>");
}

// Each test gets a new allowance, but the reads within one test share it, as the Host modules of
// one document do. Module and marks start afresh with each readHost.
class HostModuleElement : public ::testing::Test
{
protected:
    // Reads one Host MODULE directly, so that the reader's marks can be seen.
    juce::String readHost (const juce::String& moduleText)
    {
        element = test::parseDocument (moduleText);
        module = Module{};
        // The marks are kept by module id, so the tests look them up under 1.
        module.id = 1;
        module.kind = kinds::host;
        // Without this a width noted by an earlier read would still be there when a test expects
        // none. The allowance is left as it is on purpose.
        context.marks = {};
        return readHostModule (*element, module, context);
    }

    // These three are declared before the context because members are initialised in the order of
    // declaration and the context is built from them.
    WavetableAssetTable assets;
    juce::File folder;
    DocumentAllowance allowance;
    GraphReadContext context{assets, folder, allowance};
    std::unique_ptr<juce::XmlElement> element;
    Module module;
};

TEST_F (HostModuleElement, ASizeFromBeforeTheWiderPanelIsRaisedAndNoted)
{
    ASSERT_EQ (readHost (hostModule ({})), juce::String());
    EXPECT_EQ (module.hostWidth, 704.0f);
    EXPECT_EQ (module.hostHeight, 330.0f);
    EXPECT_EQ (module.hostBufferSize, 64);
    EXPECT_EQ (module.hostedPlugin, nullptr);
    // A module without a stored width gets the current 704, while the mark notes 448 as the width
    // it had before.
    EXPECT_EQ (context.marks.hostWidths.at (1), 448.0f);

    ASSERT_EQ (readHost (hostModule ("hostWidth=\"200\"")), juce::String());
    EXPECT_EQ (context.marks.hostWidths.at (1), 320.0f) << "noted at 320 at least";
    // 704 is the current width, so nothing was raised and nothing is noted.
    ASSERT_EQ (readHost (hostModule ("hostWidth=\"704\"")), juce::String());
    EXPECT_TRUE (context.marks.hostWidths.empty());
}

// The attributes to read and the size and buffer that must come out. An attribute that is left out
// tests the default.
struct SizeCase
{
    const char* name;
    juce::String attributes;
    float width;
    float height;
    int bufferSize;
};

void PrintTo (const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the parameter interface by itself because the fixture already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class HostSizes : public HostModuleElement, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P (HostSizes, AreClampedIntoTheirRanges)
{
    const auto& c = GetParam();
    ASSERT_EQ (readHost (hostModule (c.attributes)), juce::String());
    EXPECT_EQ (module.hostWidth, c.width);
    EXPECT_EQ (module.hostHeight, c.height);
    EXPECT_EQ (module.hostBufferSize, c.bufferSize);
}

// Width ends at 1600 and height at 1200, and a height of 100 is raised to 250. Buffer sizes are
// not clamped but chosen: 16 and 32 are taken, while 48 falls back to 64, the value used when the
// attribute is missing.
INSTANTIATE_TEST_SUITE_P (
    HostModuleElement, HostSizes,
    ::testing::Values (SizeCase{"wide", "hostWidth=\"2000\" hostHeight=\"2000\"", 1600.0f, 1200.0f, 64},
                       SizeCase{"low", "hostWidth=\"900\" hostHeight=\"100\"", 900.0f, 250.0f, 64},
                       SizeCase{"buffer 32", "hostBufferSize=\"32\"", 704.0f, 330.0f, 32},
                       SizeCase{"buffer 16", "hostBufferSize=\"16\"", 704.0f, 330.0f, 16},
                       SizeCase{"buffer 48", "hostBufferSize=\"48\"", 704.0f, 330.0f, 64}));

// The message is part of each case because size, description, edits and assignments each have
// their own.
struct FailureCase
{
    const char* name;
    juce::String module;
    juce::String message;
};

void PrintTo (const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class InvalidHostModules : public ::testing::TestWithParam<FailureCase>
{
};

// Reads a whole document, so it also shows that the module's message comes out of the document
// reader unchanged.
TEST_P (InvalidHostModules, EndTheRead)
{
    EXPECT_EQ (test::readDocumentText (test::documentWithGraph (GetParam().module)), GetParam().message);
}

// Built in a stream: appending to one string would copy it for every element.
juce::String edits (int count)
{
    // Numbering restarts at p0 in each call: one call gives distinct ids, two calls joined give a
    // repeated one.
    juce::MemoryOutputStream text;
    for (int i = 0; i < count; ++i)
        text << "<PARAM_EDIT id=\"p" << i << "\" value=\"0.5\"/>";
    return text.toString();
}

// The inputs run from 1 to 8 and start again, so p0 and p8 both use input 1. Several parameters
// may share an input, but a parameter may be assigned once.
juce::String cvs (int count)
{
    juce::MemoryOutputStream text;
    for (int i = 0; i < count; ++i)
        text << "<CV parameter=\"p" << i << "\" input=\"" << (i % 8 + 1) << "\"/>";
    return text.toString();
}

// A valid description that precedes the edits and assignments under test, so that a refusal is due
// to them.
const juce::String vst3 = pluginElement ("VST3");
const juce::String longId = juce::String::repeatedString ("i", 1025);

// Sizes have to be finite numbers; being out of range is no error, as the clamping cases show. A
// state alone does not replace the description. The counts 16385 and 1025 lie one above what a
// later test reads successfully, and the inputs 0 and 9 lie just outside 1 to 8.
INSTANTIATE_TEST_SUITE_P (
    HostModuleElement, InvalidHostModules,
    ::testing::Values (
        FailureCase{"width not a number", hostModule ("hostWidth=\"nan\""), "Invalid Host size."},
        FailureCase{"height infinite", hostModule ("hostHeight=\"inf\""), "Invalid Host size."},
        FailureCase{"no description", hostModule ({}, "<STATE>abc</STATE>"), "Invalid hosted plugin description."},
        FailureCase{"another element as description", hostModule ({}, "<PLUGINS/>"),
                    "Invalid hosted plugin description."},
        FailureCase{"edit above 1", hostModule ({}, vst3 + "<PARAM_EDIT id=\"a\" value=\"1.5\"/>"),
                    "Invalid hosted parameter edit."},
        FailureCase{"edit without value", hostModule ({}, vst3 + "<PARAM_EDIT id=\"a\"/>"),
                    "Invalid hosted parameter edit."},
        FailureCase{"edit id of 1025 characters",
                    hostModule ({}, vst3 + "<PARAM_EDIT id=\"" + longId + "\" value=\"0.5\"/>"),
                    "Invalid hosted parameter edit."},
        FailureCase{"edit without id", hostModule ({}, vst3 + "<PARAM_EDIT value=\"0.5\"/>"),
                    "Invalid hosted parameter edit."},
        FailureCase{"repeated edit", hostModule ({}, vst3 + edits (1) + edits (1)), "Invalid hosted parameter edit."},
        FailureCase{"too many edits", hostModule ({}, vst3 + edits (16385)), "Invalid hosted parameter edit."},
        FailureCase{"input 0", hostModule ({}, vst3 + "<CV parameter=\"a\" input=\"0\"/>"),
                    "Invalid Host CV assignment."},
        FailureCase{"input 9", hostModule ({}, vst3 + "<CV parameter=\"a\" input=\"9\"/>"),
                    "Invalid Host CV assignment."},
        FailureCase{"parameter assigned twice", hostModule ({}, vst3 + cvs (1) + cvs (1)),
                    "Invalid Host CV assignment."},
        FailureCase{"parameter of 1025 characters",
                    hostModule ({}, vst3 + "<CV parameter=\"" + longId + "\" input=\"1\"/>"),
                    "Invalid Host CV assignment."},
        FailureCase{"too many assignments", hostModule ({}, vst3 + cvs (1025)), "Invalid Host CV assignment."}));

TEST_F (HostModuleElement, AnOversizedPluginStateIsRefused)
{
    // The elements are built directly, so no text of this size has to be parsed first.
    // addChildElement takes ownership of its argument, hence the release calls.
    auto hosted = std::make_unique<juce::XmlElement> ("HOSTED_PLUGIN");
    hosted->addChildElement (descriptionOf ("VST3").createXml().release());
    // One character more than 64 MiB, which is 67108864.
    hosted->createNewChildElement ("STATE")->addTextElement (juce::String::repeatedString ("A", 64 * 1024 * 1024 + 1));
    juce::XmlElement host ("MODULE");
    host.addChildElement (hosted.release());
    module = Module{};
    module.kind = kinds::host;
    EXPECT_EQ (readHostModule (host, module, context), "Invalid hosted plugin description.");
}

// Both lists are exactly at their limits, so the refusals of 16385 and 1025 are due to the one
// entry too many.
TEST_F (HostModuleElement, LargeButBoundedListsAreRead)
{
    ASSERT_EQ (readHost (hostModule ({}, vst3 + edits (16384) + cvs (1024))), juce::String());
    EXPECT_EQ (module.hostedPlugin->getSavedState().parameterValues.size(), 16384u);
    EXPECT_EQ (module.hostCvAssignments.size(), 1024u);
}

TEST_F (HostModuleElement, EditsAndAssignmentsAreCountedOverTheWholeDocument)
{
    // One context stands for one document: its Host modules share the allowance.
    ASSERT_EQ (readHost (hostModule ({}, vst3 + edits (16000) + cvs (1000))), juce::String());
    // This uses up the allowance: 16000 + 384 = 16384 edits and 1000 + 24 = 1024 assignments. The
    // ids p0 onwards occur in the first module too, which is allowed, since they must differ
    // within one module only.
    ASSERT_EQ (readHost (hostModule ({}, vst3 + edits (384) + cvs (24))), juce::String());
    // A single edit is now too many, although the list itself is short.
    EXPECT_EQ (readHost (hostModule ({}, vst3 + edits (1))), "Invalid hosted parameter edit.");
    EXPECT_EQ (readHost (hostModule ({}, vst3 + cvs (1))), "Invalid Host CV assignment.");
}

// ---- The hosted plug-in ------------------------------------------------------------------------

TEST (HostedPluginElement, IsWrittenAndReadBackWithoutLoading)
{
    DocumentState state;
    auto host = makeCatalogueModule (1, kinds::host, 100.0f, 40.0f);
    host.hostWidth = 900.0f;
    host.hostHeight = 400.0f;
    host.hostBufferSize = 32;
    // The state text contains markup characters, so it survives only if it is escaped on writing
    // and restored on reading.
    host.hostedPlugin =
        makeHostedPlugin (descriptionOf ("LV2"), "saved <state> & more", {{"gain", 0.25f}, {"mix", 1.0f}});
    // Each assignment holds the input, counted from 0, and whether it is bipolar. In the file the
    // inputs count from 1, so gain on input 0 is written as input="1".
    host.hostCvAssignments = {{"gain", {0, true}}, {"mix", {7, false}}};
    state.patch.modules.push_back (host);

    const auto root = writePatchXml (state, {});
    const auto* element = root->getChildByName ("GRAPH")->getChildByName ("MODULE");
    // Sizes are floats and are written with a decimal, the buffer size is an integer and is not.
    EXPECT_EQ (element->getStringAttribute ("hostWidth"), "900.0");
    EXPECT_EQ (element->getStringAttribute ("hostBufferSize"), "32");
    const auto* hosted = element->getChildByName ("HOSTED_PLUGIN");
    ASSERT_NE (hosted, nullptr);
    EXPECT_NE (hosted->getChildByName ("PLUGIN"), nullptr);
    EXPECT_EQ (hosted->getChildByName ("STATE")->getAllSubText(), "saved <state> & more");
    const auto* cv = hosted->getChildByName ("CV");
    EXPECT_EQ (cv->getStringAttribute ("parameter"), "gain");
    EXPECT_EQ (cv->getStringAttribute ("input"), "1");
    EXPECT_EQ (cv->getStringAttribute ("bipolar"), "1");
    // The second assignment, mix, is not bipolar: the attribute is left out instead of being
    // written as 0.
    EXPECT_FALSE (cv->getNextElementWithTagName ("CV")->hasAttribute ("bipolar"));

    const auto read = test::roundTrip (state);
    const auto& module = read.patch.modules.at (0);
    EXPECT_EQ (module.hostWidth, 900.0f);
    EXPECT_EQ (module.hostHeight, 400.0f);
    EXPECT_EQ (module.hostBufferSize, 32);
    // The module refers to its plug-in by a more general type; the description and the saved state
    // are reached through HostedPlugin.
    const auto plugin = std::dynamic_pointer_cast<HostedPlugin> (module.hostedPlugin);
    ASSERT_NE (plugin, nullptr);
    EXPECT_TRUE (plugin->getDescription().isDuplicateOf (descriptionOf ("LV2")));
    // isDuplicateOf compares what identifies a plug-in, not its maker, so the manufacturer is
    // checked separately.
    EXPECT_EQ (plugin->getDescription().manufacturerName, "Acme");
    const auto saved = plugin->getSavedState();
    EXPECT_EQ (saved.text, "saved <state> & more");
    EXPECT_EQ (saved.parameterValues, (std::map<juce::String, float>{{"gain", 0.25f}, {"mix", 1.0f}}));
    EXPECT_EQ (module.hostCvAssignments, host.hostCvAssignments);
    EXPECT_FALSE (module.hostedPlugin->hasActiveInstance());
}

TEST (HostedPluginElement, AFormatThisSystemCannotHostFailsWhenLoadedNotWhenRead)
{
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (test::documentWithGraph (hostModule (
                                           "hostWidth=\"800\"", pluginElement ("AudioUnit") + "<STATE>xyz</STATE>")),
                                       state),
               juce::String());
    const auto plugin = std::dynamic_pointer_cast<HostedPlugin> (state.patch.modules.at (0).hostedPlugin);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getDescription().pluginFormatName, "AudioUnit");
    // An unsupported format is no reading error: a patch from another system still opens and keeps
    // its plug-in data.
    EXPECT_EQ (plugin->errorMessage(), juce::String());

    // The engine's preparation asks for the load; it fails on the module and keeps what was stored.
    plugin->prepare (44100.0, true);
    // Gives work posted to the message thread 50 ms to run before the outcome is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (plugin->errorMessage(), "No compatible plug-in format exists for this plug-in");
    EXPECT_FALSE (plugin->hasActiveInstance());
    EXPECT_EQ (plugin->getSavedState().text, "xyz");

    // Writing after the failed load must still give the stored format and state, or saving the
    // patch here would lose the plug-in for a system that can host it.
    const auto root = writePatchXml (state, {});
    const auto* stored = root->getChildByName ("GRAPH")->getChildByName ("MODULE")->getChildByName ("HOSTED_PLUGIN");
    EXPECT_EQ (stored->getChildByName ("PLUGIN")->getStringAttribute ("format"), "AudioUnit");
    EXPECT_EQ (stored->getChildByName ("STATE")->getAllSubText(), "xyz");
}

// The copy is made from what is stored, so the original need not have been loaded. The pointers
// must differ, while text and parameter values must be equal.
TEST (HostedPluginElement, CopiesKeepTheStoredStateButNotTheObject)
{
    const auto original = makeHostedPlugin (descriptionOf ("VST3"), "state", {{"p", 0.5f}});
    const auto copy = original->createUnloadedCopy();
    ASSERT_NE (copy, nullptr);
    EXPECT_NE (copy, original);
    EXPECT_EQ (copy->getSavedState().text, "state");
    EXPECT_EQ (copy->getSavedState().parameterValues, original->getSavedState().parameterValues);
    EXPECT_TRUE (isHostableFormat ("VST3"));
    EXPECT_TRUE (isHostableFormat ("LV2"));
    EXPECT_FALSE (isHostableFormat ("AudioUnit"));
}
} // namespace
} // namespace tessivane::host_module_element_test
