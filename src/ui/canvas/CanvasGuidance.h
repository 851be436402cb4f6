#pragma once

// The guidance over the canvas: the wiring card, which offers the starter patch on an empty rack or
// the cables the wiring analysis suggests for the modules there, previews the offer and hands it on
// to be applied; and the mod-wheel hint, armed while nothing listens to the mod wheel and shown once
// the wheel moves. The part keeps what the offer was worked out from, so an unchanged patch costs
// one comparison, and decides when each card shows. It reads the canvas through `GuidanceCanvas`.

#include "model/Patch.h"
#include "ui/canvas/WiringSuggestionCard.h"

#include <cstdint>
#include <vector>

namespace tessivane
{
class HostPluginFacts;

// What the guidance reads of the canvas as it stands.
struct GuidanceFacts
{
    const Patch* patch = nullptr; // the canvas copy
    const HostPluginFacts* plugins = nullptr;
    std::uint64_t documentVersion = 0;
    std::uint32_t modWheelMoves = 0; // the engine's count of mod-wheel movements
    bool comparing = false;          // the patch is shown against the wiring it was loaded with
    bool cablesLocked = false;
    bool dropPreview = false; // a module or a saved group is being dragged in
    bool helpPreview = false; // the help panel previews a connection
};

// What the guidance asks of the canvas.
class GuidanceCanvas
{
public:
    virtual ~GuidanceCanvas() = default;
    virtual GuidanceFacts guidanceFacts() const = 0;
    // The preview of the offer appeared, went or follows a new layout: the canvas draws it again.
    virtual void repaintWiringPreview() = 0;
    // The wiring card's first button: preview the offer, or apply the one previewed.
    virtual void wiringActionPressed() = 0;
};

class CanvasGuidance
{
public:
    // The mod-wheel hint's states.
    enum class ModWheelHint : std::uint8_t
    {
        notNeeded, // the mod wheel is patched
        armed,     // shown once the wheel moves
        shown,
        dismissed
    };

    // `starter` is the patch offered on an empty rack; `modWheelMoves` the engine's count as the
    // canvas opens, which the hint waits to see move.
    CanvasGuidance (GuidanceCanvas& canvas, Patch starter, std::uint32_t modWheelMoves);

    WiringSuggestionCard& wiringCard() noexcept { return wiring; }
    WiringSuggestionCard& modWheelCard() noexcept { return modWheel; }
    const WiringSuggestionCard& wiringCard() const noexcept { return wiring; }
    const WiringSuggestionCard& modWheelCard() const noexcept { return modWheel; }

    // Works the offer and the hint out again after anything that may change them, then shows or hides
    // the two cards.
    void update();
    void updateVisibility();
    // The "Wiring Suggestions" setting: off hides the wiring card and the mod-wheel hint. False when
    // it was already so.
    bool setEnabled (bool on);
    bool enabled() const noexcept { return suggestionsEnabled; }
    // The timer's step: a movement of the mod wheel shows an armed hint.
    void tickModWheel();

    // The offer: the starter patch (on an empty rack) or the suggested cables, the document version
    // it was made against, and whether it is being previewed or was dismissed.
    bool offersStarterPatch() const noexcept { return starterOffered; }
    const Patch& starterPatch() const noexcept { return starter; }
    const std::vector<Cable>& suggestedCables() const noexcept { return suggested; }
    bool hasOffer() const noexcept { return starterOffered || !suggested.empty(); }
    std::uint64_t offerVersion() const noexcept { return suggestionRevision; }
    bool previewShown() const noexcept { return previewing; }
    bool dismissed() const noexcept { return offerDismissed; }
    ModWheelHint modWheelHint() const noexcept { return hint; }
    // Shows the preview of the offer; ends it (repainting where it was).
    void showPreview();
    void endPreview();

private:
    // One module as the offer last saw it.
    struct LayoutEntry
    {
        std::int32_t id = 0;
        Kind kind = 0;
        juce::Point<float> position;
        juce::Point<float> size; // on screen: display box times face scale
        bool bypassed = false;
        bool operator== (const LayoutEntry&) const = default;
    };
    // The wiring card's counts and label: the starter patch's, else the suggested cables'.
    void showCounts();
    void updateModWheelHint (const GuidanceFacts& facts, bool analysed);
    bool cardsHidden (const GuidanceFacts& facts) const noexcept;

    GuidanceCanvas& canvas;
    WiringSuggestionCard wiring;
    WiringSuggestionCard modWheel;
    Patch starter;
    std::vector<Cable> suggested;
    bool suggestionsEnabled = true;
    bool starterOffered = false;
    bool previewing = false;
    bool offerDismissed = false;
    ModWheelHint hint = ModWheelHint::armed;
    std::vector<LayoutEntry> lastLayout;
    std::vector<Cable> lastCables;
    std::uint32_t lastModWheelMoves = 0;
    std::uint64_t suggestionRevision = 0; // the document version the offer was made against
};
} // namespace tessivane
