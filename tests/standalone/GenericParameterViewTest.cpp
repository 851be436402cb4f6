#include "ui/standalone/GenericParameterView.h"

#include "processor/TessivaneAudioProcessor.h"
#include "support/TestEnvironment.h"
#include "ui/processor/TessivaneLookAndFeel.h"
#include "velmor/Mouse.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::generic_parameter_view
{
namespace
{
struct GenericParameterViewTest : ::testing::Test
{
    GenericParameterViewTest()
    {
        processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor.edition()));
        view = std::make_unique<GenericParameterView> (processor);
    }

    // A point inside a button's face, away from its text and edges.
    juce::Colour faceOf (juce::Button& button, const juce::Image& image) const
    {
        const auto area = view->getLocalArea (&button, button.getLocalBounds());
        return image.getPixelAt (area.getX() + 4, area.getCentreY());
    }

    ScopedUserFolders user{"parameter-view"};
    TessivaneAudioProcessor processor{juce::File(), Edition::standalone};
    std::unique_ptr<GenericParameterView> view;
};

TEST_F (GenericParameterViewTest, BypassShowsItsOwnWordsAndLightsTheOneInForce)
{
    EXPECT_EQ (view->bypassButton (false).getButtonText(), "off");
    EXPECT_EQ (view->bypassButton (true).getButtonText(), "on");
    EXPECT_EQ (view->bypassNote().getText(), "on: silence; off: the patch plays");

    // The patch plays by default: "off" is lit, "on" is not, and both show it in their colours.
    ASSERT_FALSE (processor.getBypassParameter().isOn());
    EXPECT_TRUE (view->bypassButton (false).getToggleState());
    EXPECT_FALSE (view->bypassButton (true).getToggleState());
    const auto playing = renderComponent (*view);
    EXPECT_GT (faceOf (view->bypassButton (false), playing).getBrightness(),
               faceOf (view->bypassButton (true), playing).getBrightness() + 0.3f)
        << "the word in force is the lit one";

    // A press on "on", through the button's own mouse handlers, bypasses the patch.
    auto& on = view->bypassButton (true);
    juce::Component& onComponent = on; // the button's handlers, as the mouse reaches them
    onComponent.mouseDown (mouseEventAt (on));
    onComponent.mouseUp (mouseEventAt (on));
    EXPECT_TRUE (processor.getBypassParameter().isOn());
    EXPECT_TRUE (on.getToggleState());
    const auto silent = renderComponent (*view);
    EXPECT_EQ (faceOf (view->bypassButton (true), silent), faceOf (view->bypassButton (false), playing))
        << "the lit word swaps";

    // The host turns it off again: the view follows at its next refresh.
    processor.getBypassParameter().setValueNotifyingHost (0.0f);
    view->refresh();
    EXPECT_TRUE (view->bypassButton (false).getToggleState());
}

TEST_F (GenericParameterViewTest, MacroSlidersShowAndSetTheHostsValues)
{
    auto& slider = view->macroSlider (0);
    auto& macro = processor.getMacroParameter (0);
    EXPECT_EQ (slider.getTextFromValue (0.5), macro.getText (0.5f, 32));

    // A drag across the slider's track moves macro 1.
    const auto track = slider.getLocalBounds().toFloat();
    slider.mouseDown (mouseEventAt (slider, {track.getX() + 12.0f, track.getCentreY()}));
    slider.mouseDrag (mouseEventAt (slider, {track.getRight() - 140.0f, track.getCentreY()}, {},
                                    juce::Point<float> (track.getX() + 12.0f, track.getCentreY())));
    slider.mouseUp (mouseEventAt (slider, {track.getRight() - 140.0f, track.getCentreY()}));
    EXPECT_GT (macro.getValue(), 0.8f);

    macro.setValueNotifyingHost (0.25f);
    view->refresh();
    EXPECT_FLOAT_EQ ((float)slider.getValue(), 0.25f);
}

TEST_F (GenericParameterViewTest, TheStandaloneShowsTheListAndPluginHostsTheirOwn)
{
    EXPECT_FALSE (processor.hasEditor()) << "no view until the program installs one";
    processor.setEditorFactory ([] (TessivaneAudioProcessor& owner) { return new GenericParameterView (owner); });
    ASSERT_TRUE (processor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_NE (dynamic_cast<GenericParameterView*> (editor.get()), nullptr);
}
} // namespace
} // namespace tessivane::test::generic_parameter_view
