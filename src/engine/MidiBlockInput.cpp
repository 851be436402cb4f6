#include "engine/BlockRenderer.h"

namespace tessivane
{
void BlockRenderer::applyMidiSettings() noexcept
{
    auto& input = engine.midiInput;
    auto& router = engine.noteRouter;
    const auto mpeWord = engine.mpeSettingsWord.load();
    const int filter = args.midiChannelFilter;
    channelKey = (mpeWord & 1u) != 0 || filter < 1 || filter > 16 ? -1 : filter;

    // Another input channel starts every note and controller over.
    if (channelKey != engine.storedChannelKey)
    {
        engine.storedChannelKey = channelKey;
        engine.resetNoteState();
        engine.voices.fill (VoiceRecord{});
        input.resetControllers();
        engine.configureMpe (unpackMpeSettings (engine.appliedMpeWord));
        router.clearNoteCollectors();
        router.publishNotes();
    }

    if (mpeWord != engine.appliedMpeWord)
    {
        // The old zones fall silent before the new layout applies.
        input.soundOffZones();
        engine.appliedMpeWord = mpeWord;
        engine.configureMpe (unpackMpeSettings (mpeWord));
        engine.resetNoteState();
        router.clearNoteCollectors();
        router.publishNotes();
    }

    const auto sensitivityWord = engine.mpeSensitivityWord.load();
    if (sensitivityWord != engine.appliedSensitivityWord)
    {
        engine.appliedSensitivityWord = sensitivityWord;
        input.applySensitivities (unpackMpeSensitivities (sensitivityWord));
    }
}

void BlockRenderer::keepMpeLayoutFromInput() noexcept
{
    auto& zones = engine.mpeZone;
    if (!zones.enabled)
        return;
    const auto word = packMpeSettings ({true, zones.lowerMembers, zones.upperMembers, zones.lowerNoteBend,
                                        zones.lowerManagerBend, zones.upperNoteBend, zones.upperManagerBend});
    if (word == zones.word)
        return;
    auto expected = engine.appliedMpeWord;
    if (!engine.mpeSettingsWord.compare_exchange_strong (expected, word))
        return; // the processor's new word applies at the next block
    // Stored as applied, so the next block does not restart the zones it already follows.
    engine.appliedMpeWord = word;
    zones.word = word;
    engine.mpeChangedByEngine.store (1);
}

void BlockRenderer::takeWheels() noexcept
{
    if (const int pitch = block.pitchWheel.exchange (-1); pitch >= 0)
        engine.midiInput.pitchWheel (pitch);
    if (const int modulation = block.modulationWheel.exchange (-1); modulation >= 0)
        engine.midiInput.modulationWheel (modulation);
}
} // namespace tessivane
