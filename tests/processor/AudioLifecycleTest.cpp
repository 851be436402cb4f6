#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane
{
namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

Layout layoutOf (const juce::AudioProcessor& processor)
{
    return processor.getBusesLayout();
}

TEST (AudioLifecycleTest, PrepareWithoutARateOrBlockSizeUsesTheDefaults)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    processor.prepareToPlay (0.0, 0);
    EXPECT_DOUBLE_EQ (processor.getCurrentSampleRate(), 44100.0);
    EXPECT_EQ (processor.getCurrentBlockSize(), 256);
    EXPECT_EQ (processor.getBypassRampLength(), 882);
    EXPECT_TRUE (processor.getEngine().isPrepared());

    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getBypassRampLength(), 960);
    EXPECT_DOUBLE_EQ (processor.getEngine().sampleRate(), 48000.0);
    EXPECT_DOUBLE_EQ (processor.getPreviewState().sampleRate.load(), 48000.0);
}

TEST (AudioLifecycleTest, LayoutsOutsideTheRulesAreRefused)
{
    test::ProcessorFixture effect (Edition::effect);
    auto& fx = effect.make();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();

    auto layout = layoutOf (fx);
    EXPECT_TRUE (fx.checkBusesLayoutSupported (layout));

    auto eight = layout;
    eight.outputBuses.removeLast();
    EXPECT_FALSE (fx.checkBusesLayoutSupported (eight));
    auto ten = layout;
    ten.outputBuses.add (stereo);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (ten));
    auto extraInput = layout;
    extraInput.inputBuses.add (stereo);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (extraInput));

    auto surround = layout;
    surround.outputBuses.getReference (0) = juce::AudioChannelSet::create5point1();
    EXPECT_FALSE (fx.checkBusesLayoutSupported (surround));
    auto threeChannelSecond = layout;
    threeChannelSecond.outputBuses.getReference (1) = juce::AudioChannelSet::discreteChannels (3);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (threeChannelSecond));
    auto secondOn = layout;
    secondOn.outputBuses.getReference (1) = stereo;
    EXPECT_TRUE (fx.checkBusesLayoutSupported (secondOn));

    auto stereoInMonoOut = layout;
    stereoInMonoOut.outputBuses.getReference (0) = mono;
    EXPECT_FALSE (fx.checkBusesLayoutSupported (stereoInMonoOut));
    auto monoInStereoOut = layout;
    monoInStereoOut.inputBuses.getReference (0) = mono;
    EXPECT_TRUE (fx.checkBusesLayoutSupported (monoInStereoOut));
    auto threeChannelSidechain = layout;
    threeChannelSidechain.inputBuses.getReference (1) = juce::AudioChannelSet::discreteChannels (3);
    EXPECT_FALSE (fx.checkBusesLayoutSupported (threeChannelSidechain));

    test::ProcessorFixture standalone (Edition::standalone);
    auto& app = standalone.make();
    auto appLayout = layoutOf (app);
    appLayout.inputBuses.getReference (0) = stereo;
    EXPECT_TRUE (app.checkBusesLayoutSupported (appLayout));
    appLayout.inputBuses.getReference (0) = juce::AudioChannelSet::quadraphonic();
    EXPECT_FALSE (app.checkBusesLayoutSupported (appLayout));
}

TEST (AudioLifecycleTest, EnablingAnOutputBusReachesTheEngine)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    EXPECT_EQ (processor.getEngine().outputBusMaskValue(), 1);
    ASSERT_TRUE (processor.enableAllBuses());
    EXPECT_EQ (processor.getEngine().outputBusMaskValue(), 0x1ff);
}

// The effect's default patch passes its input: a sine into "Input" comes out of "Output".
TEST (AudioLifecycleTest, TheDefaultEffectPatchPassesASine)
{
    test::ProcessorFixture fixture;
    auto& processor = fixture.make();
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    double inputEnergy = 0.0;
    double outputEnergy = 0.0;
    for (int block = 0; block < 20; ++block)
    {
        buffer.clear();
        for (int i = 0; i < 512; ++i)
        {
            const float sample = 0.5f * (float)std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 *
                                                         (block * 512 + i) / 48000.0);
            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, sample);
            if (block >= 10)
                inputEnergy += (double)sample * sample;
        }
        processor.processBlock (buffer, midi);
        if (block >= 10)
            for (int i = 0; i < 512; ++i)
                outputEnergy += (double)buffer.getSample (0, i) * buffer.getSample (0, i);
    }
    EXPECT_NEAR (outputEnergy / inputEnergy, 1.0, 0.05);
}

TEST (AudioLifecycleTest, ReleaseAndResetKeepTheInstanceUsable)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make();
    processor.prepareToPlay (44100.0, 128);
    processor.getBypassParameter().setValue (0.0f);
    processor.reset();
    EXPECT_EQ (processor.getBypassRamp().value(), 0.0f);
    EXPECT_EQ (processor.getBypassRamp().steps, 0);
    processor.releaseResources();
    EXPECT_TRUE (processor.getEngine().isReleased());
    processor.prepareToPlay (44100.0, 128);
    EXPECT_FALSE (processor.getEngine().isReleased());
}
} // namespace
} // namespace tessivane
