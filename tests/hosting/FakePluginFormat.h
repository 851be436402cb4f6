/*
 * Provides a plug-in format whose plug-ins exist only in memory, so tests can decide how creation,
 * preparation, processing and state behave or fail. A test fills a shared FakePluginWorld with
 * FakePlugin descriptions, keyed by identifier, and passes it to fakeEnvironment. FakePluginFormat
 * looks the identifier up there and builds a FakePluginInstance with its parameters, at once,
 * through the message loop or when the test calls deliverHeld(). The instances share ownership of
 * the world and write their counts back into it, which is where the test reads them.
 */
#pragma once

#include "hosting/LoadableHostedPlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tessivane::test
{
// A parameter of a fake plug-in.
struct FakeParameter
{
    // What getParameterID returns. It is the first member, so {"level"} describes a whole
    // parameter with the defaults for the rest.
    juce::String id;
    juce::String name = "Level";
    bool automatable = true;
    juce::AudioProcessorParameter::Category category = juce::AudioProcessorParameter::genericParameter;
    int steps = 0; // 0: continuous
    bool boolean = false;
};

// The framework keeps its bus description for plug-ins' own use; the tests describe fake plug-ins with it.
struct BusesOfPlugins : juce::AudioProcessor
{
    using Properties = juce::AudioProcessor::BusesProperties;
};
using FakeBuses = BusesOfPlugins::Properties;

// What a fake plug-in is like. By default: a stereo effect that accepts any layout and multiplies its
// input by the value of its first parameter ("level", 0.5).
struct FakePlugin
{
    // Handed to the framework's constructor, so it fixes the buses an instance starts with. A test
    // with a sidechain has to add a second input here.
    FakeBuses buses = FakeBuses()
                          .withInput ("Input", juce::AudioChannelSet::stereo())
                          .withOutput ("Output", juce::AudioChannelSet::stereo());
    // Left empty, any layout is accepted.
    std::function<bool (const juce::AudioProcessor::BusesLayout&)> accepts;
    std::vector<FakeParameter> parameters{{"level"}};
    // In samples, reported once while the instance is constructed.
    int latency = 0;
    std::function<void()> failCreation;   // throws to fail the creation
    bool createNothing = false;           // creation gives no instance
    juce::String creationMessage;         // with this message
    std::function<void()> failProcessing; // throws to fail a block
    bool playsSidechain = false;          // outputs its sidechain's first channel instead
    // Its state shows a parameter value only once a block played it, and a preparation builds the
    // plug-in again from that state.
    bool stateFollowsProcessing = false;
    // Its own editor (may throw); without one the plug-in has no editor.
    std::function<juce::AudioProcessorEditor*(juce::AudioProcessor&)> editor;
};

// What the tests observe of the fake plug-ins.
struct FakePluginWorld
{
    // Looked up when a creation runs, not when it is requested, so an entry can still be changed
    // while its creation is held.
    std::map<juce::String, FakePlugin> plugins; // by file or identifier
    juce::StringArray known;                    // what the scan has probed
    bool asynchronous = false;                  // the format needs the message loop during creation
    // Has no effect unless asynchronous is set too.
    bool holdAsyncCreations = false;            // asynchronous creations wait for deliverHeld()
    std::vector<std::function<void()>> heldCreations;

    // Counts creations that got past failCreation, including those that then give no instance. The
    // counters are atomic, so a test may read them while another thread drives a plug-in; the
    // plain members around them need the test to order its accesses.
    std::atomic<int> creations{0};
    std::atomic<int> liveInstances{0};
    std::atomic<int> preparations{0};
    std::atomic<int> resourceReleases{0};
    std::atomic<int> parameterSets{0}; // calls of a parameter's setValue
    std::thread::id lastDestroyedOn;
    // Not owned. The destructor resets it, but only if no newer instance has taken its place.
    juce::AudioPluginInstance* lastCreated = nullptr; // while it lives
    std::function<void()> failPreparation;            // throws from prepareToPlay
    juce::StringArray failingCalls;                   // calls into the plug-ins that throw, by name

    // The name has to match the one passed by the caller exactly, as in "reset" or
    // "getStateInformation". With "reset" in failingCalls, reset() throws "reset failed"; a name
    // that no method passes here has no effect.
    void callMayFail (const char* call) const
    {
        if (failingCalls.contains (call))
            throw std::runtime_error (std::string (call) + " failed");
    }

    void deliverHeld()
    {
        // The list is moved out before anything runs, so a creation that requests another one adds
        // it to the emptied list and does not disturb this loop. The new one waits for the next
        // call.
        auto held = std::move (heldCreations);
        heldCreations.clear();
        for (auto& creation : held)
            creation();
    }
};

class FakeHostedParameter final : public juce::AudioPluginInstance::HostedParameter
{
public:
    FakeHostedParameter (const FakePluginWorld& fakeWorld, FakeParameter shape)
        : world (fakeWorld)
        , spec (std::move (shape))
    {
    }

    juce::String getParameterID() const override { return spec.id; }
    float getValue() const override { return value; }
    void setValue (float newValue) override
    {
        // Comes before the count and the assignment, so a failing call changes neither.
        world.callMayFail ("setValue");
        // The parameter sees the world as const, but the object behind the reference was not
        // created const, so writing to its counter is allowed.
        ++const_cast<FakePluginWorld&> (world).parameterSets;
        value = newValue;
    }
    float getDefaultValue() const override { return 0.5f; }
    juce::String getName (int maximumLength) const override { return spec.name.substring (0, maximumLength); }
    juce::String getLabel() const override { return {}; }
    float getValueForText (const juce::String& text) const override { return text.getFloatValue(); }
    bool isAutomatable() const override { return spec.automatable; }
    Category getCategory() const override { return spec.category; }
    bool isDiscrete() const override { return spec.steps > 0; }
    bool isBoolean() const override { return spec.boolean; }
    int getNumSteps() const override
    {
        // A continuous parameter has no steps of its own and reports the framework's default
        // number.
        return spec.steps > 0 ? spec.steps : juce::AudioProcessor::getDefaultNumParameterSteps();
    }

private:
    // A plain reference is enough, because the instance that owns this parameter holds a share of
    // the world.
    const FakePluginWorld& world;
    const FakeParameter spec;
    // The same as getDefaultValue(), so a new parameter starts at its default.
    float value = 0.5f;
};

class FakePluginInstance final : public juce::AudioPluginInstance
{
public:
    // Keeps a copy of the description, so later changes to the world's entry reach only instances
    // created after them. The base class takes its buses from the argument, since the spec member
    // is not yet built at that point.
    FakePluginInstance (std::shared_ptr<FakePluginWorld> fakeWorld, const FakePlugin& shape)
        : juce::AudioPluginInstance (shape.buses)
        , world (std::move (fakeWorld))
        , spec (shape)
    {
        for (const auto& parameter : spec.parameters)
            addHostedParameter (std::make_unique<FakeHostedParameter> (*world, parameter));
        // Needs the parameters added above. It gives the plug-in a state to return to when it is
        // prepared before its first block.
        playedValues = currentValues();
        setLatencySamples (spec.latency);
        ++world->liveInstances;
        world->lastCreated = this;
    }
    ~FakePluginInstance() override
    {
        // A newer instance may have been created meanwhile, and clearing the pointer then would
        // lose that one.
        if (world->lastCreated == this)
            world->lastCreated = nullptr;
        --world->liveInstances;
        world->lastDestroyedOn = std::this_thread::get_id();
    }

    void fillInPluginDescription (juce::PluginDescription& description) const override { description.name = "Fake"; }
    const juce::String getName() const override { return "Fake"; }
    void prepareToPlay (double, int) override
    {
        // A preparation that throws is not counted and leaves the parameters alone.
        if (world->failPreparation)
            world->failPreparation();
        ++world->preparations;
        // Drops changes that no block has played. If a parameter was 0.5 in the last block and was
        // set to 0.8 afterwards, it is 0.5 again from here on. These calls raise parameterSets as
        // well.
        if (spec.stateFollowsProcessing)
            for (int i = 0; i < getParameters().size(); ++i)
                getParameters()[i]->setValue (playedValues[(size_t)i]);
    }
    void releaseResources() override
    {
        world->callMayFail ("releaseResources");
        ++world->resourceReleases;
    }
    void reset() override { world->callMayFail ("reset"); }
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        // A block that throws does not count as played, so playedValues keeps the values of the
        // block before.
        if (spec.failProcessing)
            spec.failProcessing();
        playedValues = currentValues();
        if (spec.playsSidechain)
        {
            // The channels of the main input come first in the buffer, so their number is the
            // index of the sidechain's first channel: 2 after a stereo input. Only channel 0 is
            // overwritten.
            buffer.copyFrom (0, 0, buffer, getChannelCountOfBus (true, 0), 0, buffer.getNumSamples());
            return;
        }
        // With the default of 0.5 the output is half the input. Without parameters the audio
        // passes unchanged.
        buffer.applyGain (getParameters().isEmpty() ? 1.0f : getParameters()[0]->getValue());
    }
    bool isBusesLayoutSupported (const BusesLayout& layout) const override
    {
        world->callMayFail ("isBusesLayoutSupported");
        return !spec.accepts || spec.accepts (layout);
    }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return spec.editor ? spec.editor (*this) : nullptr; }
    bool hasEditor() const override { return spec.editor != nullptr; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    // The state is the parameters' values, in order.
    void getStateInformation (juce::MemoryBlock& destination) override
    {
        world->callMayFail ("getStateInformation");
        // The false makes the stream replace what the block held instead of appending to it.
        juce::MemoryOutputStream out (destination, false);
        // Four bytes for each value, so two parameters make a state of 8 bytes.
        // setStateInformation reads them back in the same order.
        for (auto value : spec.stateFollowsProcessing ? playedValues : currentValues())
            out.writeFloat (value);
    }
    void setStateInformation (const void* data, int size) override
    {
        world->callMayFail ("setStateInformation");
        juce::MemoryInputStream in (data, (size_t)size, false);
        // A short state sets the parameters it has values for and leaves the others as they were;
        // bytes beyond the last parameter are ignored.
        for (auto* parameter : getParameters())
            if (in.getNumBytesRemaining() >= 4)
                parameter->setValue (in.readFloat());
        // A restored state counts as played, so it can be read back and survives a preparation
        // without a block in between.
        playedValues = currentValues();
    }

    using juce::AudioProcessor::setLatencySamples;

private:
    std::vector<float> currentValues() const
    {
        std::vector<float> values;
        for (auto* parameter : getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    // Shared, because the destructor still writes to the world, which may happen after the test
    // has let go of its own pointer.
    const std::shared_ptr<FakePluginWorld> world;
    const FakePlugin spec;
    std::vector<float> playedValues; // the values as the last block (or restored state) had them
};

// A plug-in format whose plug-ins are the world's fake plug-ins.
class FakePluginFormat final : public juce::AudioPluginFormat
{
public:
    FakePluginFormat (std::shared_ptr<FakePluginWorld> fakeWorld, juce::String formatName)
        : world (std::move (fakeWorld))
        , name (std::move (formatName))
    {
    }

    juce::String getName() const override { return name; }
    // Finds nothing, and canScanForPlugins() says no as well: descriptions reach the loading code
    // through the environment's findKnown or straight from the test.
    void findAllTypesForFile (juce::OwnedArray<juce::PluginDescription>&, const juce::String&) override {}
    bool fileMightContainThisPluginType (const juce::String&) override { return true; }
    juce::String getNameOfPluginFromIdentifier (const juce::String& identifier) override { return identifier; }
    bool pluginNeedsRescanning (const juce::PluginDescription&) override { return false; }
    bool doesPluginStillExist (const juce::PluginDescription&) override { return true; }
    bool canScanForPlugins() const override { return false; }
    bool isTrivialToScan() const override { return true; }
    juce::StringArray searchPathsForPlugins (const juce::FileSearchPath&, bool, bool) override { return {}; }
    juce::FileSearchPath getDefaultLocationsToSearch() override { return {}; }
    bool requiresUnblockedMessageThreadDuringCreation (const juce::PluginDescription&) const override
    {
        // The same flag decides below whether the creation is put off, so what the format
        // announces matches what it does.
        return world->asynchronous;
    }

private:
    void createPluginInstance (const juce::PluginDescription& description, double, int,
                               PluginCreationCallback callback) override
    {
        // Captures by value, since it may run long after this call has returned; the copied
        // pointer keeps the world alive until then.
        auto create = [world = world, description, callback]
        {
            const auto found = world->plugins.find (description.fileOrIdentifier);
            if (found == world->plugins.end())
            {
                callback (nullptr, "No such fake plug-in");
                return;
            }
            const auto& spec = found->second;
            // An exception leaves through whoever runs this: the caller of the creation when it is
            // synchronous, otherwise the message loop or deliverHeld().
            if (spec.failCreation)
                spec.failCreation();
            ++world->creations;
            if (spec.createNothing)
            {
                callback (nullptr, spec.creationMessage);
                return;
            }
            callback (std::make_unique<FakePluginInstance> (world, spec), {});
        };
        // Held creations wait for the test, other asynchronous ones for a running message loop,
        // and the rest finish before this call returns.
        if (world->asynchronous && world->holdAsyncCreations)
            world->heldCreations.push_back (create);
        else if (world->asynchronous)
            juce::MessageManager::callAsync (create);
        else
            create();
    }

    const std::shared_ptr<FakePluginWorld> world;
    const juce::String name;
};

// Plug-ins of the fake world, loaded through a fake format of the given name.
inline std::shared_ptr<const PluginLoadingEnvironment> fakeEnvironment (std::shared_ptr<FakePluginWorld> world,
                                                                        juce::String formatName)
{
    auto environment = std::make_shared<PluginLoadingEnvironment>();
    // The format manager takes ownership of the new format. Each manager gets one of its own, and
    // they share the same world.
    environment->addFormats = [world, formatName] (juce::AudioPluginFormatManager& formats)
    { formats.addFormat (new FakePluginFormat (world, formatName)); };
    // Reads the list at the time of the call, so an identifier added later is found from then on.
    // A known plug-in gets its own description back unchanged.
    environment->findKnown = [world] (const juce::PluginDescription& description)
    { return world->known.contains (description.fileOrIdentifier) ? std::optional (description) : std::nullopt; };
    return environment;
}

inline juce::PluginDescription fakeDescription (const juce::String& identifier, const juce::String& formatName)
{
    juce::PluginDescription description;
    description.name = identifier;
    description.pluginFormatName = formatName;
    // The key into both the world's plugins and its known list. The number and maker below are the
    // same for all fakes, so only the identifier and the format tell two descriptions apart.
    description.fileOrIdentifier = identifier;
    description.uniqueId = 7;
    description.manufacturerName = "Fake Maker";
    return description;
}
} // namespace tessivane::test
