/*
 * Advances the spectrum analysers by one step per pass and copies their levels into the traces the
 * painters read. Both passes take time and currency from the intake's tick, so they follow the
 * intake step. advanceSpectra also has to precede mergeRecords, which uses anySpectrumActive to
 * decide whether passes go on. Analysers of the filters, shifters and equalisers are erased off
 * screen, while a Visualizer's view stays and is merely not advanced. Its spectrogram is a ring of
 * columns written one at a time.
 */
#include "ui/canvas/LiveDisplays.h"

#include "canvasgeometry/CableLayout.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/DisplayAreas.h"
#include "catalogue/KindPositions.h"
#include "ui/displays/DisplayKinds.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/instruments/VisualizerDisplay.h"

#include <algorithm>
#include <cmath>

// The spectra on the canvas: the filters' analyser, the input and output pairs of the shifters and
// equalisers, and the Visualizer's analysers, motion and spectrogram. They are fed from the engine's
// display streams and live only while their area is on screen.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
namespace visualizerParameter = positions::visualizer::parameter;

// The owner fields may be written by the engine during the read, so they are copied out first. Id
// and token both have to match, so a stream left by an earlier module with the same id is refused.
bool ringCarries (const DisplayStream& ring, const Module& module) noexcept
{
    std::int32_t owner = 0;
    std::int64_t token = 0;
    copyWhileWritten (&owner, &ring.ownerId, sizeof owner);
    copyWhileWritten (&token, &ring.ownerToken, sizeof token);
    return owner == module.id && (std::uint64_t)token == module.instanceToken;
}

// The first stream group whose stream k carries the module's instance.
const DisplayStream* findGroupRing (const PreviewState& preview, const Module& module, int k) noexcept
{
    // Stops a stream whose owner reads 0 from matching a module without a valid id.
    if (module.id <= 0)
        return nullptr;
    for (const auto& group : preview.groupStreams)
        if (ringCarries (group[(size_t)k], module))
            return &group[(size_t)k];
    return nullptr;
}

// What a response display draws of an analyser: its levels, the rate they were measured at, and
// whether anything above the floor shows.
void showSpectrum (const SpectrumDisplay& analyser, double sampleRate, SpectrumTrace& shown) noexcept
{
    shown.levels = analyser.levels;
    shown.sampleRate = sampleRate;
    shown.hasData = analyser.active;
}

std::uint8_t toByte (float x) noexcept
{
    // The negated comparison also sends NaN to 0, which `x <= 0` would let through to lround. In
    // range, 0.5 gives 127.5 and rounds to 128.
    if (!(x > 0.0f))
        return 0;
    if (x >= 1.0f)
        return 255;
    return (std::uint8_t)std::lround (x * 255.0f);
}

// A module without an entry in the layout counts as having no input connected.
std::uint32_t connectedInputsOf (const CableLayoutCache& layout, const Module& module)
{
    const auto masks = layout.connectedInputMasks.find (module.id);
    return masks != layout.connectedInputMasks.end() ? masks->second : 0u;
}
} // namespace

void LiveDisplays::advanceSpectra (const LiveDisplayCanvas& canvas)
{
    const auto& live = *liveData;
    const auto now = live.tick.now;
    const auto rate = live.sampleRate;
    const bool isLive = live.liveDataCurrent;
    const auto& modules = canvas.shownModules();
    const auto& preview = canvas.preview();
    // The flags are by position in the module vector and describe this pass alone, so the last
    // pass's must go first.
    spectrumChanged.fill (0);
    anySpectrumActive = false;

    for (size_t i = 0; i < modules.size(); ++i)
    {
        const auto& module = modules[i];
        // Null for a module past the end of the fixed array; its analyser still advances, but its
        // change is not flagged.
        const auto flag = [this, i] { return i < spectrumChanged.size() ? &spectrumChanged[i] : nullptr; };
        if (drawsSingleSpectrum (module.kind))
        {
            // The analyser is kept as it stands, so the face resumes from its last levels when it
            // opens or is enabled again.
            if (module.bypassed || module.minimized)
                continue;
            const auto display = displayBoundsForKind (module.kind, 2, 4);
            if (!canvas.isFaceAreaVisible (module, display))
            {
                // A display that scrolls back into view starts from a new analyser; its trace goes
                // in the clean-up after the loop.
                spectrumDisplays.erase (module.id);
                continue;
            }
            auto& analyser = spectrumDisplays[module.id];
            // Taken before the update so that the pass in which the spectrum falls silent still
            // counts as active. Otherwise the last curve would stay on screen, since nothing would
            // ask for the repaint that removes it.
            const bool wasActive = analyser.active;
            const bool changed = updateSpectrumDisplay (analyser, preview.streams, module.id, isLive, nullptr,
                                                        module.instanceToken, rate, now);
            showSpectrum (analyser, rate, spectrumTraces[module.id]);
            const bool active = wasActive || analyser.active;
            if (changed && active && flag() != nullptr)
                *flag() = 1;
            anySpectrumActive = anySpectrumActive || active;
            continue;
        }
        if (!drawsHistorySpectra (module.kind))
            continue;

        const auto area = liveHistoryDisplayArea (module.kind);
        const auto mask = connectedInputsOf (canvas.cableLayout(), module);
        const auto spectraUsed = faceRows()[module.kind].live.spectraUsed;
        // A kind without a rule uses all four analysers; the clamp keeps the loop below within the
        // four there are.
        const int used = spectraUsed != nullptr ? std::clamp (spectraUsed (mask), 0, 4) : 4;
        if (module.bypassed || module.minimized || module.eqSliders || used <= 0 ||
            !canvas.isFaceAreaVisible (module, area))
        {
            quadSpectrumDisplays.erase (module.id);
            continue;
        }
        auto& quad = quadSpectrumDisplays[module.id];
        const auto anyActive = [&quad]
        { return std::any_of (quad.analysers.begin(), quad.analysers.end(), [] (const auto& a) { return a.active; }); };
        const bool wasActive = anyActive();
        bool changed = false;
        for (int k = 0; k < used; ++k)
        {
            const DisplayStream* ring = nullptr;
            if (isLive)
            {
                ring = quad.rings[(size_t)k];
                // The stream found last time is tried first, and the groups are searched again
                // once it no longer carries this module.
                if (ring == nullptr || !ringCarries (*ring, module))
                    ring = quad.rings[(size_t)k] = findGroupRing (preview, module, k);
            }
            // Without live data (or without a stream) the analyser falls towards silence.
            if (updateSpectrumDisplay (quad.analysers[(size_t)k], {}, module.id, isLive && ring != nullptr, ring,
                                       module.instanceToken, rate, now))
            {
                // Analysers 0 and 1 share trace 0, and 2 and 3 share trace 1, so one moving
                // analyser makes the cached drawing of its pair stale.
                quadSpectrumTraces[module.id].traces[(size_t)(k / 2)].dirty = true;
                changed = true;
            }
            showSpectrum (quad.analysers[(size_t)k], rate, quadSpectrumTraces[module.id].analysers[(size_t)k]);
        }
        const bool active = wasActive || anyActive();
        if (changed && active && flag() != nullptr)
            *flag() = 1;
        anySpectrumActive = anySpectrumActive || active;
    }
    // The displays' copies live as long as their analysers.
    std::erase_if (spectrumTraces, [this] (const auto& entry) { return spectrumDisplays.count (entry.first) == 0; });
    std::erase_if (quadSpectrumTraces,
                   [this] (const auto& entry) { return quadSpectrumDisplays.count (entry.first) == 0; });
}

void LiveDisplays::advanceVisualizers (const LiveDisplayCanvas& canvas)
{
    const auto& live = *liveData;
    const auto now = live.tick.now;
    const bool isLive = live.liveDataCurrent;
    const auto& preview = canvas.preview();
    const Rect display{12.0f, 48.0f, 616.0f, 332.0f};
    for (const auto& module : canvas.shownModules())
    {
        // Only an open, enabled face that draws its inputs' analysis (the Visualizer's) takes live spectra.
        if (!faceRows()[module.kind].live.analysesInputs || module.bypassed || module.minimized)
            continue;
        const auto connected = connectedInputsOf (canvas.cableLayout(), module);
        if (connected == 0 || !canvas.isFaceAreaVisible (module, display))
            continue;
        // Keeps the six inputs the view has analysers for: a mask of 0x43 becomes 0x03.
        const auto mask = connected & 0x3fu;
        auto& view = visualizerStates[module.id];

        // Seconds since this view last advanced. The first tick gives 0, and a face that returns
        // after 5 s off screen gets 0.1, so the motion does not leap.
        const double dt = view.lastTick < 0.0 ? 0.0 : std::clamp ((now - view.lastTick) * 0.001, 0.0, 0.1);
        // Stored before the hold test, so the time spent held is not made up on release.
        view.lastTick = now;
        view.held = module.parameters[visualizerParameter::hold] > 0.5f;
        // Older columns were drawn from another set of inputs. This comes before the hold test, so
        // re-routing clears a held picture too.
        if (mask != view.inputMask)
        {
            view.inputMask = mask;
            view.resetSpectrogram();
        }
        if (view.held)
            continue;

        const int mode = (int)std::lround (module.parameters[visualizerParameter::mode]);
        // The lower modes draw without spectra, so their analysers are left alone.
        if (isLive && mode >= 4)
        {
            ++view.analysisTicks;
            for (int d = 0; d < 6 && module.id > 0; ++d)
            {
                if (((mask >> d) & 1u) == 0)
                    continue;
                const auto* ring = findGroupRing (preview, module, d);
                if (ring == nullptr)
                    continue;
                auto& analyser = view.analysers[(size_t)d];
                // Remembered to notice a switch to another transform, after which new columns
                // would not match the old ones. The first transform, coming from null, is no
                // switch.
                const auto* before = analyser.transform;
                updateSpectrumDisplay (analyser, preview.streams, module.id, true, ring, module.instanceToken,
                                       live.sampleRate, now);
                if (before != nullptr && analyser.transform != before)
                    view.resetSpectrogram();
            }
        }
        // The phase stands still without live data; a motion of 0.5 over 0.02 s adds 0.01.
        if (isLive)
            view.motionPhase += (double)module.parameters[visualizerParameter::motion] * dt;
        // The gap is measured from the last column written: with passes 20 ms apart, columns fall
        // at 0, 40 and 80 ms.
        if (mode == 5 && isLive && now - view.lastColumnTime >= 32.0)
            writeSpectrogramColumn (view, module);
    }
}

void LiveDisplays::writeSpectrogramColumn (VisualizerView& view, const Module& module) const
{
    view.lastColumnTime = liveData->tick.now;
    // Made on the first column and cleared, so columns not yet written stay transparent.
    if (!view.spectrogram.isValid())
        view.spectrogram = juce::Image (juce::Image::ARGB, VisualizerView::spectrogramColumns, spectrumBands, true);
    const float gainDb = module.parameters[visualizerParameter::gain];
    // Decibels to a factor: -20 gives 0.1, while -100 and below mute entirely.
    const float gain = gainDb > -100.0f ? std::pow (10.0f, gainDb * 0.05f) : 0.0f;
    const int palette = (int)std::lround (module.parameters[visualizerParameter::palette]);
    const juce::Image::BitmapData pixels (view.spectrogram, juce::Image::BitmapData::writeOnly);
    for (int r = 0; r < spectrumBands; ++r)
    {
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        for (int d = 0; d < 6; ++d)
        {
            if (((view.inputMask >> d) & 1u) == 0)
                continue;
            const float v = view.analysers[(size_t)d].levels[(size_t)r] * gain;
            // Places the level on an 84 dB scale, and the test keeps log10 away from zero. For v =
            // 0.01 that is -40 dB, so 44, and a weight of (44 / 84)^1.7, about 0.33; levels above
            // 0 dB stop at weight 1.
            const float level = v > 0.0f ? std::max (20.0f * std::log10 (v), -84.0f) + 84.0f : 0.0f;
            const float w = std::pow (std::min (level / 84.0f, 1.0f), 1.7f);
            const auto colour = visualizer::inputColour (palette, d);
            // The inputs' colours add up and may pass 1 where several are loud; toByte caps the
            // sum.
            red += w * colour.getFloatRed();
            green += w * colour.getFloatGreen();
            blue += w * colour.getFloatBlue();
        }
        // Image rows run downwards, so band 0 goes to the bottom row.
        pixels.setPixelColour (view.column, spectrumBands - 1 - r,
                               juce::Colour (toByte (red), toByte (green), toByte (blue), (std::uint8_t)255));
    }
    // After the last column writing returns to 0 and replaces the oldest, so `column` marks where
    // the picture begins once it is full.
    view.column = (view.column + 1) % view.spectrogram.getWidth();
}
} // namespace tessivane
