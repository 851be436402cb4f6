/*
 * Answers the panel painters' reads from the state the passes left behind, without advancing an
 * analyser or merging a record. Record values go through LiveDisplays::recordOf, so a display that
 * keeps the record it was last painted from is read from that one before the front table. Analyses
 * are handed out as pointers into the maps of LiveDisplays, so they hold until a later pass or
 * patch change erases the entry.
 */
#include "ui/canvas/LiveDisplays.h"

#include "model/SocketLookup.h"
#include "ui/faces/FaceRows.h"

// What the panel painters read of the canvas's live copy: the module's whole record for its display,
// and the few values its controls and faces show.
namespace tessivane
{
const ModulePreviewRecord* LiveDisplays::Facts::record (const Module& module) const
{
    // recordOf may hand back the empty record, so the ownership test is what turns "no data" into
    // null for the caller.
    const auto& found = displays.recordOf (module);
    return live::isModules (found) ? &found : nullptr;
}

LiveModuleFacts LiveDisplays::Facts::facts (const Module& module) const
{
    LiveModuleFacts facts;
    const auto& r = displays.recordOf (module);
    // Leaves `filled` and the rest at their defaults when the module has no record of its own.
    if (!live::isModules (r))
        return facts;
    facts.filled = true;
    facts.step = live::stage (r);
    facts.running = facts.step >= 0;
    // The engine does not publish the modulated value of a parameter in its units, so a modulated control
    // shows its set value.
    const auto& inputs = definitionOf (module).inputs;
    // Bounded by both lengths; an input whose parameter index is negative or past the module's
    // parameters keeps its default.
    for (size_t q = 0; q < facts.modulatedInputs.size() && q < inputs.size(); ++q)
    {
        const auto parameter = inputs[q].parameterIndex;
        if (parameter >= 0 && parameter < (int)module.parameters.size())
            facts.modulatedInputs[q] = module.parameters[(size_t)parameter];
    }
    facts.processingTimeMs = live::value (r, live_values::pitch_shifter::processingTimeMs);
    facts.gate = live::voiceGated (r, 0) ? 1.0f : 0.0f;
    facts.note = (float)live::lastNote (r);
    for (size_t voice = 0; voice < facts.voiceLevels.size(); ++voice)
        facts.voiceLevels[voice] = r.activity[voice];
    for (size_t i = 0; i < facts.measuredValues.size(); ++i)
        facts.measuredValues[i] = live::value (r, live_values::instrument::measured[(int)i]);
    for (size_t i = 0; i < facts.motion.size(); ++i)
        facts.motion[i] = r.kindValues[i];
    // Runs last, so a kind's own hook finds the common values in place and may replace them.
    if (const auto addFacts = faceRows()[module.kind].live.addFacts; addFacts != nullptr)
        addFacts (module, r, facts);
    return facts;
}

void LiveDisplays::Facts::addAnalysisFacts (const Module& module, int renderQuality, DisplayCanvasFacts& facts) const
{
    // Without an entry the pointer the caller passed in stays as it was.
    if (const auto single = displays.spectrumTraces.find (module.id); single != displays.spectrumTraces.end())
        facts.spectrum = &single->second;
    if (const auto quad = displays.quadSpectrumTraces.find (module.id); quad != displays.quadSpectrumTraces.end())
        facts.spectra = &quad->second;
    if (faceRows()[module.kind].live.analysesInputs)
    {
        const auto found = displays.visualizerStates.find (module.id);
        facts.visualizer = found != displays.visualizerStates.end() ? &found->second : nullptr;
        // One scratch image serves all Visualizers, and it is lent at quality 0 alone.
        facts.visualizerScratch = renderQuality == 0 ? &displays.visualizerScratch : nullptr;
    }
}

float LiveDisplays::Facts::envelopeMarker (const Module& module) const
{
    const auto found = displays.envelopeMarkers.find (module.id);
    return found != displays.envelopeMarkers.end() ? found->second.shown : -1.0f;
}
} // namespace tessivane
