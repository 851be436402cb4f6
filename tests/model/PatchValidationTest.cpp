/*
 * Checks the patch validator rule by rule: a test usually starts from smallValidPatch(), bends one
 * thing and compares the returned message, where an empty string means the patch passed. check()
 * is the usual way into validatePatch() and also collects the delay flag and the set of cables
 * that close loops. Tables of lambdas feed the parameterised tests, one change per row. Messages
 * are compared to the letter and only the first failing rule is reported, so the order of the
 * rules is part of what is tested. The macro, external-module, identifier and performance checks
 * are also called directly, which keeps other rules from answering first.
 */
#include "model/PatchValidation.h"
#include "model/DefaultPatches.h"
#include "model/ExternalModuleState.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace tessivane
{
// The declaration alone is enough: a shared_ptr can carry a pointer to an incomplete type as long
// as something else knows how to delete the object, as the int owner in somePlugin() does.
class HostedPluginHandle;

namespace
{
// Every ordered comparison with NaN is false, so a check that refuses values below a minimum or
// above a maximum would let it through. That is why the tables try it on many rules next to
// ordinary values just past a limit.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Port and parameter numbers used below make sense only together with these kinds: input 1 of the
// VCA is its CV, for example, and parameter 0 its gain.
constexpr Kind midiInKind = 0;
constexpr Kind oscillatorKind = 1;
constexpr Kind vcaKind = 3;
constexpr Kind lfoKind = 5;
constexpr Kind audioOutputKind = 9;
constexpr Kind feedbackDelayKind = 76;

// The true and false mark the output end and the input end. Ports count from zero, so wire (4, 0,
// 2, 1) runs from the first output of module 4 to the second input of module 2.
Cable wire (int fromModule, int fromPort, int toModule, int toPort, bool feedback = false)
{
    return {{fromModule, fromPort, true}, {toModule, toPort, false}, feedback};
}

// A module at the size it is given, with the default values of that size's definition.
Module sizedModule (int id, Kind kind, int extraInputs)
{
    auto module = makeCatalogueModule (id, kind, 0, 0);
    // Has to be set before definitionOf() is called, because the definition is looked up for the
    // module at this size and the defaults are copied from its parameter list. The tables also
    // pass counts outside the allowed range, such as -1, so the lookup is made with those too.
    module.extraInputs = extraInputs;
    const auto& parameters = definitionOf (module).parameters;
    for (size_t p = 0; p < parameters.size(); ++p)
        module.parameters[p] = parameters[p].defaultValue;
    return module;
}

// The plug-in is never looked into; validation only asks whether there is one.
std::shared_ptr<HostedPluginHandle> somePlugin()
{
    // The aliasing constructor shares ownership of the int but exposes its address as a handle.
    // When the last copy goes, the int is deleted as an int. The result is good for comparing with
    // null and must never be dereferenced.
    auto owner = std::make_shared<int> (0);
    return std::shared_ptr<HostedPluginHandle> (owner, reinterpret_cast<HostedPluginHandle*> (owner.get()));
}

// The valid baseline for the external-module tests. Several fields have to agree: typeId begins
// with the provider and a dot, definition.id repeats typeId, and definition.kind is
// externalModuleKind. Changing one of these alone breaks the agreement.
std::shared_ptr<ExternalModuleState> validExternalState()
{
    auto state = std::make_shared<ExternalModuleState>();
    state->provider = "acme";
    state->typeId = "acme.fuzz";
    state->version = "1.0";
    state->definition.kind = externalModuleKind;
    state->definition.id = "acme.fuzz";
    state->definition.name = "Fuzz";
    // The -1 is the parameter index of a socket that drives no parameter; a row of the external
    // table sets it to 0 and expects a refusal.
    state->definition.inputs = {{"In", SignalType::audio, -1, false, "in"}};
    state->definition.outputs = {{"Out", SignalType::audio, -1, false, "out"}};
    state->parameterValues["drive"] = 0.5f;
    return state;
}

// Oscillator -> VCA -> Audio Output, an LFO on the VCA's CV and a macro on the VCA's gain.
Patch smallValidPatch()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, oscillatorKind, 0, 0), makeCatalogueModule (2, vcaKind, 200, 0),
                     makeCatalogueModule (3, audioOutputKind, 400, 0), makeCatalogueModule (4, lfoKind, 0, 300)};
    // Table rows edit these by index: cables[0] is the audio path from oscillator to VCA,
    // cables[3] the LFO into the VCA's CV. Each cable leads towards the output module and none
    // leads back, so the patch has no loop until a test adds one.
    patch.cables = {wire (1, 0, 2, 0), wire (2, 0, 3, 0), wire (2, 1, 3, 1), wire (4, 0, 2, 1)};
    MacroTarget gain;
    gain.module = 2;
    gain.parameter = 0;
    // Target 0 of macro 0 is the one that the macro rows and the MacroRules fixture change in
    // place, so it has to stay the first entry.
    patch.macros[0].targets.push_back (gain);
    patch.macros[0].value = 0.5f;
    return patch;
}

// A chain of LFOs, each driving the next over as many distinct control cables as `cables` needs.
Patch lfoChain (int modules, int cables)
{
    Patch patch;
    for (int m = 0; m < modules; ++m)
        patch.modules.push_back (makeCatalogueModule (m + 1, lfoKind, 0, (float)m * 100));
    // At least two modules are needed, since the loop below takes a remainder by this number.
    const int links = modules - 1;
    for (int c = 0; c < cables; ++c)
    {
        // Cables are dealt out one per link, round after round. With 128 modules there are 127
        // links, so cable 127 is back on link 0 in round 1 and joins output 1 to input 0, and
        // cable 254 is there in round 2 with output 2. After twelve rounds the pairs would start
        // to repeat and count as duplicates.
        const int link = c % links;
        const int round = c / links; // three outputs times four inputs: twelve distinct pairs per link
        patch.cables.push_back (wire (link + 1, round % 3, link + 2, round / 3));
    }
    return patch;
}

// Holds what one validation returns and what it writes through its arguments, so that a test can
// compare all three from a single call.
struct Outcome
{
    juce::String message;
    bool needsDelay = false;
    CableSet loopCables;
};

// An early return has to leave the outputs cleared as well: a tempo error must come back with
// needsDelay false and no loop cables, which BrokenPatch asserts for its rows.
Outcome check (const Patch& patch)
{
    Outcome outcome;
    // Both outputs start dirty: validation must clear them itself.
    outcome.needsDelay = true;
    outcome.loopCables.set();
    outcome.message = validatePatch (patch, outcome.needsDelay, &outcome.loopCables);
    return outcome;
}

TEST (PatchValidation, EmptyDefaultAndSmallPatchesAreValid)
{
    // A patch with no modules and no cables passes; there is no minimum size.
    EXPECT_EQ (check (Patch{}).message, "");
    EXPECT_EQ (check (smallValidPatch()).message, "");
    EXPECT_EQ (check (makeDefaultPatch()).message, "");
    EXPECT_EQ (check (makeInstrumentPatch()).message, "");
    EXPECT_EQ (check (makeStarterPatch (true)).message, "");
    EXPECT_EQ (check (makeStarterPatch (false)).message, "");

    // The callers that only want the message may leave out the cable set.
    bool needsDelay = true;
    EXPECT_EQ (validatePatch (smallValidPatch(), needsDelay), "");
    // The flag went in as true, so the false was written by the validator, and this happens
    // without a cable set too.
    EXPECT_FALSE (needsDelay);
}

TEST (PatchValidation, SizeLimitsAreInclusive)
{
    // Exactly on both limits, 128 modules and 256 cables. Each cable runs from one id to the next
    // higher one, so the size is extreme but no loop can be found.
    const auto largest = lfoChain (128, 256);
    const auto outcome = check (largest);
    EXPECT_EQ (outcome.message, "");
    EXPECT_TRUE (outcome.loopCables.none());

    auto tooManyModules = largest;
    // Id 129 is new and the module has no cable, so the count is the only rule broken.
    tooManyModules.modules.push_back (makeCatalogueModule (129, lfoKind, 0, 0));
    EXPECT_EQ (check (tooManyModules).message, "This patch is too large.");

    auto tooManyCables = largest;
    // A pair the chain has not used: the link from 1 to 2 already has outputs 0, 1 and 2 going
    // into input 0, but nothing into input 3. A repeated pair would break the duplicate rule as
    // well as the size rule.
    tooManyCables.cables.push_back (wire (1, 2, 2, 3));
    EXPECT_EQ (check (tooManyCables).message, "This patch is too large.");
}

// ---- A table of broken patches --------------------------------------------------------------------

struct BrokenCase
{
    // Printed when a row fails. It is not used to build the test's name, so spaces and punctuation
    // are allowed here.
    const char* name;
    // Receives a new smallValidPatch() for each row, with module ids 1 to 4, so a row never has to
    // restore what it changed.
    std::function<void (Patch&)> breakIt;
    // Where a row breaks two things, this is the message of the rule checked first. A parameter of
    // -1 next to a controller of 128 reports the parameter, because values are tested ahead of
    // controllers.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the struct as raw bytes. The other case types have their own overloads for
// the same reason.
void PrintTo (const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenPatch : public ::testing::TestWithParam<BrokenCase>
{
};

// Two rows traced: adding a cable from output 1 of module 2 to input 3 of module 1 closes the
// audio loop 1 -> 2 -> 1, so the delay message comes back and needsDelay must be true. A tempo of
// 19.99 fails on another rule, so needsDelay must be false.
TEST_P (BrokenPatch, ReportsTheRuleThatFailed)
{
    auto patch = smallValidPatch();
    GetParam().breakIt (patch);
    const auto outcome = check (patch);
    EXPECT_EQ (outcome.message, GetParam().message);
    // The flag belongs to the loop rule alone, so the expected value is derived from the message
    // and needs no column in the table.
    EXPECT_EQ (outcome.needsDelay, outcome.message == "This feedback loop needs a sample delay.");
    // A failing patch hands back no loop cables, even when the loop itself is the failure.
    EXPECT_TRUE (outcome.loopCables.none());
}

// Returns a reference into the patch, which a later push_back on patch.modules may invalidate. The
// first match wins, so once a test has changed or repeated an id, a lookup by the old number may
// throw or find another module.
Module& module (Patch& patch, int id)
{
    for (auto& m : patch.modules)
        if (m.id == id)
            return m;
    // Throwing makes a row with a mistyped id fail at once, where a fallback module would let it
    // test the wrong thing.
    throw std::logic_error ("no such module");
}

// clang-format off
const BrokenCase patchRules[] = {
    { "tempo just below 20", [] (Patch& p) { p.bpm = 19.99f; }, "Invalid tempo." },
    { "tempo just above 300", [] (Patch& p) { p.bpm = 300.01f; }, "Invalid tempo." },
    { "tempo not a number", [] (Patch& p) { p.bpm = notANumber; }, "Invalid tempo." },
    { "no voices", [] (Patch& p) { p.voices = 0; }, "Voice count must be 1-16." },
    { "17 voices", [] (Patch& p) { p.voices = 17; }, "Voice count must be 1-16." },
    { "Scala and MTS-ESP at once", [] (Patch& p) { p.tuning.enabled = p.tuning.mtsEsp = true; },
      "Select either Scala or MTS-ESP tuning." },
    { "Scala on without a scale", [] (Patch& p) { p.tuning.enabled = true; }, "Load a Scala scale first." },

    { "module id 0", [] (Patch& p) { module (p, 4).id = 0; }, "Invalid or repeated module ID." },
    { "module id 1000001", [] (Patch& p) { module (p, 4).id = 1000001; }, "Invalid or repeated module ID." },
    { "repeated module id", [] (Patch& p) { module (p, 4).id = 3; }, "Invalid or repeated module ID." },
    { "repeated snapshot key",
      [] (Patch& p) { module (p, 1).snapshotKey = module (p, 4).snapshotKey = juce::Uuid ("0123456789abcdef0123456789abcdef"); },
      "Repeated snapshot module identity." },
    { "x beyond 100000", [] (Patch& p) { module (p, 2).x = 100000.01f; }, "Invalid module position." },
    { "y infinite", [] (Patch& p) { module (p, 2).y = -infinity; }, "Invalid module position." },
    { "x not a number", [] (Patch& p) { module (p, 2).x = notANumber; }, "Invalid module position." },
    { "polyphonic Audio Output", [] (Patch& p) { module (p, 3).voiceMode = VoiceMode::polyphonic; },
      "Invalid module voice mode." },
    { "polyphonic Snapshot Switch",
      [] (Patch& p) { p.modules.push_back (makeCatalogueModule (9, 102, 0, 0)); p.modules.back().voiceMode = VoiceMode::polyphonic; },
      "Invalid module voice mode." },
    { "voice mode 3", [] (Patch& p) { module (p, 1).voiceMode = (VoiceMode) 3; }, "Invalid module voice mode." },
    { "voice mode -1", [] (Patch& p) { module (p, 1).voiceMode = (VoiceMode) -1; }, "Invalid module voice mode." },
    { "external kind without description", [] (Patch& p) { p.modules.push_back (makeCatalogueModule (9, externalModuleKind, 0, 0)); },
      "Invalid external module data." },
    { "description on a catalogue kind", [] (Patch& p) { module (p, 1).externalState = validExternalState(); },
      "Invalid external module data." },
    { "gate buttons 0", [] (Patch& p) { p.modules.push_back (makeCatalogueModule (9, 71, 0, 0)); p.modules.back().buttons = 0; },
      "Invalid gate button count." },
    { "gate buttons 9", [] (Patch& p) { p.modules.push_back (makeCatalogueModule (9, 71, 0, 0)); p.modules.back().buttons = 9; },
      "Invalid gate button count." },
    { "mixer with 9 inputs", [] (Patch& p) { p.modules.push_back (sizedModule (9, 7, 7)); }, "Invalid module input count." },
    { "mixer with negative extra inputs", [] (Patch& p) { p.modules.push_back (sizedModule (9, 26, -1)); },
      "Invalid module input count." },
    { "passive mixer with 17 inputs", [] (Patch& p) { p.modules.push_back (sizedModule (9, 87, 15)); },
      "Invalid module input count." },
    { "sequential switch with 17 inputs", [] (Patch& p) { p.modules.push_back (sizedModule (9, 52, 13)); },
      "Invalid module input count." },
    { "parameter above its maximum", [] (Patch& p) { module (p, 2).parameters[0] = 2.0001f; }, "Invalid module parameter." },
    { "parameter not a number", [] (Patch& p) { module (p, 2).parameters[1] = notANumber; }, "Invalid module parameter." },
    { "bad value reported before bad controller",
      [] (Patch& p) { module (p, 2).cc[0] = 128; module (p, 2).parameters[2] = -1.0f; }, "Invalid module parameter." },
    { "controller 128", [] (Patch& p) { module (p, 2).cc[0] = 128; }, "Invalid MIDI CC mapping." },
    { "controller -2", [] (Patch& p) { module (p, 2).cc[2] = -2; }, "Invalid MIDI CC mapping." },

    { "more groups than modules",
      [] (Patch& p) { for (int g = 1; g <= 5; ++g) p.groups.push_back ({ g, { 1 }, 0, 0, 100, 100, {}, 0 }); },
      "Too many module groups." },
    { "group 48 wide", [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 0, 0, 48.0f, 100, {}, 0 }); }, "Invalid module group." },
    { "group 72 high", [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 0, 0, 100, 72.0f, {}, 0 }); }, "Invalid module group." },
    { "group id 0", [] (Patch& p) { p.groups.push_back ({ 0, { 1 }, 0, 0, 100, 100, {}, 0 }); }, "Invalid module group." },
    { "repeated group id",
      [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 0, 0, 100, 100, {}, 0 }); p.groups.push_back ({ 1, { 2 }, 0, 0, 100, 100, {}, 0 }); },
      "Invalid module group." },
    { "group without members", [] (Patch& p) { p.groups.push_back ({ 1, {}, 0, 0, 100, 100, {}, 0 }); }, "Invalid module group." },
    { "group colour 8", [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 0, 0, 100, 100, {}, 8 }); }, "Invalid module group." },
    { "group title of 129 characters",
      [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 0, 0, 100, 100, juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 129), 0 }); },
      "Invalid module group." },
    { "group beyond 200000", [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 200000.5f, 0, 100, 100, {}, 0 }); },
      "Invalid module group." },
    { "group wider than 400000", [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 0, 0, 400000.5f, 100, {}, 0 }); },
      "Invalid module group." },
    { "group height not a number", [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 0, 0, 100, notANumber, {}, 0 }); },
      "Invalid module group." },
    { "group member missing", [] (Patch& p) { p.groups.push_back ({ 1, { 1, 77 }, 0, 0, 100, 100, {}, 0 }); },
      "Invalid or repeated group member." },
    { "module in two groups",
      [] (Patch& p) { p.groups.push_back ({ 1, { 1 }, 0, 0, 100, 100, {}, 0 }); p.groups.push_back ({ 2, { 2, 1 }, 0, 0, 100, 100, {}, 0 }); },
      "Invalid or repeated group member." },
    { "module twice in one group", [] (Patch& p) { p.groups.push_back ({ 1, { 1, 2, 1 }, 0, 0, 100, 100, {}, 0 }); },
      "Invalid or repeated group member." },

    { "cable from an input", [] (Patch& p) { p.cables[0].from.output = false; }, "Connect an output to an input." },
    { "cable to an output", [] (Patch& p) { p.cables[0].to.output = true; }, "Connect an output to an input." },
    { "cable from a missing module", [] (Patch& p) { p.cables[0].from.module = 77; }, "Connect an output to an input." },
    { "cable past the last input", [] (Patch& p) { p.cables[0].to.port = 3; }, "Connect an output to an input." },
    { "cable from output -1", [] (Patch& p) { p.cables[0].from.port = -1; }, "Connect an output to an input." },
    { "cable to input -1", [] (Patch& p) { p.cables[3].to.port = -1; }, "Connect an output to an input." },
    { "duplicate cable", [] (Patch& p) { p.cables.push_back (wire (4, 0, 2, 1)); }, "Duplicate cable between the same sockets." },
    { "duplicate cable differing in the feedback flag", [] (Patch& p) { p.cables.push_back (wire (2, 1, 3, 1, true)); },
      "Duplicate cable between the same sockets." },
    { "audio cable into its own module", [] (Patch& p) { p.cables.push_back (wire (2, 0, 2, 2)); },
      "This feedback loop needs a sample delay." },
    { "audio loop through two modules", [] (Patch& p) { p.cables.push_back (wire (2, 1, 1, 3)); },
      "This feedback loop needs a sample delay." },

    { "macro value above 1", [] (Patch& p) { p.macros[5].value = 1.01f; }, "Invalid macro value." },
    { "macro value not a number", [] (Patch& p) { p.macros[0].value = notANumber; }, "Invalid macro value." },
    { "target on a missing module", [] (Patch& p) { p.macros[0].targets[0].module = 77; }, "A macro refers to a missing parameter." },
    { "target on parameter -1", [] (Patch& p) { p.macros[0].targets[0].parameter = -1; }, "A macro refers to a missing parameter." },
    { "target past the last parameter", [] (Patch& p) { p.macros[0].targets[0].parameter = 3; },
      "A macro refers to a missing parameter." },
    { "repeated target with another range",
      [] (Patch& p) { auto t = p.macros[0].targets[0]; t.range = { 0.2f, 0.4f }; p.macros[0].targets.push_back (t); },
      "A macro has a repeated target." },
    { "target range above 1", [] (Patch& p) { p.macros[0].targets[0].range.second = 1.5f; }, "Invalid macro target range." },
    { "target range not a number", [] (Patch& p) { p.macros[0].targets[0].range.first = notANumber; }, "Invalid macro target range." },
    { "value list outside the range",
      [] (Patch& p) { auto& v = p.macros[0].targets[0].values; v.mode = 2; v.numbers = { { 0.5f, true }, { 2.5f, true } }; },
      "Invalid selection of macro target values." },
    { "alternate list where there is no rate pair",
      [] (Patch& p) { p.macros[0].targets[0].alternateRateValues.mode = 1; }, "Invalid selection of macro target values." },

    { "macro order with a repeat", [] (Patch& p) { p.macroOrder[63] = 0; }, "Invalid macro order." },
    { "macro order out of range", [] (Patch& p) { p.macroOrder[10] = 64; }, "Invalid macro order." },
    { "initial empty macro 64", [] (Patch& p) { p.initialEmptyMacro = 64; }, "Invalid initial macro slot." },
    { "initial empty macro -2", [] (Patch& p) { p.initialEmptyMacro = -2; }, "Invalid initial macro slot." },
    { "macro controller 128", [] (Patch& p) { p.macroMidiCC[7] = 128; }, "Invalid macro MIDI CC mapping." },
    { "macro placed beyond 20000", [] (Patch& p) { p.performancePlacement[3] = juce::Point<float> (0, 20000.5f); },
      "Invalid performance layout." },
    { "macro placed at infinity", [] (Patch& p) { p.performancePlacement[3] = juce::Point<float> (infinity, 0); },
      "Invalid performance layout." },
    { "knob style 5", [] (Patch& p) { p.macroAppearance[2].knobStyle = 5; }, "Invalid performance appearance." },
    { "box style 4", [] (Patch& p) { p.macroAppearance[2].boxStyle = 4; }, "Invalid performance appearance." },
    { "negative fader style", [] (Patch& p) { p.macroAppearance[2].faderStyle = -1; }, "Invalid performance appearance." },
    { "negative control size", [] (Patch& p) { p.macroAppearance[9].controlSize = -1; }, "Invalid performance appearance." },
    { "129 performance elements",
      [] (Patch& p) { for (int e = 1; e <= 129; ++e) p.performanceElements.push_back ({ e, PerformanceElementKind::panel, 0, 0, 64, 64, {}, {}, {} }); },
      "Too many performance elements." },
    { "repeated element id",
      [] (Patch& p) { for (int e = 0; e < 2; ++e) p.performanceElements.push_back ({ 4, PerformanceElementKind::panel, 0, 0, 64, 64, {}, {}, {} }); },
      "Invalid performance element." },
    { "meter fed by a missing module",
      [] (Patch& p) { p.performanceElements.push_back ({ 1, PerformanceElementKind::vuMeter, 0, 0, 128, 80, {}, {}, { 77, 0, -1 } }); },
      "Invalid performance element." },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P (Rules, BrokenPatch, ::testing::ValuesIn (patchRules));

// ---- Per-kind settings ----------------------------------------------------------------------------

struct KindCase
{
    const char* name;
    // Settings such as hostWidth, padSize or lfoStart are members of every Module but are checked
    // only for the kind that uses them. The last row of the table shows it: a Host buffer of 48 is
    // refused on kind 64 and ignored on an Oscillator.
    Kind kind;
    // Starts from the catalogue defaults of the kind, so a row sets only what it is about and
    // leaves the other settings valid.
    std::function<void (Module&)> change;
    const char* message; // empty: the module passes
};

void PrintTo (const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class KindSettings : public ::testing::TestWithParam<KindCase>
{
};

TEST_P (KindSettings, AreCheckedAgainstTheirLimits)
{
    auto patch = smallValidPatch();
    // Id 9 is free in the base patch and the module gets no cables, so a message can come only
    // from its own settings.
    patch.modules.push_back (makeCatalogueModule (9, GetParam().kind, 0, 0));
    GetParam().change (patch.modules.back());
    // Neighbouring rows pin a limit from both sides: notes of 8192 characters pass and 8193 fail,
    // wavetable bank 17 passes and 18 fails, a pad size of 772 passes and 195 fails. An LFO loop
    // whose start and end are both 10 is refused.
    EXPECT_EQ (check (patch).message, GetParam().message);
}

// clang-format off
const KindCase kindRules[] = {
    { "Host at its smallest", 64, [] (Module& m) { m.hostWidth = 704; m.hostHeight = 250; }, "" },
    { "Host at its largest", 64, [] (Module& m) { m.hostWidth = 1600; m.hostHeight = 1200; }, "" },
    { "Host too narrow", 64, [] (Module& m) { m.hostWidth = 703.9f; }, "Invalid Host size." },
    { "Host height not a number", 64, [] (Module& m) { m.hostHeight = notANumber; }, "Invalid Host size." },
    { "Host buffer 48", 64, [] (Module& m) { m.hostBufferSize = 48; }, "Invalid Host buffer size." },
    { "Host buffer 16", 64, [] (Module& m) { m.hostBufferSize = 16; }, "" },
    { "Host CV without plug-in", 64, [] (Module& m) { m.hostCvAssignments["cutoff"] = { 0, false }; },
      "Host CV assignments require a plugin." },
    { "Host CV with plug-in", 64, [] (Module& m) { m.hostedPlugin = somePlugin(); m.hostCvAssignments["cutoff"] = { 7, true }; }, "" },
    { "Host CV input 8", 64, [] (Module& m) { m.hostedPlugin = somePlugin(); m.hostCvAssignments["cutoff"] = { 8, false }; },
      "Invalid Host CV assignment." },
    { "Host CV empty parameter id", 64, [] (Module& m) { m.hostedPlugin = somePlugin(); m.hostCvAssignments[""] = { 0, false }; },
      "Invalid Host CV assignment." },
    { "Host CV parameter id of 1025 characters", 64,
      [] (Module& m) { m.hostedPlugin = somePlugin(); m.hostCvAssignments[juce::String::repeatedString ("p", 1025)] = { 0, false }; },
      "Invalid Host CV assignment." },
    { "wavetable oscillator bank 17", 73, [] (Module& m) { m.builtInWavetable = (WavetableBank) 17; }, "" },
    { "wavetable oscillator bank 18", 73, [] (Module& m) { m.builtInWavetable = (WavetableBank) 18; }, "Invalid built-in wavetable." },
    { "wavetable filter bank -1", 86, [] (Module& m) { m.builtInWavetable = (WavetableBank) -1; }, "Invalid built-in wavetable." },
    { "Text of 8192 characters", 74, [] (Module& m) { m.notes = juce::String::repeatedString ("n", 8192); }, "" },
    { "Text of 8193 characters", 74, [] (Module& m) { m.notes = juce::String::repeatedString ("n", 8193); },
      "Text module notes are too long." },
    { "Text too narrow", 74, [] (Module& m) { m.textWidth = 191; }, "Invalid Text module size." },
    { "Text too tall", 74, [] (Module& m) { m.textHeight = 1201; }, "Invalid Text module size." },
    { "Text font 9", 74, [] (Module& m) { m.notesFontSize = 9; }, "Invalid Text module font size." },
    { "Text font 48", 74, [] (Module& m) { m.notesFontSize = 48; }, "" },
    { "Bounce Pad 195", 95, [] (Module& m) { m.padSize = 195; }, "Invalid Bounce Pad size." },
    { "Bounce Pad 772", 95, [] (Module& m) { m.padSize = 772; }, "" },
    { "CV Shaper too narrow", 103, [] (Module& m) { m.shaperWidth = 319; }, "Invalid CV Shaper size." },
    { "CV Shaper too tall", 103, [] (Module& m) { m.shaperHeight = 1025; }, "Invalid CV Shaper size." },
    { "formant 19 Hz", 2, [] (Module& m) { m.formants[1][2] = 19; }, "Invalid formant frequency." },
    { "formant not a number", 2, [] (Module& m) { m.formants[0][0] = notANumber; }, "Invalid formant frequency." },
    { "LFO loop start at its end", 19, [] (Module& m) { m.lfoStart = m.lfoEnd = 10; }, "Invalid LFO loop or waveform." },
    { "LFO loop end 128", 19, [] (Module& m) { m.lfoEnd = 128; }, "Invalid LFO loop or waveform." },
    { "LFO preset 7", 19, [] (Module& m) { m.lfoPreset = 7; }, "Invalid LFO loop or waveform." },
    { "LFO drawn points", 19, [] (Module& m) { m.lfoPreset = -1; m.lfoPoints[5] = -1.0f; }, "" },
    { "LFO point above 1", 19, [] (Module& m) { m.lfoPoints[127] = 1.01f; }, "Invalid LFO point." },
    { "polyphonic Oscillator", 1, [] (Module& m) { m.voiceMode = VoiceMode::polyphonic; }, "" },
    { "module at 100000", 1, [] (Module& m) { m.x = 100000; m.y = -100000; }, "" },
    // Settings of other kinds are not this kind's business.
    { "Oscillator with a Host buffer of 48", 1, [] (Module& m) { m.hostBufferSize = 48; }, "" },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P (Modules, KindSettings, ::testing::ValuesIn (kindRules));

TEST (PatchValidation, SizedKindsPassAtTheirLargestCounts)
{
    // Extra inputs are added to those the kind already has. Kind 7 has two, so 6 extra make 8 and
    // pass, while the broken-patch table refuses 7 extra as 9 inputs. Kind 87 passes with 14 and
    // fails with 15, kind 52 passes with 12 and fails with 13. Naming std::pair on the first
    // element lets the compiler deduce the type of the list; the other braces convert to it.
    for (const auto& [kind, extra] : {std::pair{7, 6}, {60, 6}, {27, 6}, {87, 14}, {52, 12}, {52, 0}})
    {
        auto patch = smallValidPatch();
        patch.modules.push_back (sizedModule (9, kind, extra));
        EXPECT_EQ (check (patch).message, "") << "kind " << kind << " with " << extra << " extra inputs";
    }
}

TEST (PatchValidation, ParametersAtTheirLimitsPass)
{
    auto patch = smallValidPatch();
    auto& vca = module (patch, 2);
    // The top of the gain range, inclusive: the table refuses 2.0001.
    vca.parameters[0] = 2.0f;
    vca.cc[0] = 127;
    // With the refused values -2 and 128 from the table, this and the line above fix the
    // controller range at -1 to 127.
    vca.cc[1] = -1;
    // Slots beyond the definition's three parameters are not looked at.
    vca.parameters[50] = notANumber;
    // The arrays have more slots than the definition has parameters. A check that walked the whole
    // array would trip over this value and the NaN above, so the loop has to be bounded by the
    // definition.
    vca.cc[50] = 1000;
    EXPECT_EQ (check (patch).message, "");
    // The lower end of the same range. The odd values in slot 50 are still there and still have to
    // be ignored.
    vca.parameters[0] = 0.0f;
    EXPECT_EQ (check (patch).message, "");
}

TEST (PatchValidation, TempoLimitsAndTwoModulesWithoutSnapshotKeysPass)
{
    auto patch = smallValidPatch();
    // Both tempo limits are inclusive: 20 and 300 pass here, while 19.99 and 300.01 fail in the
    // table.
    patch.bpm = 20.0f;
    EXPECT_EQ (check (patch).message, "");
    patch.bpm = 300.0f;
    patch.voices = 16;
    EXPECT_EQ (check (patch).message, "");
    // States what the passes above depend on: two modules with null keys do not count as a
    // repeated identity, whereas two equal non-null keys do.
    ASSERT_TRUE (patch.modules[0].snapshotKey.isNull() && patch.modules[1].snapshotKey.isNull());
}

TEST (PatchValidation, GroupJustWiderThan48Passes)
{
    auto patch = smallValidPatch();
    // Sits on the edges of several group rules at once: positions of -200000 and 200000 and colour
    // 7 are allowed. The size limits are exclusive at the low end, so 48 and 72 are refused while
    // 48.5 by 72.5 passes.
    patch.groups.push_back ({1, {1, 2}, -200000, 200000, 48.5f, 72.5f, "Voice", 7});
    EXPECT_EQ (check (patch).message, "");
}

TEST (PatchValidation, TheFirstFailingRuleIsReported)
{
    auto patch = smallValidPatch();
    patch.macros[0].value = 2.0f;               // macros come after the loop check
    patch.cables.push_back (wire (2, 1, 1, 3)); // an audio loop
    patch.groups.push_back ({1, {77}, 0, 0, 100, 100, {}, 0});
    // Three faults are present. Groups are checked ahead of cables and macros, so the group with
    // the unknown member 77 answers.
    EXPECT_EQ (check (patch).message, "Invalid or repeated group member.");
    // With the group removed the audio loop is next in line, still ahead of the macro value of 2.
    patch.groups.clear();
    EXPECT_EQ (check (patch).message, "This feedback loop needs a sample delay.");

    module (patch, 4).lfoEnd = 500; // ignored: not an Advanced LFO
    module (patch, 3).x = infinity; // module 3 comes before module 4
    // Has to be the last change to this module, because module (patch, 4) could no longer find it
    // afterwards.
    module (patch, 4).id = 0;
    // Modules are checked in list order, so the position of module 3 is reported before the id of
    // module 4 is reached. The loop and the macro value are still wrong too, but their rules run
    // later.
    EXPECT_EQ (check (patch).message, "Invalid module position.");

    patch.bpm = notANumber;
    // Grows the list from 4 to 129, which adds 125 modules with the same id 200. The repeated ids
    // and the NaN tempo would both be errors, yet the size is tested before either.
    patch.modules.resize (129, makeCatalogueModule (200, lfoKind, 0, 0));
    EXPECT_EQ (check (patch).message, "This patch is too large.");
}

// ---- Feedback loops -------------------------------------------------------------------------------

class FeedbackLoops : public ::testing::Test
{
protected:
    // Two VCAs, A (1) and B (2): audio L out to audio L in.
    Patch twoVcas (Cable back)
    {
        Patch patch;
        patch.modules = {makeCatalogueModule (1, vcaKind, 0, 0), makeCatalogueModule (2, vcaKind, 200, 0)};
        // The forward cable has index 0 and the caller's return cable index 1, so bit 1 is the one
        // to expect in loopCables.
        patch.cables = {wire (1, 0, 2, 0), back};
        return patch;
    }
};

TEST_F (FeedbackLoops, AudioLoopNeedsADelay)
{
    const auto outcome = check (twoVcas (wire (2, 0, 1, 0)));
    EXPECT_EQ (outcome.message, "This feedback loop needs a sample delay.");
    EXPECT_TRUE (outcome.needsDelay);
    // The set is for loops that pass. A refused loop is announced by the message and by
    // needsDelay, and no cable is marked.
    EXPECT_TRUE (outcome.loopCables.none());

    // A control cable out of an audio output still carries audio.
    EXPECT_EQ (check (twoVcas (wire (2, 0, 1, 1))).message, "This feedback loop needs a sample delay.");
}

TEST_F (FeedbackLoops, FlaggedCableBreaksTheLoopAndIsReported)
{
    // The same two cables as in the refused loop, with the feedback flag as the only difference.
    // The flag supplies the break, so the patch passes and the flagged cable, index 1, is
    // reported.
    const auto outcome = check (twoVcas (wire (2, 0, 1, 0, true)));
    EXPECT_EQ (outcome.message, "");
    EXPECT_FALSE (outcome.needsDelay);
    CableSet expected;
    expected.set (1);
    EXPECT_EQ (outcome.loopCables, expected);
}

TEST_F (FeedbackLoops, FeedbackDelaySignalInputsBreakTheLoop)
{
    for (const int delayInput : {0, 1})
    {
        Patch patch;
        patch.modules = {makeCatalogueModule (1, vcaKind, 0, 0), makeCatalogueModule (2, feedbackDelayKind, 200, 0)};
        patch.cables = {wire (1, 0, 2, delayInput), wire (2, 0, 1, 0)};
        const auto outcome = check (patch);
        EXPECT_EQ (outcome.message, "") << "input " << delayInput;
        // Here the loop is broken inside the module and not at a cable, so nothing is marked, in
        // contrast to the flagged cable above.
        EXPECT_TRUE (outcome.loopCables.none());
    }

    // Its control inputs do not.
    Patch patch;
    patch.modules = {makeCatalogueModule (1, vcaKind, 0, 0), makeCatalogueModule (2, feedbackDelayKind, 200, 0)};
    // The same modules and return cable as in the passing case. Only the input changes, from 0 or
    // 1 to 2, and that is enough for the audio loop to count again.
    patch.cables = {wire (1, 0, 2, 2), wire (2, 0, 1, 0)};
    EXPECT_EQ (check (patch).message, "This feedback loop needs a sample delay.");
}

struct ControlLoopCase
{
    const char* name;
    std::vector<Kind> kinds; // module ids count from 1
    // Their order is part of the case: it decides where the search starts and therefore which
    // cable is found to close a ring.
    std::vector<Cable> cables;
    // Positions in the cable list above, not module ids. Each becomes one set bit in the expected
    // CableSet.
    std::vector<size_t> closingCables;
};

void PrintTo (const ControlLoopCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControlLoops : public ::testing::TestWithParam<ControlLoopCase>
{
};

TEST_P (ControlLoops, PassWithTheCablesThatCloseThemReported)
{
    Patch patch;
    for (size_t m = 0; m < GetParam().kinds.size(); ++m)
        patch.modules.push_back (makeCatalogueModule ((int)m + 1, GetParam().kinds[m], 0, (float)m * 200));
    patch.cables = GetParam().cables;

    const auto outcome = check (patch);
    // Rings made of control cables pass without a feedback flag or a delay, unlike the audio loops
    // above; the cables that close them are still reported.
    EXPECT_EQ (outcome.message, "");
    CableSet expected;
    for (const auto cable : GetParam().closingCables)
        expected.set (cable);
    // Compares the whole set, so an extra bit fails as well. In the ring of three, cables 0 and 1
    // lead 1 -> 2 -> 3 and cable 2 returns to 1, closing the loop. Cable 3 goes from 1 to 3, which
    // closes no further loop, so only bit 2 is expected.
    EXPECT_EQ (outcome.loopCables, expected);
}

// clang-format off
const ControlLoopCase controlLoops[] = {
    // 1 -> 3 is met after the loop closed and closes nothing.
    { "three LFOs in a ring", { lfoKind, lfoKind, lfoKind },
      { wire (1, 0, 2, 1), wire (2, 0, 3, 1), wire (3, 0, 1, 1), wire (1, 1, 3, 2) }, { 2 } },
    // The search starts at the first source in cable order, so here 1 -> 2 closes the loop.
    { "ring listed from its second module", { lfoKind, lfoKind }, { wire (2, 0, 1, 1), wire (1, 0, 2, 1) }, { 1 } },
    { "audio path beside a control ring", { lfoKind, lfoKind, oscillatorKind, vcaKind },
      { wire (1, 0, 2, 1), wire (2, 0, 1, 1), wire (2, 0, 3, 0), wire (3, 0, 4, 0), wire (1, 0, 4, 1) }, { 1 } },
    { "LFO driving its own rate", { lfoKind }, { wire (1, 0, 1, 1) }, { 0 } },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P (FeedbackLoops, ControlLoops, ::testing::ValuesIn (controlLoops));

TEST_F (FeedbackLoops, LargestPatchWithAControlLoopPasses)
{
    // One cable short of the maximum, which leaves room for the return cable: 255 and 1 make the
    // allowed 256.
    auto patch = lfoChain (128, 255);
    // Runs from the last module to the first, so the loop passes through all 128 modules. It is
    // the last cable in the list, hence index 255.
    patch.cables.push_back (wire (128, 0, 1, 1));
    const auto outcome = check (patch);
    EXPECT_EQ (outcome.message, "");
    EXPECT_TRUE (outcome.loopCables[255]);
    // Rules out further marks: the 255 forward cables take part in the ring, but none of them
    // closes it.
    EXPECT_EQ (outcome.loopCables.count(), 1u);
}

// ---- Macros ---------------------------------------------------------------------------------------

class MacroRules : public ::testing::Test
{
protected:
    // Must stay declared ahead of target, since members are initialised in declaration order and
    // the reference is bound into this patch.
    Patch patch = smallValidPatch();
    // Points into the vector of targets, so it is valid only until that vector is cleared or
    // grows. The test for repeated targets does both and uses the vector directly.
    MacroTarget& target = patch.macros[0].targets[0];

    // Validates macro slot 0 alone, so module, cable and group rules cannot answer in place of the
    // macro rule.
    juce::String slotMessage() const { return validateMacros (patch, 0); }
};

TEST_F (MacroRules, ContinuousListsNeedIncreasingNumbersInRange)
{
    auto& values = target.values;
    values.mode = MacroValueList::switchedOn;
    // Fills the list with 0, 1/64, 2/64 and so on up to 127/64, which is 1.984375 and still below
    // the gain's maximum of 2. The numbers rise strictly, and entries may carry either flag value.
    for (int i = 0; i < 128; ++i)
        values.numbers.push_back ({(float)i / 64.0f, i % 2 == 0});
    EXPECT_EQ (slotMessage(), "");

    // In range and larger than the entry before it, so the only thing wrong is the count of 129;
    // 128 entries are the most allowed.
    values.numbers.push_back ({1.999f, true});
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
    values.numbers.pop_back();

    // Makes entries 9 and 10 both 9/64. Equal neighbours are refused, so the numbers must rise
    // strictly.
    values.numbers[10].number = values.numbers[9].number;
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
    // Comparisons with NaN are false in both directions, so a check that merely refuses a number
    // less than or equal to the one before would accept it. The rule has to demand a larger
    // number.
    values.numbers[10].number = notANumber;
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
    // Keeps 0, 1/64 and the entry set next, and drops the NaN at index 10. The gaps in 0, 1/64,
    // 0.5 are uneven, which is allowed as long as the order rises.
    values.numbers.resize (3);
    values.numbers[2].number = 0.5f;
    EXPECT_EQ (slotMessage(), "");

    // Ranges belong to discrete parameters only; an unused list of mode 0 is fine but a filled one is not.
    values.selectedRanges.addRange ({0, 1});
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
    values.selectedRanges.clear();
    // The ranges are gone but the numbers remain, and noList accepts neither. Only after the
    // numbers are cleared does the slot pass.
    values.mode = MacroValueList::noList;
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
    values.numbers.clear();
    EXPECT_EQ (slotMessage(), "");
}

TEST_F (MacroRules, DiscreteListsStayWithinTheWholeNumbersOfTheParameter)
{
    target.parameter = 1; // the VCA's two-choice response
    auto& values = target.values;
    values.mode = MacroValueList::switchedOff;
    // The end of a range is exclusive, so {0, 2} covers the whole numbers 0 and 1, which are the
    // two choices.
    values.selectedRanges.addRange ({0, 2});
    EXPECT_EQ (slotMessage(), "");
    // Adds the whole number 2, one past the last choice. The valid part already in the list does
    // not excuse it.
    values.selectedRanges.addRange ({2, 3});
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
    values.selectedRanges.clear();
    // Covers -1 and 0. The range overlaps the valid choices but begins below the first, and that
    // is enough for a refusal.
    values.selectedRanges.addRange ({-1, 1});
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
    values.selectedRanges.clear();
    // 1.0 would be a valid choice, but lists of numbers belong to continuous parameters, so the
    // kind of list is wrong whatever it holds.
    values.numbers.push_back ({1.0f, true});
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
}

TEST_F (MacroRules, AlternateListFollowsTheSyncedTwinOfARate)
{
    // The LFO's rate pairs with its synced rate, a list of 21 note divisions.
    target.module = 4;
    target.parameter = 0;
    target.alternateRateValues.mode = MacroValueList::switchedOn;
    // Covers 3 to 20. The divisions count from 0, so 20 is the last of the 21 and the exclusive
    // end may be 21.
    target.alternateRateValues.selectedRanges.addRange ({3, 21});
    EXPECT_EQ (slotMessage(), "");
    // Adds division 21, the first one that does not exist.
    target.alternateRateValues.selectedRanges.addRange ({21, 22});
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");

    // Without a twin, only an untouched list is accepted.
    target.parameter = 2;
    target.alternateRateValues = {};
    EXPECT_EQ (slotMessage(), "");
    // The mode is still at its default after the reset, but an entry in the list already counts as
    // touched, even with its flag off.
    target.alternateRateValues.numbers.push_back ({1.0f, false});
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
}

TEST_F (MacroRules, UnipolarAmountListIsCheckedAgainstItsPositiveHalf)
{
    target.module = 4;
    target.parameter = 1;
    target.values.mode = MacroValueList::switchedOn;
    // Increasing and in range for an amount that may be negative, so the list passes until the
    // flag below changes the range.
    target.values.numbers = {{-0.5f, true}, {0.5f, true}};
    EXPECT_EQ (slotMessage(), "");
    // Only the positive half counts now, so the -0.5 entry that was accepted a moment ago falls
    // outside. The list itself has not changed: validity depends on the flag as well as on the
    // numbers.
    target.unipolarAmount = true;
    EXPECT_EQ (slotMessage(), "Invalid selection of macro target values.");
}

TEST_F (MacroRules, RepeatedTargetsAreFoundInLongListsAndOnlyWithinOneMacro)
{
    auto& targets = patch.macros[0].targets;
    // Ends the life of the entry that the fixture's target reference points to, so that member
    // must not be used from here on.
    targets.clear();
    // Builds one target for each parameter of all four modules. The inner bound comes from the
    // definition, since a target past the last parameter would be refused as a reference to
    // nothing.
    for (int id = 1; id <= 4; ++id)
        for (int p = 0; p < (int)definitionOf (module (patch, id)).parameters.size(); ++p)
            targets.push_back ({id, p, {0.0f, 1.0f}, false, false, {}, {}});
    // Another macro may drive the same parameters.
    patch.macros[1].targets = targets;
    EXPECT_EQ (check (patch).message, "");

    // Appends a copy of entry 5, so the repeat need not be next to its twin. Passing an element of
    // the same vector to push_back is allowed by the standard.
    targets.push_back (targets[5]);
    EXPECT_EQ (check (patch).message, "A macro has a repeated target.");
    targets.pop_back();
    // A failure part-way through one macro must not leave marks that the next macro trips over.
    targets[3].range.first = 2.0f;
    EXPECT_EQ (validateMacros (patch, 0), "Invalid macro target range.");
    // Macro 1 got its copy of the list before the repeat and the bad range were made, so it is
    // valid. Had the failed run on macro 0 left its first entries marked, the same entries here
    // would be taken for repeats.
    EXPECT_EQ (validateMacros (patch, 1), "");
    // Slots run from 0 to 63. An index past the end yields the empty message.
    EXPECT_EQ (validateMacros (patch, 64), "");
}

TEST (MacroTables, InitialEmptyMacroMinusOnePasses)
{
    auto patch = smallValidPatch();
    // The lowest accepted slot number; the table refuses -2 and 64. The next lines add two more
    // limits that still pass: controller 127 on the last macro and a placement at -20000, 20000,
    // where 20000.5 is refused.
    patch.initialEmptyMacro = -1;
    patch.macroMidiCC[63] = 127;
    patch.performancePlacement[0] = juce::Point<float> (-20000, 20000);
    EXPECT_EQ (check (patch).message, "");
}

// ---- External modules -----------------------------------------------------------------------------

struct ExternalCase
{
    const char* name;
    // Breaks one rule of validExternalState(). Where typeId and definition.id have to match, a row
    // about the id changes both, so that a mismatch between them is not what gets refused.
    std::function<void (ExternalModuleState&)> change;
};

void PrintTo (const ExternalCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenExternalModule : public ::testing::TestWithParam<ExternalCase>
{
};

TEST_P (BrokenExternalModule, IsRejected)
{
    auto state = validExternalState();
    // Guards the table: if the baseline were invalid, each row would succeed without testing its
    // rule.
    ASSERT_TRUE (isValidExternalModule (*state));
    GetParam().change (*state);
    EXPECT_FALSE (isValidExternalModule (*state));

    // The second half repeats the check through a whole patch. Whatever detail was wrong, the
    // patch reports the same single message.
    auto patch = smallValidPatch();
    patch.modules.push_back (makeCatalogueModule (9, externalModuleKind, 0, 0));
    patch.modules.back().externalState = state;
    EXPECT_EQ (check (patch).message, "Invalid external module data.");
}

// Sockets that differ only in their id. The row with nine inputs uses the ids a to i, so its
// sockets are unique and only their number is wrong, while the row with a repeated id reuses "in".
SocketDefinition externalSocket (const char* id)
{
    return {"S", SignalType::control, -1, false, id};
}

// clang-format off
const ExternalCase externalRules[] = {
    { "id not under its provider", [] (ExternalModuleState& s) { s.typeId = s.definition.id = "acmefuzz"; } },
    { "id under another provider", [] (ExternalModuleState& s) { s.typeId = s.definition.id = "acm.fuzz"; } },
    { "provider not an identifier", [] (ExternalModuleState& s) { s.provider = "ac me"; s.typeId = s.definition.id = "ac me.fuzz"; } },
    { "no version", [] (ExternalModuleState& s) { s.version = {}; } },
    { "definition of another kind", [] (ExternalModuleState& s) { s.definition.kind = 1; } },
    { "definition id differs", [] (ExternalModuleState& s) { s.definition.id = "acme.other"; } },
    { "definition without a name", [] (ExternalModuleState& s) { s.definition.name = {}; } },
    { "definition with parameters", [] (ExternalModuleState& s) { s.definition.parameters.emplace_back(); } },
    { "81 parameter values",
      [] (ExternalModuleState& s) { for (int i = 0; i < 81; ++i) s.parameterValues["p" + juce::String (i)] = 0.0f; } },
    { "parameter value not a number", [] (ExternalModuleState& s) { s.parameterValues["drive"] = notANumber; } },
    { "parameter key not an identifier", [] (ExternalModuleState& s) { s.parameterValues["dr ive"] = 1.0f; } },
    { "state block over 1 MiB", [] (ExternalModuleState& s) { s.state.setSize (1048577); } },
    { "no outputs", [] (ExternalModuleState& s) { s.definition.outputs.clear(); } },
    { "nine inputs", [] (ExternalModuleState& s) { s.definition.inputs.clear(); for (char c = 'a'; c < 'a' + 9; ++c) s.definition.inputs.push_back (externalSocket (juce::String::charToString (c).toRawUTF8())); } },
    { "repeated input id", [] (ExternalModuleState& s) { s.definition.inputs.push_back (externalSocket ("in")); } },
    { "socket without id", [] (ExternalModuleState& s) { s.definition.outputs[0].id = {}; } },
    { "socket without name", [] (ExternalModuleState& s) { s.definition.inputs[0].name = {}; } },
    { "socket of type 3", [] (ExternalModuleState& s) { s.definition.inputs[0].type = (SignalType) 3; } },
    { "socket driving a parameter", [] (ExternalModuleState& s) { s.definition.inputs[0].parameterIndex = 0; } },
    { "note source output", [] (ExternalModuleState& s) { s.definition.outputs[0].noteSource = true; } },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P (External, BrokenExternalModule, ::testing::ValuesIn (externalRules));

TEST (ExternalModule, ValidOneIsWiredThroughItsOwnSockets)
{
    auto state = validExternalState();
    // Inputs and outputs are separate lists: the same id may appear in both.
    state->definition.outputs.push_back ({"In too", SignalType::event, -1, false, "in"});
    // Exactly 1 MiB is allowed; the table refuses one byte more.
    state->state.setSize (1048576);

    auto patch = smallValidPatch();
    patch.modules.push_back (makeCatalogueModule (9, externalModuleKind, 0, 0));
    patch.modules.back().externalState = state;
    patch.cables.push_back (wire (1, 0, 9, 0));
    // Output 1 exists only because of the second output added above, so the ports are counted from
    // the module's own definition. It is an event output, and the VCA's CV input accepts it.
    patch.cables.push_back (wire (9, 1, 2, 1));
    EXPECT_EQ (check (patch).message, "");

    // The outputs are 0 and 1, so port 2 is one past the end and gets the same message as a cable
    // to an unknown module.
    patch.cables.push_back (wire (9, 2, 3, 0));
    EXPECT_EQ (check (patch).message, "Connect an output to an input.");
}

TEST (Identifier, AcceptsShortAsciiNamesOnly)
{
    // Has lower and upper case, a digit, a hyphen, a dot and an underscore in one string. Spaces
    // and slashes are refused below.
    EXPECT_TRUE (isValidIdentifier ("a-b.c_D9"));
    EXPECT_TRUE (isValidIdentifier (juce::String::repeatedString ("x", 128)));
    // The length limit is inclusive at 128. An empty identifier is refused too, so the length runs
    // from 1 to 128.
    EXPECT_FALSE (isValidIdentifier (juce::String::repeatedString ("x", 129)));
    EXPECT_FALSE (isValidIdentifier (""));
    EXPECT_FALSE (isValidIdentifier ("a b"));
    EXPECT_FALSE (isValidIdentifier ("a/b"));
    // Spells the accented letter as its two UTF-8 bytes, so the test does not depend on the
    // encoding of the source. A letter outside ASCII is refused even in a short word.
    EXPECT_FALSE (isValidIdentifier (juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9"))));
}

// ---- Performance view -----------------------------------------------------------------------------

TEST (MeterableOutputs, NotesPitchesAndPadNotesCannotBeMetered)
{
    const auto oscillator = makeCatalogueModule (1, oscillatorKind, 0, 0);
    EXPECT_TRUE (canMeterOutput (oscillator, 0));
    EXPECT_FALSE (canMeterOutput (oscillator, 1));
    // A negative port must simply give false; it may not be used as an index into the outputs.
    EXPECT_FALSE (canMeterOutput (oscillator, -1));

    const auto midiIn = makeCatalogueModule (1, midiInKind, 0, 0);
    EXPECT_FALSE (canMeterOutput (midiIn, 0)); // NOTE
    EXPECT_TRUE (canMeterOutput (midiIn, 1));  // GATE

    // Ports 3 and 18 are refused while 1 and 19 are accepted, which fits a run of sixteen note
    // ports starting at 3. With four pads the same start gives 3 to 6, so 7 is the first port
    // after them that can be metered.
    const auto pads = makeCatalogueModule (1, 58, 0, 0);
    EXPECT_TRUE (canMeterOutput (pads, 1));
    EXPECT_FALSE (canMeterOutput (pads, 3));
    EXPECT_FALSE (canMeterOutput (pads, 18));
    EXPECT_TRUE (canMeterOutput (pads, 19));
    const auto fourPads = makeCatalogueModule (1, 68, 0, 0);
    EXPECT_FALSE (canMeterOutput (fourPads, 6));
    EXPECT_TRUE (canMeterOutput (fourPads, 7));
}

// Builds an element with id 1 at the origin and leaves the rest at defaults, so that kind, size
// and connection are the only things that can make it invalid.
PerformanceElement element (PerformanceElementKind kind, float width, float height,
                            PerformanceConnection connection = {})
{
    return {1, kind, 0, 0, width, height, {}, {}, connection};
}

TEST (PerformanceElements, SizesStylesAndConnectionsAreChecked)
{
    // The smallest round LED is 24 wide, and one unit less is refused. The stereo meter shows the
    // other end, with 2048 accepted and 2049 not.
    EXPECT_TRUE (isValidPerformanceElement (element (PerformanceElementKind::roundLed, 24, 24)));
    EXPECT_FALSE (isValidPerformanceElement (element (PerformanceElementKind::roundLed, 23, 24)));
    EXPECT_TRUE (isValidPerformanceElement (element (PerformanceElementKind::stereoRoundVuMeter, 2048, 128)));
    EXPECT_FALSE (isValidPerformanceElement (element (PerformanceElementKind::stereoRoundVuMeter, 2049, 128)));
    // The casts make kinds outside the enumeration, as damaged data could. Both 45 and -1 are
    // refused although 300 by 300 is an ordinary size.
    EXPECT_FALSE (isValidPerformanceElement (element ((PerformanceElementKind)45, 300, 300)));
    EXPECT_FALSE (isValidPerformanceElement (element ((PerformanceElementKind)-1, 300, 300)));

    // Panels, sides and labels take no connection.
    EXPECT_FALSE (isValidPerformanceElement (element (PerformanceElementKind::panel, 64, 64, {1, -1, -1})));
    // This check sees only the element and no module list, so it can limit the port number, to 34,
    // but cannot tell whether module 1 has such a port. isValidPerformanceConnection() answers
    // that.
    EXPECT_TRUE (isValidPerformanceElement (element (PerformanceElementKind::vuMeter, 128, 80, {1, 34, -1})));
    EXPECT_FALSE (isValidPerformanceElement (element (PerformanceElementKind::vuMeter, 128, 80, {1, 35, -1})));
    EXPECT_FALSE (isValidPerformanceElement (element (PerformanceElementKind::vuMeter, 128, 80, {-2, -1, -1})));

    auto styled = element (PerformanceElementKind::label, 48, 16);
    styled.text = juce::String::repeatedString ("t", 256);
    // Style 3 and a text of 256 characters are both accepted, so the two refusals below each come
    // from a single change.
    styled.appearance.buttonStyle = 3;
    EXPECT_TRUE (isValidPerformanceElement (styled));
    styled.appearance.buttonStyle = -1;
    EXPECT_FALSE (isValidPerformanceElement (styled));
    // Returns to a valid style first, so that the 257th character is the only thing wrong.
    styled.appearance.buttonStyle = 0;
    styled.text += "t";
    EXPECT_FALSE (isValidPerformanceElement (styled));
}

TEST (PerformanceElements, ConnectionsNeedAMeterableSource)
{
    const auto modules = smallValidPatch().modules; // oscillator 1, VCA 2, output 3, LFO 4
    // The braces hold the source module and two ports. Neither 0 nor -1 is a module in this patch,
    // yet both pass as long as no port is given; module 0 with port 0 fails.
    EXPECT_TRUE (isValidPerformanceConnection (modules, {0, -1, -1}));
    EXPECT_TRUE (isValidPerformanceConnection (modules, {-1, -1, -1}));
    EXPECT_FALSE (isValidPerformanceConnection (modules, {0, 0, -1}));
    EXPECT_TRUE (isValidPerformanceConnection (modules, {3, -1, -1})); // the whole Audio Output
    // The output module may be taken as a whole, but giving only the second port is refused.
    EXPECT_FALSE (isValidPerformanceConnection (modules, {3, -1, 0}));
    EXPECT_FALSE (isValidPerformanceConnection (modules, {2, -1, -1})); // a VCA is not an output module
    // The VCA's outputs are 0 and 1, so this uses both of them and a second port of 2 is past the
    // end.
    EXPECT_TRUE (isValidPerformanceConnection (modules, {2, 0, 1}));
    EXPECT_FALSE (isValidPerformanceConnection (modules, {2, 0, 2}));
    EXPECT_FALSE (isValidPerformanceConnection (modules, {77, 0, -1}));

    Patch patch = smallValidPatch();
    patch.modules.push_back (makeCatalogueModule (9, midiInKind, 0, 0));
    // The element is well formed by itself. It fails because output 0 of module 9 carries notes
    // and cannot be metered, which shows that whole-patch validation also checks the connection
    // against the modules.
    patch.performanceElements.push_back (element (PerformanceElementKind::vuMeter, 128, 80, {9, 0, -1}));
    EXPECT_EQ (check (patch).message, "Invalid performance element.");
    // Moves the meter to the gate output and changes nothing else, so the pass proves that the
    // port was the cause.
    patch.performanceElements.back().connection.sourcePort = 1;
    EXPECT_EQ (check (patch).message, "");
}
} // namespace
} // namespace tessivane
