#include "processor/TessivaneAudioProcessor.h"

#include "base/PrivateFiles.h"
#include "catalogue/Kinds.h"
#include "engine/MpeResponseWord.h"
#include "engine/MpeSettings.h"
#include "hosting/HostedPluginLoading.h"
#include "model/AudioEquivalence.h"
#include "model/DefaultPatches.h"
#include "modules/ProcessorTable.h"
#include "settings/ProcessorSettings.h"
#include "settings/UserFolders.h"
#include "tuning/FactoryScales.h"

#include <cstdlib>
#include <optional>

#include <sys/stat.h>

using tessivane::Edition;

namespace
{
// Whether the engine already plays what `patch` asks for: the same sound, the same module
// instances, and no new steps for a sequencer that reports its steps back.
bool engineHasPatch (const tessivane::Patch& built, const tessivane::Patch& patch)
{
    if (!tessivane::isAudioEquivalent (built, patch))
        return false;
    for (const auto& module : patch.modules)
    {
        const auto old = std::find_if (built.modules.begin(), built.modules.end(),
                                       [&] (const auto& m) { return m.id == module.id; });
        if (old == built.modules.end() || old->instanceToken != module.instanceToken)
            return false;
        // Sequencers report their live steps back to the document: new steps must reach the engine.
        using namespace tessivane::kinds;
        const bool reportsSteps =
            module.kind == stepSequencer || module.kind == euclideanSequencer || module.kind == pattern;
        if (reportsSteps && (old->sequenceRevision != module.sequenceRevision ||
                             old->sequenceReportSerial != module.sequenceReportSerial))
            return false;
    }
    return true;
}

// Nothing at all at the path, not even a dangling link.
bool nothingAt (const juce::File& file)
{
    struct stat info
    {
    };
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) != 0;
}
} // namespace

juce::AudioProcessor::BusesProperties TessivaneAudioProcessor::busesFor (Edition edition, BusSet busSet)
{
    const auto stereo = juce::AudioChannelSet::stereo();
    BusesProperties buses;
    if (edition == Edition::effect)
        buses = buses.withInput ("Input", stereo, true);
    buses = buses.withInput ("Sidechain", stereo, false).withOutput ("Output", stereo, true);
    for (int bus = 2; bus <= tessivane::outputBusCount && busSet == BusSet::full; ++bus)
        buses = buses.withOutput ("Output " + juce::String (bus), stereo, false);
    return buses;
}

TessivaneAudioProcessor::TessivaneAudioProcessor (const juce::File& initialPatchFile, Edition edition,
                                                  BusSet busSetToUse)
    : juce::AudioProcessor (busesFor (edition, busSetToUse))
    , velmor::VelmorProcessor (edition)
    , document (edition == Edition::effect)
    , midiControl (document)
    , busSet (busSetToUse)
    , engine (tessivane::moduleProcessors(), edition)
{
    startTimer (housekeepingTimer, housekeepingIntervalMs);
    previewState.editorAttached.store (false);
    presetName = "(Init)";

    readSettings();
    installFactoryScales();
    // Host modules of the patches this processor reads load the plug-ins the scans have probed.
    tessivane::installHostedPluginLoading (tessivane::installedPluginEnvironment());
    keyboardState.addListener (this);

    auto bypass = std::make_unique<velmor::VelmorParameterBool> (
        juce::ParameterID ("Bypass", 1), "Bypass", false, [] (const juce::String&, float) {},
        juce::StringArray{"off", "on"});
    bypassParameter = bypass.get();
    addParameter (bypass.release());
    for (int slot = 0; slot < macroCount; ++slot)
    {
        auto macro = std::make_unique<tessivane::MacroParameter> (slot, [this] { macroValuesPending.store (true); });
        macroParameters[(size_t)slot] = macro.get();
        addParameter (macro.release());
    }

    loadInitialPatch (initialPatchFile);
    refreshMacroParameters();
    processorLayoutsChanged();
    installDocumentCallbacks();

    const auto* endpoint = std::getenv ("TESSIVANE_NEWS_ENDPOINT");
    news = std::make_unique<velmor::PluginNotifications> (
        endpoint != nullptr ? juce::String::fromUTF8 (endpoint) : velmor::PluginNotifications::defaultEndpoint);
}

TessivaneAudioProcessor::~TessivaneAudioProcessor()
{
    // A host may destroy the plug-in on its own thread while our timers and async updates run on the
    // message thread: with the message thread held, none of them is running, and once stopped none starts.
    std::optional<juce::MessageManagerLock> messageThread;
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        messageThread.emplace();
    midiControl.stop();
    if (isTimerRunning (tempoSaveTimer))
    {
        stopTimer (tempoSaveTimer);
        saveStandaloneTempo();
    }
    stopTimer (housekeepingTimer);
    document.setEditCallback ({});
    cancelPendingUpdate();
    document.setPatchCallback ({});
    keyboardState.removeListener (this);
}

void TessivaneAudioProcessor::readSettings()
{
    productFolders.loadSharedSettings();
    const auto preferences = tessivane::readSharedPreferences (*productFolders.sharedSettings());
    leftHandedMouse = preferences.leftHandedMouse;
    accelerateGui = preferences.accelerateGui;

    productFolders.loadProductSettings();
    const auto& root = *productFolders.productSettings();
    const auto settings = tessivane::readProcessorSettings (root, productEdition);
    standaloneTempo.store (settings.standaloneTempo.value_or (0.0));
    windowSize = uiScale = settings.windowSize;
    hostedWindowSize = {settings.hostedWindowWidth, settings.hostedWindowHeight};
    textSize = settings.textSize;
    engine.setRenderQuality (settings.renderQuality);
    toolboxSize = settings.toolboxSize;
    midiChannelCopy = settings.midiChannel;
    midiChannel.store (settings.midiChannel);

    // Every new instance takes the response the settings hold now, so one saved by another instance
    // since the first was made is not lost.
    tessivane::mpeResponseWord.store (tessivane::readMpeResponse (tessivane::propertiesOf (root)));
    engine.storeMpeSensitivityWord (tessivane::mpeResponseWord.load());

    tessivane::MpeSettings mpe{settings.mpeEnabledByDefault, 15, 0, 48, 2, 48, 2};
    engine.storeMpeSettingsWord (tessivane::packMpeSettings (mpe));

    keyboardVisibleByDefault = settings.keyboardVisibleByDefault;
    if (keyboardVisibleByDefault)
        uiFlags.fetch_or (4);
}

void TessivaneAudioProcessor::installFactoryScales()
{
    const auto folder = ProductFolders::resolveAndCreate (getScalaFolder());
    if (!folder.isDirectory())
        return;
    for (const auto& scale : tessivane::factoryScaleFiles())
    {
        const auto file = folder.getChildFile (scale.fileName);
        // The factory scales are offered again at the next start when a copy fails.
        if (nothingAt (file))
            (void)tessivane::replaceFilePrivately (file, scale.text);
    }
}

std::optional<tessivane::DocumentState> TessivaneAudioProcessor::readInitialPatch (const juce::File& initialPatchFile,
                                                                                   juce::String& fileName) const
{
    const auto file = initialPatchFile.getFullPathName().isEmpty()
                          ? productFolders.getPresetsFolder().getChildFile ("Factory/(Init).ovp")
                          : initialPatchFile;
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
        return std::nullopt;

    tessivane::DocumentState state;
    state.zoom = 1.0f;
    if (loadPatchFile (file, state).failed())
        return std::nullopt;
    fileName = file.getFullPathName();
    return state;
}

void TessivaneAudioProcessor::loadInitialPatch (const juce::File& initialPatchFile)
{
    juce::String fileName;
    auto state = readInitialPatch (initialPatchFile, fileName);
    if (!state)
    {
        // The built-in patch keeps the document's first view, whose corner the editor's toolbox covers:
        // the first editor fits it as it fits the init preset.
        fitViewOnFirstOpen.store (true);
        return;
    }
    document.restore (std::move (*state), true, tessivane::PatchDocument::RestoreWiring::rebuildBaseline);
    presetName = fileName;
    fitViewOnFirstOpen.store (juce::File (fileName).getFileNameWithoutExtension() == "(Init)");
}

void TessivaneAudioProcessor::setCurrentProgram (int index)
{
    if (index != 0)
        return;
    try
    {
        // The patch a new instance starts with: the factory init preset, else the built-in one.
        juce::String fileName;
        auto state = readInitialPatch ({}, fileName);
        if (!state)
        {
            state.emplace();
            state->zoom = 1.0f;
            state->patch =
                productEdition == Edition::effect ? tessivane::makeDefaultPatch() : tessivane::makeInstrumentPatch();
        }
        const std::lock_guard lock (processorLock);
        midiControl.reset();
        cancelPendingUpdate();
        hostUpdatePending.store (false);
        for (auto* parameter : macroParameters)
            parameter->discardPendingValue();
        presetName = fileName.isNotEmpty() ? fileName : juce::String ("(Init)");
        document.restore (std::move (*state), true, tessivane::PatchDocument::RestoreWiring::rebuildBaseline);
        refreshMacroParameters();
    }
    catch (...)
    {
        // The patch stays as it was.
    }
}

void TessivaneAudioProcessor::installDocumentCallbacks()
{
    document.setPatchCallback (
        [this] (const tessivane::Patch& patch, const std::optional<tessivane::SnapshotMorph>& morph)
        { onPatchChanged (patch, morph); });
    document.setEditCallback (
        [this]
        {
            hostUpdatePending.store (true);
            triggerAsyncUpdate();
        });
}

void TessivaneAudioProcessor::onPatchChanged (const tessivane::Patch& patch,
                                              const std::optional<tessivane::SnapshotMorph>& morph)
{
    tessivane::GraphEngine::ReleasedRuntimes collected;
    try
    {
        const std::lock_guard engineLock (engine.lock());
        engine.collectRetired (collected);
        const auto& built = engine.storedPatch();
        if (morph || !built || !engineHasPatch (*built, patch))
            engine.build (collected, patch, false, morph);
    }
    catch (...)
    {
        // The running graph stays; the next change builds again.
    }
    tessivane::releaseRuntimes (std::move (collected));
    triggerAsyncUpdate();
}

//==============================================================================
bool TessivaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    if (layout.outputBuses.size() != getBusCount (false) || layout.inputBuses.size() != getBusCount (true))
        return false;
    const int mainOut = layout.outputBuses.getReference (0).size();
    if (mainOut < 1 || mainOut > 2)
        return false;
    // The plug-in formats' main buses stay stereo: a host that plays a mono track still hands over two.
    const bool stereoMain = busSet == BusSet::pluginFormats;
    if (stereoMain &&
        (mainOut != 2 || (layout.inputBuses.size() >= 2 && layout.inputBuses.getReference (0).size() != 2)))
        return false;
    for (int bus = 1; bus < layout.outputBuses.size(); ++bus)
        if (layout.outputBuses.getReference (bus).size() > 2)
            return false;

    const auto& inputs = layout.inputBuses;
    if (inputs.size() == 1)
        return inputs.getReference (0).size() <= 2;
    if (inputs.size() >= 2)
    {
        const int mainIn = inputs.getReference (0).size();
        return mainIn >= 1 && mainIn <= 2 && mainIn <= mainOut && inputs.getReference (1).size() <= 2;
    }
    return true;
}

const juce::String TessivaneAudioProcessor::getProgramName (int index)
{
    return index == 0 ? "Default" : "";
}

// The editor arrives with the user interface; until then the standalone shows its list of the
// parameters and plug-in hosts their own.
bool TessivaneAudioProcessor::hasEditor() const
{
    return editorFactory != nullptr;
}

juce::AudioProcessorEditor* TessivaneAudioProcessor::createEditor()
{
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}

void TessivaneAudioProcessor::processorLayoutsChanged()
{
    std::int32_t mask = 0;
    for (int bus = 0; bus < std::min (getBusCount (false), tessivane::outputBusCount); ++bus)
        if (auto* b = getBus (false, bus); b != nullptr && b->getNumberOfChannels() > 0)
            mask |= 1 << bus;
    engine.setOutputBusMask (mask);
}

juce::String TessivaneAudioProcessor::getCurrentPresetName() const
{
    const std::lock_guard lock (processorLock);
    return presetName;
}

void TessivaneAudioProcessor::swapCurrentPresetName (juce::String& name)
{
    const std::lock_guard lock (processorLock);
    std::swap (presetName, name);
}
