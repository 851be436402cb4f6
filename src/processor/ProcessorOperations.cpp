/*
 * Changes and saves the instance's settings, edits the MPE zones and macros, and brings the
 * document up to date with what the engine and host have left. Methods that use the product
 * settings call loadProductSettings first, then read or set attributes; those that set several
 * pass false and end with one saveProductSettings call. The MPE zones and the sidechain switch are
 * not product settings: changing them raises hostUpdatePending and triggers the async update
 * instead.
 */
#include "processor/TessivaneAudioProcessor.h"

#include "engine/MpeResponseWord.h"
#include "settings/ProcessorSettings.h"

#include <algorithm>
#include <cmath>

using tessivane::Edition;

namespace
{
constexpr double smallestScale = 0.65;
constexpr double largestScale = 1.5;
} // namespace

// Takes -1 or a channel from 1 to 16; 0 or 17 leaves the channel and the held notes untouched. The
// choice reaches the settings only through saveViewSettings.
void TessivaneAudioProcessor::setMidiChannel (int channel)
{
    if (channel != -1 && (channel < 1 || channel > 16))
        return;
    midiChannelCopy = channel;
    midiChannel.exchange (channel);
    // Keys held on the old channel would never see their release.
    forgetKeyboardNotes();
}

void TessivaneAudioProcessor::setTextSize (int size)
{
    // Sizes outside 0 to 2 stop at the nearer end: 5 becomes 2 and -1 becomes 0.
    textSize = std::clamp (size, 0, 2);
}

void TessivaneAudioProcessor::saveViewSettings()
{
    productFolders.loadProductSettings();
    productFolders.setIntSetting ("MIDIchannel", midiChannel.load(), false);
    productFolders.setIntSetting ("TextSize", textSize, false);
    productFolders.saveProductSettings();
}

void TessivaneAudioProcessor::saveHostedWindowSize (double scale)
{
    // Clamping cannot bring a NaN into range, so values that are not finite are dropped before
    // anything is stored.
    if (!std::isfinite (scale))
        return;
    productFolders.loadProductSettings();
    // A scale of 2.0 is kept as 1.5 and one of 0.3 as 0.65.
    windowSize = std::clamp (scale, smallestScale, largestScale);
    productFolders.setDoubleSetting ("WindowSize", windowSize, false);
    // In the effect edition a new scale also clears the width and height that
    // storeHostedWindowSize keeps, in memory and in the settings alike, so an older size does not
    // outlive it.
    if (productEdition == Edition::effect)
    {
        hostedWindowSize = {0, 0};
        productFolders.setIntSetting ("HostedWindowWidth", 0, false);
        productFolders.setIntSetting ("HostedWindowHeight", 0, false);
    }
    productFolders.saveProductSettings();
}

bool TessivaneAudioProcessor::isMpeEnabledByDefault()
{
    productFolders.loadProductSettings();
    return productFolders.productSettings()->getBoolAttribute ("MpeEnabledByDefault", false);
}

// Saves the shared response word as separate integer settings. writeMpeResponse fills a temporary
// property set, so the key names stay in that function and are not repeated here.
void TessivaneAudioProcessor::setMpeSensitivity()
{
    productFolders.loadProductSettings();
    // Unpacking caps each sensitivity at 200 and reads a controller that cannot be assigned as none.
    juce::PropertySet keys;
    tessivane::writeMpeResponse (keys, tessivane::mpeResponseWord.load());
    const auto& values = keys.getAllProperties();
    // Keys and values are parallel lists: the same index in both gives one pair.
    for (int i = 0; i < values.size(); ++i)
        productFolders.setIntSetting (values.getAllKeys()[i], values.getAllValues()[i].getIntValue(), false);
    productFolders.saveProductSettings();
}

TessivaneAudioProcessor::AutoPatchOnRemove TessivaneAudioProcessor::getAutoPatchOnRemove()
{
    productFolders.loadProductSettings();
    const int stored = productFolders.productSettings()->getIntAttribute ("AutoPatchOnRemove", 0);
    // The check keeps the cast from producing a choice the callers do not know: a missing
    // attribute, 0 or 7 all give ask.
    return stored == 1 || stored == 2 ? (AutoPatchOnRemove)stored : AutoPatchOnRemove::ask;
}

void TessivaneAudioProcessor::setAutoPatchOnRemove (AutoPatchOnRemove choice)
{
    productFolders.loadProductSettings();
    productFolders.setIntSetting ("AutoPatchOnRemove", (int)choice, true);
}

TessivaneAudioProcessor::FeedbackPatching TessivaneAudioProcessor::getFeedbackConnections()
{
    productFolders.loadProductSettings();
    const int stored = productFolders.productSettings()->getIntAttribute ("FeedbackConnections", 0);
    // Only 1 to 3 are taken as stored choices; 0, 4 or a missing attribute gives ask.
    return stored >= 1 && stored <= 3 ? (FeedbackPatching)stored : FeedbackPatching::ask;
}

void TessivaneAudioProcessor::setFeedbackConnections (FeedbackPatching choice)
{
    productFolders.loadProductSettings();
    productFolders.setIntSetting ("FeedbackConnections", (int)choice, true);
}

// The comparison is exact and case-sensitive. A missing attribute reads as an empty text and so,
// like any unknown word, gives notChosen.
tessivane::PatchLabelStyle TessivaneAudioProcessor::getPatchLabelStyle()
{
    productFolders.loadProductSettings();
    const auto text = productFolders.productSettings()->getStringAttribute ("PatchLabels");
    if (text == "descriptive")
        return tessivane::PatchLabelStyle::descriptive;
    if (text == "hardware")
        return tessivane::PatchLabelStyle::hardware;
    return tessivane::PatchLabelStyle::notChosen;
}

bool TessivaneAudioProcessor::getWiringSuggestions()
{
    productFolders.loadProductSettings();
    const auto& root = *productFolders.productSettings();
    // A missing attribute means on. It needs its own test because getIntAttribute would return 0
    // for it, which reads as off.
    return !root.hasAttribute ("WiringSuggestions") || root.getIntAttribute ("WiringSuggestions") != 0;
}

void TessivaneAudioProcessor::setWiringSuggestions (bool on)
{
    productFolders.loadProductSettings();
    productFolders.setIntSetting ("WiringSuggestions", on ? 1 : 0, true);
}

void TessivaneAudioProcessor::setRenderQuality (int quality)
{
    // An unchanged quality returns here too, so neither the engine nor the settings are touched
    // without need.
    if (quality < 0 || quality > 2 || quality == getRenderQuality())
        return;
    engine.setRenderQuality (quality);
    productFolders.loadProductSettings();
    productFolders.setIntSetting ("RenderQuality", quality, true);
}

void TessivaneAudioProcessor::setToolboxSize (int size)
{
    // The member is clamped first and then saved, so the settings receive the value in use: a
    // request for 4 stores 2.
    toolboxSize = std::clamp (size, 0, 2);
    productFolders.loadProductSettings();
    productFolders.setIntSetting ("ToolboxSize", toolboxSize, true);
}

void TessivaneAudioProcessor::setMpeEnabledByDefault (bool on)
{
    productFolders.loadProductSettings();
    productFolders.setIntSetting ("MpeEnabledByDefault", on ? 1 : 0, true);
}

void TessivaneAudioProcessor::toggleSidechainFromMain()
{
    sidechainFromMain.exchange (!sidechainFromMain.load());
    markStateChanged();
}

TessivaneAudioProcessor::MpeSettings TessivaneAudioProcessor::getMpeSettings() const noexcept
{
    return tessivane::unpackMpeSettings (engine.mpeSettingsWordValue());
}

void TessivaneAudioProcessor::setMpeSettings (MpeSettings settings)
{
    // Packing clamps: lower members 0..15, the upper zone only what the lower one leaves, bends 0..96.
    const auto word = tessivane::packMpeSettings (settings);
    // The engine's word is unpacked and packed again so that both sides of the comparison have
    // been through the same clamping. Settings that come to the same word after clamping leave the
    // engine alone and do not notify the host.
    const auto stored = tessivane::packMpeSettings (tessivane::unpackMpeSettings (engine.mpeSettingsWordValue()));
    if (word == stored)
        return;
    engine.storeMpeSettingsWord (word);
    hostUpdatePending.store (true);
    triggerAsyncUpdate();
}

// Sets a macro from inside the plug-in. Unlike applyPendingMacroValues, it leaves the document's
// history setting as it finds it, so the edit is not kept out of the undo history here.
void TessivaneAudioProcessor::setMacroValue (int slot, float value)
{
    const std::lock_guard lock (processorLock);
    if (slot < 0 || slot >= macroCount)
        return;
    document.setMacro (slot, value);
    // The value is read back from the document instead of reusing the argument, so the parameter
    // and its listeners get what the document holds even if it adjusted the request.
    const float applied = document.currentState().patch.macros[(size_t)slot].value;
    auto& parameter = *macroParameters[(size_t)slot];
    // Stored before the message goes out, so a listener that asks the parameter finds the new
    // value.
    parameter.storeDocumentValue (applied);
    parameter.sendValueChangedMessageToListeners (applied);
    applyPendingMacroValues();
}

// Takes the same three steps, in the same order, as getStateInformation does before it copies the
// document. If syncModuleResults gets no consistent copy of the module results, the sequencer
// states in the document stay as they were.
void TessivaneAudioProcessor::flushEngineStateToDocument()
{
    midiControl.flush();
    applyPendingMacroValues();
    syncModuleResults();
}

void TessivaneAudioProcessor::startNewsFetch()
{
    // One fetch per instance; without a network it ends quietly and the list stays empty.
    if (!newsFetchStarted.exchange (true))
        news->startThread();
}
