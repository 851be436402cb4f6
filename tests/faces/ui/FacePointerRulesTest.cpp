// The canvas walks a panel's elements in passes (the header, the face before its controls, the face
// after them) and asks the face's rules at each; an element answering in the wrong pass would win over a
// control or a header button that the walk tests before it, so each answers in its own pass alone.

#include "ui/displays/FacePointerRules.h"

#include "canvasgeometry/PanelGeometry.h"
#include "model/DefaultPatches.h"
#include "model/Module.h"
#include "model/SampleData.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/samples/SampleDisplays.h"

#include <gtest/gtest.h>

namespace tessivane::test::face_pointer_rules
{
namespace
{
struct ElementCase
{
    const char* name;
    Kind kind;
    juce::Point<float> point; // face units, on the element
    FacePass pass;            // the one pass the element answers in
};

std::optional<juce::Rectangle<float>> elementAt (const Module& module, juce::Point<float> point, FacePass pass,
                                                 bool mpeEnabled = false)
{
    const auto rule = faceRows()[module.kind].pointer.elementAt;
    return rule != nullptr ? rule ({module, point, pass, nullptr, mpeEnabled}) : std::nullopt;
}
} // namespace

TEST (FacePointerRules, EachElementAnswersInItsOwnPassAlone)
{
    const ElementCase cases[] = {
        {"ten-band view button", kinds::tenBandEq, faceAreas::equaliserViewButton (true).getCentre(), FacePass::header},
        {"MPE enable button", kinds::mpeControls, faceAreas::enableMpeButton().getCentre(), FacePass::header},
        {"wavetable strip", kinds::wavetableOscillator, faceAreas::wavetableStrip().getCentre(), FacePass::face},
        {"wavetable filter display", kinds::wavetableFilter, faceAreas::wavetableDisplay().getCentre(), FacePass::face},
        {"LFO voice buttons", kinds::advancedLfo, faceAreas::lfoVoiceButtons().getCentre(), FacePass::face},
        {"sample player Play", kinds::samplePlayer, samplePlayButtonBounds().getCentre(), FacePass::afterControls},
        {"XY pad", kinds::xyMixer, faceAreas::xyPadReach().getCentre(), FacePass::afterControls},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto module = makeCatalogueModule (1, c.kind, 0.0f, 0.0f);
        for (const auto pass : {FacePass::header, FacePass::face, FacePass::afterControls})
        {
            const auto element = elementAt (module, c.point, pass);
            EXPECT_EQ (element.has_value(), pass == c.pass) << "pass " << (int)pass;
            if (element.has_value())
            {
                EXPECT_TRUE (element->contains (c.point));
            }
        }
    }
}

TEST (FacePointerRules, ElementsFollowTheStateOfTheModuleAndTheInstance)
{
    // The enable button goes once MPE is on.
    const auto mpe = makeCatalogueModule (1, kinds::mpeControls, 0.0f, 0.0f);
    const auto enable = faceAreas::enableMpeButton().getCentre();
    EXPECT_TRUE (elementAt (mpe, enable, FacePass::header, false).has_value());
    EXPECT_FALSE (elementAt (mpe, enable, FacePass::header, true).has_value());

    // A minimised 10-Band EQ hides its view buttons.
    auto eq = makeCatalogueModule (2, kinds::tenBandEq, 0.0f, 0.0f);
    eq.minimized = true;
    EXPECT_FALSE (elementAt (eq, faceAreas::equaliserViewButton (false).getCentre(), FacePass::header).has_value());

    // The Sample Player's waveform answers only with a sample loaded; its double click resets the trim
    // only then, and never while bypassed, though the waveform keeps the double click from the focus.
    auto player = makeCatalogueModule (3, kinds::samplePlayer, 0.0f, 0.0f);
    const auto wave = samplePlayerWaveArea().getCentre();
    const auto doubleClick = faceRows()[kinds::samplePlayer].pointer.doubleClick;
    ASSERT_NE (doubleClick, nullptr);
    EXPECT_FALSE (elementAt (player, wave, FacePass::face).has_value());
    EXPECT_EQ (doubleClick ({player, wave}).resets, 0);
    EXPECT_TRUE (doubleClick ({player, wave}).facePart);
    player.sampleData = std::make_shared<SampleData>();
    EXPECT_TRUE (elementAt (player, wave, FacePass::face).has_value());
    EXPECT_EQ (doubleClick ({player, wave}).resets, 2);
    player.bypassed = true;
    EXPECT_EQ (doubleClick ({player, wave}).resets, 0);
}
} // namespace tessivane::test::face_pointer_rules
