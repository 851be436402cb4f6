/*
 * Works out what the two guidance cards say and which of them may show. update() takes fresh facts
 * from the canvas, settles the mod-wheel hint, recomputes the offer only when its inputs changed,
 * and ends in updateVisibility(). A tick turns an armed hint into a shown one when the wheel count
 * changes. The hint and the offer share suggestionRevision: both start over when the document
 * version departs from it.
 */
#include "ui/canvas/CanvasGuidance.h"

#include "canvasgeometry/HostPanels.h"
#include "model/ModWheelWiring.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/WiringAnalysis.h"

namespace tessivane
{
namespace
{
const char* const addMidiInHint =
    "To use the mod wheel, add MIDI In and patch its MOD output to a control input, such as filter FREQ.";
const char* const patchModHint =
    "To use the mod wheel, patch the MOD output on MIDI In to a control input, such as filter FREQ.";
} // namespace

CanvasGuidance::CanvasGuidance (GuidanceCanvas& canvasToGuide, Patch starterPatch, std::uint32_t modWheelMoves)
    : canvas (canvasToGuide)
    , starter (std::move (starterPatch))
    , lastModWheelMoves (modWheelMoves)
{
    modWheel.setComponentID ("modWheelSuggestion");
    modWheel.dismissButton.setButtonText ("Dismiss mod wheel suggestion");
    modWheel.dismissButton.setTooltip ("Dismiss mod wheel suggestion");
    modWheel.dismissButton.setTitle ("Dismiss mod wheel suggestion");
    modWheel.actionButton.setVisible (false);
    modWheel.onDismiss = [this]
    {
        hint = ModWheelHint::dismissed;
        updateVisibility();
    };
    wiring.onAction = [this] { canvas.wiringActionPressed(); };
    wiring.onDismiss = [this]
    {
        // The dismissal lasts until update() resets the offer; ending a preview alone does not
        // bring the card back.
        offerDismissed = true;
        endPreview();
        wiring.setVisible (false);
    };
    wiring.actionButton.setVisible (true);
    wiring.dismissButton.setVisible (true);
    modWheel.dismissButton.setVisible (true);
}

void CanvasGuidance::update()
{
    const auto facts = canvas.guidanceFacts();
    const auto& patch = *facts.patch;
    const auto version = facts.documentVersion;
    const bool analysed = suggestionsEnabled && !facts.comparing;
    const bool starterCandidate = analysed && patch.modules.empty();
    std::vector<LayoutEntry> entries;
    // Fewer than two modules leave `entries` empty, which below means no analysis and no cable
    // comparison. An empty rack can only get the starter patch, and a single module gets neither
    // offer.
    if (analysed && patch.modules.size() >= 2)
        for (const auto& module : patch.modules)
        {
            const auto size = moduleDisplaySize (module, facts.plugins);
            const auto scale = faceScale (module.kind);
            entries.push_back ({module.id,
                                module.kind,
                                {module.x, module.y},
                                {size.width * scale, size.height * scale},
                                module.bypassed});
        }
    // Must run before suggestionRevision is overwritten below, because the hint compares the new
    // version with the old one to see that the document changed.
    updateModWheelHint (facts, analysed);

    const bool unchanged = starterCandidate == starterOffered && entries == lastLayout &&
                           version == suggestionRevision && (entries.empty() || patch.cables == lastCables);
    if (!unchanged)
    {
        auto suggestion = entries.empty() ? std::vector<Cable>() : analyseWiring (patch);
        // A layout change that yields the same offer keeps its dismissal and preview. With an
        // offer dismissed at version 5, moving a module still at version 5 leaves it dismissed; at
        // version 6, or with different cables suggested, it is offered afresh.
        bool reset = true;
        if (starterCandidate == starterOffered && suggestion == suggested)
            reset = version != suggestionRevision;
        starterOffered = starterCandidate;
        suggested = std::move (suggestion);
        if (reset)
        {
            offerDismissed = false;
            if (previewing)
            {
                canvas.repaintWiringPreview();
                previewing = false;
            }
            showCounts();
        }
        if (previewing)
            canvas.repaintWiringPreview(); // the preview follows the new layout
        lastCables = entries.empty() ? std::vector<Cable>() : patch.cables;
        lastLayout = std::move (entries);
        suggestionRevision = version;
    }
    updateVisibility();
}

void CanvasGuidance::updateModWheelHint (const GuidanceFacts& facts, bool analysed)
{
    // Does anything listen to the mod wheel?
    const auto wheel = modWheelWiring (*facts.patch);
    const bool hasMidiIn = wheel.source;
    if (wheel.patched)
    {
        // The count is followed while the wheel is patched, so movements made then do not trigger
        // the hint once the cable goes.
        hint = ModWheelHint::notNeeded;
        lastModWheelMoves = facts.modWheelMoves;
    }
    else if (hint == ModWheelHint::notNeeded || facts.documentVersion != suggestionRevision || !analysed ||
             facts.cablesLocked)
    {
        // Arming takes the current count as its baseline: armed at 7, the hint waits for a tick
        // that reads something other than 7. A dismissed hint passes through here too, so it stays
        // dismissed only while the version holds, analysis runs and cables are unlocked.
        hint = ModWheelHint::armed;
        lastModWheelMoves = facts.modWheelMoves;
    }

    const juce::String text (hasMidiIn ? patchModHint : addMidiInHint);
    if (text != modWheel.title)
    {
        modWheel.title = text;
        modWheel.setName (text);
        modWheel.actionButton.setVisible (false);
        modWheel.layoutContent();
        modWheel.repaint();
    }
}

bool CanvasGuidance::setEnabled (bool on)
{
    if (suggestionsEnabled == on)
        return false;
    suggestionsEnabled = on;
    update();
    return true;
}

bool CanvasGuidance::cardsHidden (const GuidanceFacts& facts) const noexcept
{
    return !suggestionsEnabled || facts.comparing || facts.cablesLocked || facts.dropPreview;
}

void CanvasGuidance::updateVisibility()
{
    if (cardsHidden (canvas.guidanceFacts()))
    {
        wiring.setVisible (false);
        modWheel.setVisible (false);
        return;
    }
    // The hint wins over the wiring card, but yields to a running preview. A card without a size
    // counts as not showable, so an unsized hint does not hold back the wiring card.
    const bool hintShown =
        hint == ModWheelHint::shown && !previewing && modWheel.getWidth() > 0 && modWheel.getHeight() > 0;
    modWheel.setVisible (hintShown);
    if (hintShown)
    {
        wiring.setVisible (false);
        return;
    }
    wiring.setVisible (!offerDismissed && hasOffer() && wiring.getWidth() > 0 && wiring.getHeight() > 0);
}

void CanvasGuidance::tickModWheel()
{
    const auto facts = canvas.guidanceFacts();
    if (facts.modWheelMoves == lastModWheelMoves)
        return;
    // The movement is used up even when the hint cannot show now, so a wheel moved during a
    // preview does not bring the hint up after it.
    lastModWheelMoves = facts.modWheelMoves;
    if (hint == ModWheelHint::armed && !cardsHidden (facts) && !previewing && !facts.helpPreview)
    {
        hint = ModWheelHint::shown;
        updateVisibility();
    }
}

void CanvasGuidance::showPreview()
{
    canvas.repaintWiringPreview();
    previewing = true;
    showCounts();
}

void CanvasGuidance::endPreview()
{
    if (previewing)
        canvas.repaintWiringPreview();
    previewing = false;
    showCounts();
}

void CanvasGuidance::showCounts()
{
    // The starter patch counts modules as well as cables; suggested cables join modules already
    // there, hence the 0.
    if (starterOffered)
        wiring.setSuggestion (previewing, (int)starter.cables.size(), (int)starter.modules.size());
    else
        wiring.setSuggestion (previewing, (int)suggested.size(), 0);
}
} // namespace tessivane
