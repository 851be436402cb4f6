/*
 * Keeps the two guidance cards in step with the patch, the document generation and the mod-wheel
 * counter, and decides which may be seen. updateHints refreshes the cached layout, cables and
 * suggestions and arms the wheel hint; tickModWheelHint turns an armed hint into a shown one when
 * the counter moves. Both rely on updateGuidanceVisibility, which derives the cards' visibility
 * from that cached state. The hint state is 0 while the wheel is patched, 1 while armed and 2 once
 * due for display.
 */
#include "canvas/PatchCanvas.h"

#include "canvas/geometry/HostPanels.h"
#include "model/ModuleGeometry.h"
#include "model/ModWheelWiring.h"
#include "model/ModuleLookup.h"
#include "model/WiringAnalysis.h"

#include <algorithm>

// The guidance cards: the mod-wheel hint, shown once the wheel moves while nothing listens to it, and
// the wiring card, which offers the starter patch on an empty rack or the cables the analysis suggests.
namespace tessivane
{
namespace
{
const char* const addMidiInHint =
    "To use the mod wheel, add MIDI In and patch its MOD output to a control input, such as filter FREQ.";
const char* const patchModHint =
    "To use the mod wheel, patch the MOD output on MIDI In to a control input, such as filter FREQ.";
} // namespace

void PatchCanvas::updateHints()
{
    const auto& patch = state.patch;
    const auto version = document.generation.load();
    // While a wiring baseline is held nothing is analysed, so entries stays empty and the
    // suggestions are cleared.
    const bool analysed = suggestionsEnabled && state.wiringBaseline == nullptr;
    const bool starterCandidate = analysed && patch.modules.empty();
    std::vector<GuidanceLayoutEntry> entries;
    if (analysed && patch.modules.size() >= 2)
        for (const auto& module : patch.modules)
        {
            const auto size = moduleDisplaySize (module, &pluginFacts);
            const auto scale = faceScale (module.kind);
            entries.push_back ({module.id,
                                module.kind,
                                {module.x, module.y},
                                {size.width * scale, size.height * scale},
                                module.bypassed});
        }

    // Does anything listen to the mod wheel?
    const auto wheelMoves = preview.modWheelChanges.load();
    const auto wheel = modWheelWiring (patch);
    const bool hasMidiIn = wheel.source;
    if (wheel.patched)
    {
        modWheelHintState = 0;
        lastModWheelCounter = wheelMoves;
    }
    else if (modWheelHintState == 0 || version != suggestionRevision || !analysed || cablesLocked())
    {
        // A patch edit, locked cables or a pause in analysis re-arms the hint and so takes a shown
        // one down. Only wheel movement after this point counts. The test has to run before
        // suggestionRevision is updated below, or an edit would go unnoticed.
        modWheelHintState = 1;
        lastModWheelCounter = wheelMoves;
    }

    const juce::String hint (hasMidiIn ? patchModHint : addMidiInHint);
    if (hint != modWheelCard.title)
    {
        modWheelCard.title = hint;
        modWheelCard.setName (hint);
        modWheelCard.actionButton.setVisible (false);
        modWheelCard.layoutContent();
        modWheelCard.repaint();
    }

    const bool unchanged = starterCandidate == starterPatchOffered && entries == lastLayout &&
                           version == suggestionRevision && (entries.empty() || patch.cables == lastCables);
    if (!unchanged)
    {
        auto suggestion = entries.empty() ? std::vector<Cable>() : analyseWiring (patch);
        bool reset = true;
        // When only the layout moved and the same cables are still suggested, the dismissal and
        // the preview survive. A new revision, another suggestion or a change of the starter offer
        // resets them.
        if (starterCandidate == starterPatchOffered && suggestion == suggestedCables)
            reset = version != suggestionRevision;
        starterPatchOffered = starterCandidate;
        suggestedCables = std::move (suggestion);
        if (reset)
        {
            wiringDismissed = false;
            if (wiringPreviewShown)
            {
                repaint();
                wiringPreviewShown = false;
            }
            showWiringCounts();
        }
        if (wiringPreviewShown)
            repaint(); // the preview follows the new layout
        // Whether entries is empty has to be read here, before the next line moves the vector
        // away.
        lastCables = entries.empty() ? std::vector<Cable>() : patch.cables;
        lastLayout = std::move (entries);
        suggestionRevision = version;
    }
    updateGuidanceVisibility();
}

void PatchCanvas::setSuggestionsEnabled (bool on)
{
    if (suggestionsEnabled == on)
        return;
    suggestionsEnabled = on;
    updateHints();
    updateHostEditors(); // a card that appears or goes changes what covers an embedded editor
}

void PatchCanvas::updateGuidanceVisibility()
{
    const bool dropPreview = drop.active();
    if (!suggestionsEnabled || state.wiringBaseline != nullptr || cablesLocked() || dropPreview)
    {
        wiringCard.setVisible (false);
        modWheelCard.setVisible (false);
        return;
    }
    // A due hint wins over the wiring card, except while the wiring preview is on. A card without
    // a size stays hidden.
    const bool hintShown =
        modWheelHintState == 2 && !wiringPreviewShown && modWheelCard.getWidth() > 0 && modWheelCard.getHeight() > 0;
    modWheelCard.setVisible (hintShown);
    if (hintShown)
    {
        wiringCard.setVisible (false);
        return;
    }
    wiringCard.setVisible (!wiringDismissed && (starterPatchOffered || !suggestedCables.empty()) &&
                           wiringCard.getWidth() > 0 && wiringCard.getHeight() > 0);
}

void PatchCanvas::tickModWheelHint()
{
    const auto wheelMoves = preview.modWheelChanges.load();
    if (wheelMoves == lastModWheelCounter)
        return;
    // The movement is used up even when the hint can't appear now, so turning the wheel during a
    // drop or a help preview does not bring the card up afterwards.
    lastModWheelCounter = wheelMoves;
    const bool dropPreview = drop.active();
    if (modWheelHintState == 1 && suggestionsEnabled && state.wiringBaseline == nullptr && !cablesLocked() &&
        !wiringPreviewShown && !dropPreview && !help.isPreviewing())
    {
        modWheelHintState = 2;
        updateGuidanceVisibility();
    }
}
} // namespace tessivane
