// The canvas following the running engine: the lock-free copy of its live records, the socket lights,
// the display ballistics and the repaints of only what changed, grain snapshots, and a whole patch
// played through the processor while the canvas ticks.

#include "CanvasFixture.h"

#include "PlayingCanvas.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "support/PatchCanvasProbe.h"
#include "support/TestEnvironment.h"
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/LiveBallistics.h"
#include "ui/canvas/LiveDataIntake.h"
#include "ui/displays/GrainSnapshots.h"
#include "ui/displays/SpectrumAnalyser.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/ResponseDisplays.h"
#include "velmor/Mouse.h"

#include <bit>
#include <cmath>

namespace tessivane::test::canvas_live_data
{
namespace
{
// Publishes a record as the engine does: the counter odd while writing, even after.
void publish (PreviewState& preview, size_t slot, const ModulePreviewRecord& record)
{
    // The counter has to be even on entry. From 4 it goes to 5 while the slot is overwritten and
    // to 6 when the record is whole; a call that started from an odd count would leave the
    // finished record marked as half-written.
    preview.sequence.fetch_add (1);
    preview.records[slot] = record;
    preview.sequence.fetch_add (1);
}

// Builds a record that belongs to one instance of a module: the id alone isn't enough, because a
// replaced module can reuse it, so the token has to agree as well. Other fields stay at their
// defaults.
ModulePreviewRecord engineRecord (std::int32_t id, std::uint64_t token)
{
    // The record stores the token signed while the callers hold it unsigned, hence the cast below;
    // the bits are the same either way.
    ModulePreviewRecord record;
    record.moduleId = id;
    record.instanceToken = (std::int64_t)token;
    return record;
}

//==============================================================================
// The copy of the engine's records

class LiveIntake : public ::testing::Test
{
protected:
    // Without this flag the live data would not count as current, however fresh the copy; the 250
    // ms test clears it again to show that.
    LiveIntake() { preview->audioRunning.store (true); }

    // Runs one copy at a time in milliseconds chosen by the test, with no lookup from module id to
    // position. The test that needs the index by position calls copyStep itself.
    void step (double now) { intake.copyStep (*preview, now, {}); }

    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    // Declared before the reference below, since members are initialised in the order of
    // declaration and the reference binds to this object.
    std::unique_ptr<LiveDataIntake> intake_ = std::make_unique<LiveDataIntake>();
    LiveDataIntake& intake = *intake_;
};

// Takes one good copy, then offers newer values under the two conditions that must make the copy
// be refused, and looks for the old values in the table.
TEST_F (LiveIntake, AFreshCopyIsTakenOnlyWhenTheCounterWasEvenAndUnchanged)
{
    auto record = engineRecord (5, 77);
    record.heldPeaks = {0.5f, 0.25f};
    publish (*preview, 3, record);
    step (1000.0);
    ASSERT_TRUE (intake.tick.freshCopy);
    EXPECT_EQ (intake.backTable().records[3].moduleId, 5);
    EXPECT_EQ (intake.backTable().records[3].heldPeaks[0], 0.5f);

    // The two ways a reader can meet a writer: the count is odd at both reads, or it is even at
    // both but has moved on in between.
    enum class Writer
    {
        oddBothTimes,
        movesDuringTheCopy
    };
    // With the counter at 2 after the first publish, the first case copies at 5 and 5, the second
    // starts at 8 and finds 10 afterwards. Testing only for an odd count would miss the second,
    // testing only for a change would miss the first.
    for (const auto writer : {Writer::oddBothTimes, Writer::movesDuringTheCopy})
    {
        SCOPED_TRACE ((int)writer);
        // 0.9 differs from the accepted 0.5, so a copy taken by mistake would show in the held
        // peaks.
        auto next = engineRecord (5, 77);
        next.heldPeaks = {0.9f, 0.9f};
        publish (*preview, 3, next);
        if (writer == Writer::oddBothTimes)
            preview->sequence.fetch_add (1);
        else
            intake.betweenReads = [this] { preview->sequence.fetch_add (2); };
        step (1033.0);
        EXPECT_FALSE (intake.tick.freshCopy);
        // The last good records are repeated, not the half-written ones.
        EXPECT_EQ (intake.backTable().records[3].heldPeaks[0], 0.5f);
        // The hook would otherwise move the counter during later steps too and make them fail for
        // a reason of its own.
        intake.betweenReads = nullptr;
        // Makes the count even again, so the next round's publish runs odd then even and its case
        // is not just another odd count.
        if (writer == Writer::oddBothTimes)
            preview->sequence.fetch_add (1);
    }
}

// Steps just inside and just outside the limit: 249 ms after the copy at 1000 the data is current,
// at 251 ms it isn't. An unchanged counter counts as no fresh copy, which is what lets the age
// grow.
TEST_F (LiveIntake, LiveDataStopsBeingCurrent250MsAfterTheLastFreshCopy)
{
    publish (*preview, 0, engineRecord (1, 1));
    step (1000.0);
    EXPECT_TRUE (intake.liveDataCurrent);
    step (1249.0); // the engine keeps its counter: nothing new
    EXPECT_TRUE (intake.liveDataCurrent);
    EXPECT_FALSE (intake.tick.freshCopy);
    EXPECT_EQ (intake.backTable().records[0].moduleId, 1); // the displays keep their values
    step (1251.0);
    EXPECT_FALSE (intake.liveDataCurrent);
    // The tick also carries the state from before this step, so the pass in which the data goes
    // stale can be told from later ones: was current, is no longer.
    EXPECT_TRUE (intake.tick.wasLiveDataCurrent);

    // A newly published record rules out age as the cause, so the stopped flag alone has to end
    // the live state.
    publish (*preview, 0, engineRecord (1, 1));
    preview->audioRunning.store (false); // a processor that stopped says so
    step (1300.0);
    EXPECT_FALSE (intake.liveDataCurrent);
}

// A waveform is taken over when its ready value is 1, not for just any non-zero value: 2 leaves
// 768 zeros in the copy. Bus channel peaks depend on their own flag in the same way, with 18 zeros
// when it is 0.
TEST_F (LiveIntake, OnlyCompleteTracesAndMeteredBusChannelsAreCopied)
{
    auto record = engineRecord (2, 9);
    record.waveform.fill (0.5f);
    record.waveformReady = 2;
    record.busChannelPeaks.fill (0.5f);
    record.hasBusMeters = 0;
    publish (*preview, 0, record);
    step (1000.0);
    const auto& copy = intake.backTable().records[0];
    EXPECT_EQ (std::count (copy.waveform.begin(), copy.waveform.end(), 0.0f), 768);
    EXPECT_EQ (std::count (copy.busChannelPeaks.begin(), copy.busChannelPeaks.end(), 0.0f), 18);

    // Nothing but the ready value changes between the two publishes, so the last sample turning
    // from 0 to 0.5 can come from that alone.
    record.waveformReady = 1;
    publish (*preview, 0, record);
    step (1033.0);
    EXPECT_EQ (intake.backTable().records[0].waveform[767], 0.5f);
}

// No step has run, so the front table shows what painters would read before the engine has
// published anything: a module id of 0, which matches no module here, and neutral values.
TEST_F (LiveIntake, RecordsStartAsTheDefaultRecord)
{
    const auto& record = intake.frontTable().records[17];
    EXPECT_EQ (record.moduleId, 0);
    EXPECT_EQ (record.note, 60);
    EXPECT_EQ (record.randomValues[2], 2.0f);
    // An all-ones bit pattern is a NaN when read as a float, and a NaN compares unequal even to
    // itself, so the value is compared as an integer.
    EXPECT_EQ (std::bit_cast<std::int32_t> (record.randomValues[3]), -1);
    EXPECT_EQ (record.voiceCount, 1);
    EXPECT_EQ (record.heldPeaks[0], 0.0f);
}

// The lookup gives a module's position and its current token. Slots 4 and 9 both match module 8
// with token 80 and the later slot wins; slot 10 carries token 99 where module 6 now has 60, so
// position 0 stays null.
TEST_F (LiveIntake, EngineRecordsAreIndexedByTheModulesTheyStillBelongTo)
{
    publish (*preview, 4, engineRecord (8, 80));
    publish (*preview, 9, engineRecord (8, 80));  // a later slot naming the same module
    publish (*preview, 10, engineRecord (6, 99)); // an older instance of module 6
    intake.copyStep (*preview, 1000.0,
                     [] (std::int32_t id) -> std::optional<std::pair<size_t, std::uint64_t>>
                     {
                         if (id == 8)
                             return std::pair<size_t, std::uint64_t>{2, 80};
                         if (id == 6)
                             return std::pair<size_t, std::uint64_t>{0, 60};
                         return std::nullopt;
                     });
    // The index points into the engine's own table, not into a copied one, so the address itself
    // is compared.
    EXPECT_EQ (intake.liveRecordByPosition[2], &preview->records[9]);
    EXPECT_EQ (intake.liveRecordByPosition[0], nullptr);
}

//==============================================================================
// Ballistics

TEST (LiveBallistics, SocketLightSteps)
{
    // One level, how it is to be read, and the step from 0 (dark) to 32 (full) expected for it.
    struct Case
    {
        float level;
        int levelKind;
        int step;
    };
    // Kind 1 is read in decibels over an 84 dB range: 0 dB gives 32, -42 dB is halfway and gives
    // 16, and 10^-4.2 is -84 dB and gives 0. Kind 2 is linear, 0.5 giving 16. Levels above 1 stop
    // at 32; negative ones and NaN give 0 and must not reach an integer conversion unguarded.
    for (const auto& c :
         {Case{1.0f, 1, 32}, Case{std::pow (10.0f, -42.0f / 20.0f), 1, 16}, Case{std::pow (10.0f, -4.2f), 1, 0},
          Case{1.0e-6f, 1, 0}, Case{0.5f, 2, 16}, Case{2.0f, 1, 32}, Case{-0.5f, 2, 0}, Case{NAN, 1, 0}})
    {
        SCOPED_TRACE (c.level);
        EXPECT_EQ (socketLightStep (c.level, c.levelKind), c.step);
    }
}

// Drives the merge of one record into the next without a canvas or an engine, so rise and fall can
// be checked against exact exponentials.
class Ballistics : public ::testing::Test
{
protected:
    // Merges `ticks` passes 33 ms apart into `shown`, the engine offering `value` as every level.
    void run (LiveModuleData& shown, float value, int ticks, bool fresh, double tickMs = 33.0, Kind kind = kinds::vca,
              float gate = 1.0f)
    {
        for (int i = 0; i < ticks; ++i)
        {
            // Each factor is the share of the old value left after one tick: for 33 ms about 0.83
            // with the 180 ms constant, 0.16 for the 18 ms attack and 0.72 for the 100 ms release.
            // They depend on the tick length, so the same time gives the same fall at another
            // rate.
            LiveTick tick;
            tick.liveDecay = (float)std::exp (-tickMs / 180.0);
            tick.attackDecay = (float)std::exp (-tickMs / 18.0);
            tick.releaseDecay = (float)std::exp (-tickMs / 100.0);
            tick.freshCopy = fresh;
            // Starts from what is shown so that fields other than the levels carry over; the merge
            // then turns the offered levels into shown ones, using the previous record as the
            // state to fall from.
            auto record = shown;
            record.heldPeaks = {value, value};
            record.displayRms = {value, value};
            record.busMeters = {value, value, value, value};
            mergeLiveRecord (record, shown, faceRows()[kind].live.meters, {tick, true, gate});
            shown = record;
        }
    }
};

// From silence, one 33 ms tick at level 1 brings the RMS to 1 - 0.16 = 0.84, while the held peak
// takes the new maximum at once.
TEST_F (Ballistics, LevelsRiseQuicklyAndPeaksFallWithA180MsTimeConstant)
{
    LiveModuleData shown;
    run (shown, 1.0f, 1, true);
    EXPECT_NEAR (shown.displayRms[0], 1.0 - std::exp (-33.0 / 18.0), 1e-4);
    EXPECT_NEAR (shown.displayRms[0], 0.84, 0.01);
    EXPECT_EQ (shown.heldPeaks[0], 1.0f);

    // Signal gone: after 180 ms of 33 ms ticks the peak is near 1/e; ticks without a fresh copy decay too.
    run (shown, 0.0f, 3, true, 30.0);
    // Six ticks of 30 ms make 180 ms in all, so the peak ends at 1/e, about 0.368. Had the stale
    // 0.5 been accepted, the peak would have stopped falling there.
    run (shown, 0.5f, 3, false, 30.0); // stale values are ignored
    EXPECT_NEAR (shown.heldPeaks[0], std::exp (-1.0), 1e-4);
}

// The gate multiplies the level of the audio output, 0.8 x 0.5 = 0.4, and leaves other kinds
// alone: the VCA at the end gets the same gate and still shows 0.8.
TEST_F (Ballistics, TheAudioOutputIsScaledByTheOutputGate)
{
    LiveModuleData shown;
    run (shown, 0.8f, 1, true, 33.0, kinds::audioOutput, 0.5f);
    EXPECT_FLOAT_EQ (shown.heldPeaks[0], 0.4f);
    // Its bars too: bypassed (the gate at 0), the readout says "--" and the bars are empty together.
    EXPECT_FLOAT_EQ (live::outputLevel (shown, 1), 0.4f);
    // Runs on from a shown 0.4, which one tick of ordinary decay would only bring to about 0.33.
    // Both output levels must be 0 straight away, so a closed gate doesn't wait for the fall.
    run (shown, 0.8f, 1, true, 33.0, kinds::audioOutput, 0.0f);
    EXPECT_EQ (live::outputLevel (shown, 0), 0.0f);
    EXPECT_EQ (live::outputLevel (shown, 1), 0.0f);
    LiveModuleData other;
    run (other, 0.8f, 1, true, 33.0, kinds::vca, 0.5f);
    EXPECT_FLOAT_EQ (other.heldPeaks[0], 0.8f);
}

// An ADSR's live record at a stage and its progress through it; as a marker position stage 1 covers
// 0..0.25, 2 0.25..0.5 and 4 0.5..1.
LiveModuleData markerRecord (int stage, float progress)
{
    LiveModuleData r;
    r.status = stage;
    r.envelopeValue = progress;
    return r;
}

// Three kinds of move: a long forward one is drawn as a glide in two legs, a backward one is a
// retrigger and jumps, and a small forward one is followed directly.
TEST (EnvelopeMarkerTest, ForwardJumpsGlideThroughTheSustainPointAndRetriggersJump)
{
    const auto at01 = markerRecord (1, 0.4f);  // 0.1
    const auto at07 = markerRecord (4, 0.4f);  // 0.7
    const auto at08 = markerRecord (4, 0.6f);  // 0.8
    const auto at00 = markerRecord (1, 0.0f);  // 0.0
    const auto at03 = markerRecord (2, 0.2f);  // 0.3
    const auto at035 = markerRecord (2, 0.4f); // 0.35

    EnvelopeMarker m;
    advanceEnvelopeMarker (m, at01, true, 0.5f, 0.0);
    EXPECT_FLOAT_EQ (m.shown, 0.1f);
    // A fresh record sets a new target and the start time, here 10 ms; the calls without a fresh
    // copy only let time pass. The first leg runs from 0.1 to 0.5 until 110 ms, the second from
    // 0.5 to 0.7 until 210 ms.
    advanceEnvelopeMarker (m, at07, true, 0.5f, 10.0);
    EXPECT_FLOAT_EQ (m.shown, 0.1f); // the glide starts here
    advanceEnvelopeMarker (m, at07, false, 0.5f, 60.0);
    // Halfway through the first 100 ms leg, so half of the 0.4 between 0.1 and 0.5 has been
    // covered: 0.3.
    EXPECT_NEAR (m.shown, 0.1f + 0.5f * 0.4f, 1e-5);
    advanceEnvelopeMarker (m, at07, false, 0.5f, 110.0);
    EXPECT_FLOAT_EQ (m.shown, 0.5f); // at the sustain point after 100 ms
    advanceEnvelopeMarker (m, at07, false, 0.5f, 210.0);
    EXPECT_FLOAT_EQ (m.shown, 0.7f);

    // From 0.8 back to 0.0: gliding backwards would draw a movement the envelope doesn't make.
    EnvelopeMarker r;
    advanceEnvelopeMarker (r, at08, true, 0.5f, 0.0);
    advanceEnvelopeMarker (r, at00, true, 0.5f, 33.0);
    EXPECT_FLOAT_EQ (r.shown, 0.0f);

    // 0.3 to 0.35 is ordinary progress within one stage, so the marker takes the value directly
    // and phase stays 0, meaning no glide.
    EnvelopeMarker f;
    advanceEnvelopeMarker (f, at03, true, 0.5f, 0.0);
    advanceEnvelopeMarker (f, at035, true, 0.5f, 33.0);
    EXPECT_FLOAT_EQ (f.shown, 0.35f);
    EXPECT_EQ (f.phase, 0);
}

//==============================================================================
// Grain snapshots

TEST (EnvelopeMarkerRetrigger, AStageRestartedDuringAGlideMovesTheMarkerBackAtOnce)
{
    EnvelopeMarker marker;
    advanceEnvelopeMarker (marker, markerRecord (1, 0.4f), true, 0.5f, 0.0);   // 0.1
    advanceEnvelopeMarker (marker, markerRecord (4, 0.4f), true, 0.5f, 10.0);  // 0.7: glides through 0.5
    // 30 ms into the first leg the marker stands near 0.1 + 0.3 x 0.4 = 0.22; the two assertions
    // below make sure a glide really is running before it is interrupted.
    advanceEnvelopeMarker (marker, markerRecord (4, 0.4f), false, 0.5f, 40.0); // under way
    ASSERT_NE (marker.phase, 0);
    ASSERT_GT (marker.shown, 0.1f);

    // The new position lies behind both the shown marker and the glide's target of 0.7, so the
    // glide has to be dropped along with its target, not just restarted.
    advanceEnvelopeMarker (marker, markerRecord (1, 0.0f), true, 0.5f, 60.0); // retriggered: 0.0
    EXPECT_FLOAT_EQ (marker.shown, 0.0f);
    EXPECT_FLOAT_EQ (marker.target, 0.0f);
    EXPECT_EQ (marker.phase, 0);
    // At 200 ms the old glide would have been well into its second leg. Passing time without a
    // fresh copy would reveal it if its state had survived.
    advanceEnvelopeMarker (marker, markerRecord (1, 0.0f), false, 0.5f, 200.0);
    EXPECT_FLOAT_EQ (marker.shown, 0.0f) << "no glide left running";
}

TEST (GrainSnapshots, OnlyAConsistentBlockOfTheModuleIsCopiedAndNeverMoreThan64Grains)
{
    auto preview = std::make_unique<PreviewState>();
    // The grain block sits inside a module's record but has its own owner and its own sequence, so
    // it is checked separately from the counter of the whole table.
    auto& area = preview->records[5].grains;
    area.ownerId = 3;
    area.ownerToken = 30;
    area.totalGrains = 7;
    // More than the 64 entries a snapshot holds. The count has to be limited while copying,
    // whereas the total of 7 is a figure for display and passes unchanged.
    area.entryCount = 100;
    area.sequence = 2;

    GrainSnapshot snapshot;
    // The id matches and only the token differs; the snapshot must stay in its default state
    // rather than take the grains of an earlier module.
    findGrainSnapshot (*preview, 3, snapshot, 31); // another instance
    EXPECT_EQ (snapshot.moduleId, 0);
    findGrainSnapshot (*preview, 3, snapshot, 30);
    EXPECT_EQ (snapshot.slot, 5);
    EXPECT_EQ (snapshot.grains.totalGrains, 7);
    EXPECT_EQ (snapshot.grains.entryCount, 64);

    // Changes the content and marks the block as unfinished with an odd sequence. The snapshot
    // then has to keep both the old total and the old sequence, so the two still belong together.
    area.totalGrains = 9;
    area.sequence = 3; // being written
    findGrainSnapshot (*preview, 3, snapshot, 30);
    EXPECT_EQ (snapshot.grains.totalGrains, 7);
    EXPECT_EQ (snapshot.sequence, 2);
}

//==============================================================================
// Spectrum analysers

class Spectrum : public ::testing::Test
{
protected:
    // The owner id and token are those update() asks for. The writer identity is separate:
    // changing it alone tells the analyser that another source has taken over the same stream.
    Spectrum()
    {
        ring->ownerId = 1;
        ring->ownerToken = 11;
        ring->writerIdentity = 5;
    }

    // Fills the ring with `count` samples of a value of the index, newest last, and publishes it.
    template <typename Signal>
    void fill (int count, Signal signal)
    {
        // Follows the counter protocol of the records. Writing begins at index 0 on each call and
        // doesn't wrap, so count must not exceed displayStreamLength.
        ring->sequence.fetch_add (1);
        for (int i = 0; i < count; ++i)
            ring->ring[(size_t)i] = signal (i);
        // The next write position, which wraps to 0 when the ring has been filled exactly. The
        // reader needs it together with the count to find the oldest valid sample.
        ring->publishedWrite = count % displayStreamLength;
        ring->publishedCount = count;
        ring->sequence.fetch_add (1);
    }

    // Advances the analyser to a time in milliseconds and returns whether its display changed.
    // With live false, the stream is left out and the levels can only fall.
    bool update (double now, bool live = true, double rate = 48000.0)
    {
        return updateSpectrumDisplay (*analyser, {}, 1, live, ring.get(), 11, rate, now);
    }

    std::unique_ptr<DisplayStream> ring = std::make_unique<DisplayStream>();
    std::unique_ptr<SpectrumDisplay> analyser = std::make_unique<SpectrumDisplay>();
};

// With 100 samples in a frame of 2048, the first 1948 places are zero, the oldest sample, 1,
// stands at 1948 and the newest, 100, at 2047.
TEST_F (Spectrum, AFrameHoldsTheValidSamplesOldestFirstAtItsEnd)
{
    fill (100, [] (int i) { return (float)(i + 1); });
    SpectrumFrame frame;
    ASSERT_TRUE (readSampleMailbox (*ring, 1, frame, 11));
    EXPECT_EQ (std::count (frame.samples.begin(), frame.samples.begin() + 1948, 0.0f), 1948);
    EXPECT_EQ (frame.samples[1948], 1.0f);
    EXPECT_EQ (frame.samples[2047], 100.0f);

    SpectrumFrame untouched;
    // A marker value: a refused read must leave the caller's frame as it was, sequence included.
    // The two refusals below have separate causes, first a wrong token with an even counter, then
    // the right token with an odd one.
    untouched.sequence = -7;
    EXPECT_FALSE (readSampleMailbox (*ring, 1, untouched, 12)); // another instance of the module
    ring->sequence.fetch_add (1);                               // being written
    EXPECT_FALSE (readSampleMailbox (*ring, 1, untouched, 11));
    EXPECT_EQ (untouched.sequence, -7);
}

// The bands are set from the sample rate, so both the valid range and the place of the peak are
// checked at two rates.
TEST_F (Spectrum, ABinCentredSineReadsItsAmplitudeAndBandsAboveNyquistStayOut)
{
    for (const double rate : {44100.0, 32000.0})
    {
        SCOPED_TRACE (rate);
        // A new analyser for each rate, so that no bands or targets from the previous rate remain.
        analyser = std::make_unique<SpectrumDisplay>();
        // Exactly 93 cycles fit into the 2048 samples, about 2003 Hz at 44.1 kHz and 1453 Hz at 32
        // kHz. A frequency between bins would spread over its neighbours and the peak would no
        // longer read 0.5.
        const double frequency = 93.0 * rate / 2048.0; // bin 93, 1.5 to 2 kHz
        fill (2048, [&] (int i)
              { return 0.5f * (float)std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / rate); });
        update (0.0, true, rate);
        for (int k = 0; k < spectrumBands; ++k)
        {
            // A band takes part only if its centre lies below half the sample rate, 16 kHz for the
            // lower rate; the rest must have a target of exactly 0.
            EXPECT_EQ (analyser->bands[(size_t)k].inRange, spectrumBandCentre (k) < rate / 2.0) << k;
            if (!analyser->bands[(size_t)k].inRange)
            {
                EXPECT_EQ (analyser->targets[(size_t)k], 0.0f);
            }
        }
        const auto peak = std::max_element (analyser->targets.begin(), analyser->targets.end());
        EXPECT_NEAR (*peak, 0.5f, 0.01f);
        // The bands don't fall exactly on the bins, so the strongest one may be off by 3 percent,
        // about 60 Hz at 2003 Hz.
        EXPECT_NEAR (spectrumBandCentre ((int)(peak - analyser->targets.begin())), frequency, frequency * 0.03);
        EXPECT_TRUE (analyser->active);
    }
}

TEST_F (Spectrum, LevelsFallWith180MsTimeConstantAndLongGapsCountAsAQuarterSecond)
{
    analyser->levels.fill (1.0f);
    // The elapsed time is counted from here, so the 18 updates of 10 ms add up to exactly one time
    // constant and leave 1/e of the level.
    analyser->lastUpdateTime = 0.0;
    for (int t = 10; t <= 180; t += 10)
        update ((double)t, false);
    EXPECT_NEAR (analyser->levels[0], std::exp (-1.0), 0.002);

    analyser->levels.fill (1.0f);
    // 2000 ms after the last update at 180, but counted as 250: the level falls to exp(-1.39),
    // about 0.25. Counting the whole gap would have left practically nothing in one jump.
    EXPECT_TRUE (update (2180.0, false));
    EXPECT_NEAR (analyser->levels[0], std::exp (-0.25 / 0.18), 1e-4);
}

TEST_F (Spectrum, ANewSourceClearsTheLevelsAtOnce)
{
    fill (2048, [] (int i) { return (float)std::sin (0.3 * i); });
    update (0.0);
    // The second update gives the levels time to move towards the targets; the assertion needs
    // something above 0 that can then be cleared.
    update (33.0);
    ASSERT_GT (analyser->levels[100], 0.0f);
    // Owner and token stay the same and only the writer changes. The new frame is silent, but by
    // decay alone the levels would still be at about 83 percent after 33 ms, so exact zeros mean
    // they were cleared.
    ring->writerIdentity = 6;
    fill (2048, [] (int) { return 0.0f; });
    EXPECT_TRUE (update (66.0));
    EXPECT_EQ (std::count (analyser->levels.begin(), analyser->levels.end(), 0.0f), spectrumBands);
    EXPECT_FALSE (update (99.0)); // the same frame again: the silent levels stay where they are
}

//==============================================================================
// The canvas's animation pass

class CanvasLive : public CanvasTest
{
protected:
    // Sets the flag before a patch is installed, so the first pass already treats the engine as
    // running.
    CanvasLive() { preview->audioRunning.store (true); }

    // Ask for the token after install, which creates the instances; a record built with another
    // token is dropped by the canvas.
    std::uint64_t tokenOf (int id) const { return canvasModule (id).instanceToken; }

    // One engine block publishing the records, then one animation pass 33 ms later.
    void tick (std::initializer_list<std::pair<size_t, ModulePreviewRecord>> records)
    {
        // The counter moves even with an empty list, so tick ({}) is a fresh copy of unchanged
        // records. Slots not named keep what an earlier tick wrote.
        preview->sequence.fetch_add (1);
        for (const auto& [slot, record] : records)
            preview->records[slot] = record;
        preview->sequence.fetch_add (1);
        pass();
    }

    void pass()
    {
        // The clock has to move before the pass, which measures decay, staleness and column times
        // from it.
        clockMs += 33.0;
        canvas->runAnimationPass();
    }

    bool repainted (juce::Rectangle<int> area) const
    {
        // Looks for exactly this rectangle among the repaints of the latest pass, so an area that
        // is too large fails just as a missing one does.
        return std::find (canvas->liveDisplays().repaints().begin(), canvas->liveDisplays().repaints().end(), area) !=
               canvas->liveDisplays().repaints().end();
    }
};

// Status 7 is the last cell of the first row of eight and 8 the first of the second, so the two
// areas lie apart. One repaint around both would cover most of the grid.
TEST_F (CanvasLive, AStepSequencerRepaintsOnlyTheCellsOfTheStepsItLeftAndReached)
{
    install (patchOf ({moduleAt (1, kinds::stepSequencer, 0.0f, 0.0f)}));
    auto record = engineRecord (1, tokenOf (1));
    record.status = 7;
    tick ({{0, record}});
    // The first tick brings the live state onto a panel that had none; the second, with the same
    // record, must then find nothing to repaint.
    tick ({{0, record}});
    EXPECT_TRUE (canvas->liveDisplays().repaints().empty()); // nothing changed

    record.status = 8;
    tick ({{0, record}});
    ASSERT_EQ (canvas->liveDisplays().repaints().size(), 2u);
    // (372.5, 100, 47.5 x 43) and (12, 148, 47.5 x 43), grown by 1 and widened to whole pixels.
    EXPECT_TRUE (repainted (juce::Rectangle<int>::leftTopRightBottom (371, 99, 421, 144)));
    EXPECT_TRUE (repainted (juce::Rectangle<int>::leftTopRightBottom (11, 147, 61, 192)));
}

TEST_F (CanvasLive, BelowDensityOneAChangedAreaIsPaintedIntoTheCachedPanelAgain)
{
    // At zoom 0.5 the moving panel is cached whole, so only a refresh of the image shows a new step.
    install (patchOf ({moduleAt (1, kinds::stepSequencer, 0.0f, 0.0f)}), {0.0f, 0.0f, 0.5f});
    auto record = engineRecord (1, tokenOf (1));
    record.status = 7;
    tick ({{0, record}});
    tick ({{0, record}});
    paintCanvas();
    const auto& entry = panelImages().entries().at (1);
    ASSERT_TRUE (entry.lowScaleFace);
    // Starts from a cached image with nothing outstanding, so the area found later comes from the
    // step change alone.
    ASSERT_TRUE (entry.refreshArea.isEmpty());

    record.status = 8;
    tick ({{0, record}});
    // The refresh area is kept in face units and isn't widened to whole pixels as the screen
    // repaints are: 371.5 here against 371 there.
    EXPECT_TRUE (entry.refreshArea.containsRectangle (juce::Rectangle<float> (371.5f, 99.0f, 49.5f, 45.0f)))
        << entry.refreshArea.getBounds().toString();
    EXPECT_TRUE (entry.refreshArea.containsRectangle (juce::Rectangle<float> (11.0f, 147.0f, 49.5f, 45.0f)))
        << entry.refreshArea.getBounds().toString();
    // Painting brings the cached image up to date and must empty the area, or the same cells would
    // be drawn into it again on each paint.
    paintCanvas();
    EXPECT_TRUE (entry.refreshArea.isEmpty());
}

TEST_F (CanvasLive, HeldPadsAndAPressedDrumTriggerReachTheirDisplays)
{
    install (patchOf ({moduleAt (1, kinds::pads, 0.0f, 0.0f), moduleAt (2, kinds::glintra, 600.0f, 0.0f)}));
    // The held pads come as a bit mask, with bit n standing for pad n.
    const auto heldOn = [this] (int id) { return canvas->displayCanvasFacts (canvasModule (id)).heldPads; };
    EXPECT_EQ (heldOn (1), 0u);
    EXPECT_EQ (heldOn (2), 0u);

    // The hi-hat's second trigger (Open) pressed through the component and held until the release.
    std::optional<juce::Point<float>> trigger;
    // Searches the face in steps of 2 units for a point that hits button 1, so the test doesn't
    // depend on where the layout puts it. Both loops end at the first hit.
    for (float y = 0.0f; y < 600.0f && !trigger; y += 2.0f)
        for (float x = 0.0f; x < 600.0f && !trigger; x += 2.0f)
            if (drumFaceButtonAt (kinds::glintra, {x, y}) == 1)
                trigger = juce::Point<float> (x, y);
    ASSERT_TRUE (trigger.has_value());
    // The point was found in face coordinates; module 2 stands at x 600, so it has to be converted
    // before it can serve as a mouse position.
    const auto at = screenOfFace (2, *trigger);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    canvas->mouseDown (mouseEventAt (*canvas, at, left));
    EXPECT_EQ (heldOn (2), 1u << 1);
    canvas->mouseUp (mouseEventAt (*canvas, at, left));
    EXPECT_EQ (heldOn (2), 0u);

    // Two fingers on pads 2 and 5, as the presses record them; a finger held on an older instance of
    // the module shows nothing.
    canvas->heldPads().hold (0, {1, 2, tokenOf (1)});
    canvas->heldPads().hold (1, {1, 5, tokenOf (1)});
    canvas->heldPads().hold (2, {1, 9, tokenOf (1) + 1});
    // Bits 2 and 5 give 36. Pad 9 is missing because its token is one higher than that of the
    // module now on the canvas.
    EXPECT_EQ (heldOn (1), (1u << 2) | (1u << 5));
    canvas->heldPads().releaseAll();
}

TEST_F (CanvasLive, AMeterRepaintsOnlyWhenItLightsAnotherSegment)
{
    install (patchOf ({moduleAt (1, kinds::mixer, 0.0f, 0.0f)}));
    auto record = engineRecord (1, tokenOf (1));
    record.activity[0] = 0.5f; // -6 dB
    tick ({{0, record}});
    tick ({{0, record}});
    record.activity[0] = 0.45f; // -6.9 dB, the same 6 dB segment
    tick ({{0, record}});
    EXPECT_TRUE (canvas->liveDisplays().repaints().empty());
    // 7 dB below the previous level, more than the width of one segment, so the number of lit
    // segments changes wherever the boundaries lie.
    record.activity[0] = 0.2f; // -14 dB
    tick ({{0, record}});
    EXPECT_EQ (canvas->liveDisplays().repaints().size(), 1u);
}

// The position is moved by a cable and not by its parameter, so the repaint has to follow from the
// input value in the live record.
TEST_F (CanvasLive, AWavetableFiltersPositionCableRepaintsThePositionDialAndTheResponse)
{
    namespace filter = positions::wavetable_filter;
    install (patchOf ({moduleAt (1, kinds::lfo, 600.0f, 0.0f), moduleAt (2, kinds::wavetableFilter, 0.0f, 0.0f)},
                      {cableBetween (1, 0, 2, filter::input::position)}));
    auto record = engineRecord (2, tokenOf (2));
    record.inputValues[filter::input::position] = 0.2f;
    tick ({{1, record}});
    tick ({{1, record}});
    record.inputValues[filter::input::position] = 0.6f;
    tick ({{1, record}});
    const auto& module = canvasModule (2);
    // Asks whether one repaint contains the area, not whether it equals it, since the exact size
    // doesn't matter here.
    const auto covered = [this] (juce::Rectangle<float> area)
    {
        const auto pixels = area.getSmallestIntegerContainer();
        return std::any_of (canvas->liveDisplays().repaints().begin(), canvas->liveDisplays().repaints().end(),
                            [pixels] (juce::Rectangle<int> repaint) { return repaint.contains (pixels); });
    };
    EXPECT_TRUE (covered (controlBounds (module, filter::parameter::position))) << "the dial the cable turns";
    // Guards against passing by repainting the whole panel: a dial beside it that has no cable
    // must stay untouched.
    EXPECT_FALSE (covered (controlBounds (module, filter::parameter::mix))) << "a dial nothing moves";
    EXPECT_TRUE (covered (juce::Rectangle<float> (1.0f, 1.0f).withCentre (displayBounds (module).getCentre())))
        << "the response";
}

// The flag is cleared before the first pass, so no live data ever becomes current; even kinds with
// moving displays must then need neither repaints nor further animation.
TEST_F (CanvasLive, AnIdlePatchSkipsThePassAndRepaintsNothing)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0.0f, 0.0f), moduleAt (2, kinds::advancedLfo, 400.0f, 0.0f)}));
    preview->audioRunning.store (false);
    pass();
    pass();
    EXPECT_TRUE (canvas->liveDisplays().repaints().empty());
    EXPECT_FALSE (canvas->liveDisplays().animating());
}

TEST_F (CanvasLive, SocketLightsShowTheLouderSourceAndHoldWhileTheEngineWrites)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0.0f, 0.0f), moduleAt (2, kinds::oscillator, 0.0f, 300.0f),
                       moduleAt (3, kinds::mixer, 400.0f, 0.0f)},
                      {cableBetween (1, 0, 3, 0), cableBetween (2, 0, 3, 0)}));
    canvas->layoutCables (true);
    // Links are stored by the module's place in the layout, not by its id, so the id has to be
    // translated first. The result is dereferenced directly: module 3 must be laid out by now.
    const auto index = *canvas->cableLayer().layout().indexOf (3);
    for (auto& link : canvas->cableLayer().layout().moduleSocketLinks[index])
        link.lit = true;
    const auto inputLight = [&]
    {
        for (const auto& link : canvas->cableLayer().layout().moduleSocketLinks[index])
            if (!link.output && link.port == 0)
                return link.activity;
        // -1 can't be a step, so a missing link can't be mistaken for a dark socket.
        return -1;
    };

    auto first = engineRecord (1, tokenOf (1));
    auto second = engineRecord (2, tokenOf (2));
    // The quieter source at -42 dB would give step 16 and the louder at 0 dB gives 32. The socket
    // shows the maximum of the two, not their sum or the last cable.
    first.peakLevel[0] = std::pow (10.0f, -42.0f / 20.0f);
    second.peakLevel[0] = 1.0f;
    tick ({{0, first}, {1, second}});
    EXPECT_EQ (inputLight(), 32);
    EXPECT_FALSE (canvas->liveDisplays().repaints().empty());

    second.peakLevel[0] = 0.0f;
    // Done by hand instead of with tick(), because the pass has to run between the two increments,
    // while the counter is odd.
    preview->sequence.fetch_add (1); // the engine is writing: the light keeps its step
    preview->records[1] = second;
    pass();
    EXPECT_EQ (inputLight(), 32);
    preview->sequence.fetch_add (1);
    pass();
    // Now the silent second source has been copied, and what remains is the first at -42 dB: step
    // 16.
    EXPECT_EQ (inputLight(), 16);
}

TEST_F (CanvasLive, AGranularOscillatorRepaintsItsCountStripOnlyWhenTheGrainFigureChanges)
{
    install (patchOf ({moduleAt (1, kinds::granularOscillator, 0.0f, 0.0f)}));
    auto record = engineRecord (1, tokenOf (1));
    // Publishes a grain block under a given sequence number. An even number stands for a finished
    // block and a new even number for new content, whether or not the count changed.
    const auto grains = [&] (int count, int sequence)
    {
        record.grains.ownerId = 1;
        record.grains.ownerToken = (std::int64_t)tokenOf (1);
        record.grains.totalGrains = count;
        record.grains.entryCount = count;
        record.grains.sequence = sequence;
        tick ({{0, record}});
    };
    grains (0, 2);
    // A new sequence with still no grains: nothing in the picture differs, so a new block alone
    // must not cause a repaint.
    grains (0, 4);
    EXPECT_TRUE (canvas->liveDisplays().repaints().empty());
    grains (3, 6);
    // The count strip (272, 54, 84 x 27) and the grain area (42, 200, 412 x 108), each grown by 1.
    EXPECT_TRUE (repainted (juce::Rectangle<int>::leftTopRightBottom (271, 53, 357, 82)));
    EXPECT_TRUE (repainted (juce::Rectangle<int>::leftTopRightBottom (41, 199, 455, 309)));
    // The same 3 grains in a newer block: they may have moved, so their area is painted again, but
    // the figure in the strip is the same and the strip stays out.
    grains (3, 8);
    EXPECT_EQ (canvas->liveDisplays().repaints().size(), 1u);
    EXPECT_TRUE (repainted (juce::Rectangle<int>::leftTopRightBottom (41, 199, 455, 309)));
    // The counter of the whole table is even here and the record is copied; only the odd sequence
    // of the grain block inside it must hold the display back.
    record.grains.sequence = 9; // the engine is writing the block
    tick ({{0, record}});
    EXPECT_TRUE (canvas->liveDisplays().repaints().empty());
}

TEST_F (CanvasLive, ARecordOfAReplacedModuleNeverReachesThePainters)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0.0f, 0.0f)}));
    // The right id with a token one too high, as left behind by a module that has been replaced.
    // The canvas must answer with the default record, whose id is 0.
    auto record = engineRecord (1, tokenOf (1) + 1);
    record.heldPeaks = {0.7f, 0.7f};
    tick ({{0, record}});
    EXPECT_EQ (canvas->liveRecordOf (canvasModule (1)).moduleId, 0);
    record.instanceToken = (std::int64_t)tokenOf (1);
    tick ({{0, record}});
    EXPECT_EQ (canvas->liveRecordOf (canvasModule (1)).moduleId, 1);
    EXPECT_FLOAT_EQ (canvas->liveRecordOf (canvasModule (1)).heldPeaks[0], 0.7f);
}

// An analyser exists only for a module on screen whose face draws a spectrum. The five modules
// give two cases where it does and three where something different is in the way.
TEST_F (CanvasLive, SpectrumAnalysersLiveOnlyWhileTheirFaceShowsASpectrumOnScreen)
{
    auto bypassed = moduleAt (2, kinds::ladderFilter, 0.0f, 400.0f);
    auto sliders = moduleAt (3, kinds::tenBandEq, 500.0f, 0.0f);
    sliders.eqSliders = true;
    install (patchOf ({moduleAt (1, kinds::multimodeFilter, 0.0f, 0.0f), bypassed, sliders,
                       moduleAt (4, kinds::tiltwerk, 0.0f, 700.0f),
                       moduleAt (5, kinds::fourBandParametricEq, 1400.0f, 0.0f)}));
    tick ({});
    EXPECT_NE (canvas->liveDisplays().spectrumOf (1), nullptr);
    EXPECT_NE (canvas->liveDisplays().spectrumOf (2), nullptr);
    EXPECT_EQ (canvas->liveDisplays().quadSpectrumOf (3), nullptr); // sliders view
    EXPECT_EQ (canvas->liveDisplays().quadSpectrumOf (4), nullptr); // nothing patched into its first two inputs
    EXPECT_EQ (canvas->liveDisplays().quadSpectrumOf (5), nullptr); // off screen

    // A bypassed filter keeps its analyser as it was, and its flag stays 0.
    canvas->liveDisplays().spectrumFor (2).levels.fill (0.5f);
    canvas->liveDisplays().spectrumFor (2).active = true;
    document.setBypassed (2, true);
    // Edits to the document reach the canvas through this call; without it, the next pass would
    // still work on the earlier state.
    canvas->syncCanvasState();
    tick ({});
    ASSERT_NE (canvas->liveDisplays().spectrumOf (2), nullptr);
    EXPECT_EQ (canvas->liveDisplays().spectrumOf (2)->levels[0], 0.5f);
    // The flag goes by position in the patch, counted from 0, so 1 is module 2.
    EXPECT_FALSE (canvas->liveDisplays().spectrumChangedAt (1));

    // Scrolled off screen, the first filter loses its analyser.
    document.setViewTransform (false, {-5000.0f, PatchCanvasProbe (*canvas).documentCopy().panY},
                               PatchCanvasProbe (*canvas).documentCopy().zoom);
    canvas->syncCanvasState();
    tick ({});
    EXPECT_EQ (canvas->liveDisplays().spectrumOf (1), nullptr);
}

// The facts handed to the displays are compared with the canvas's own analysers: one spectrum for
// the filter, a group of them for the frequency shifter, none for the sequencer.
TEST_F (CanvasLive, TheDisplaysDrawWhatTheCanvasAnalysesAndTheEuclideanItsLiveHits)
{
    install (patchOf ({moduleAt (1, kinds::multimodeFilter, 0.0f, 0.0f),
                       moduleAt (2, kinds::euclideanSequencer, 0.0f, 400.0f),
                       moduleAt (3, kinds::frequencyShifter, 600.0f, 0.0f)},
                      {cableBetween (1, 0, 3, 0)}));
    auto record = engineRecord (2, tokenOf (2));
    record.displayValue = 5.0f; // the hits and rotation its inputs set
    record.displayGain = 3.0f;
    tick ({{0, record}});

    DisplayCanvasFacts filter, shifter, sequencer;
    canvas->livePaintSource().addAnalysisFacts (canvasModule (1), 1, filter);
    canvas->livePaintSource().addAnalysisFacts (canvasModule (3), 1, shifter);
    canvas->livePaintSource().addAnalysisFacts (canvasModule (2), 1, sequencer);
    ASSERT_NE (filter.spectrum, nullptr);
    ASSERT_NE (canvas->liveDisplays().spectrumOf (1), nullptr);
    EXPECT_EQ (filter.spectrum->levels, canvas->liveDisplays().spectrumOf (1)->levels);
    EXPECT_EQ (filter.spectra, nullptr);
    ASSERT_NE (shifter.spectra, nullptr);
    ASSERT_NE (canvas->liveDisplays().quadSpectrumOf (3), nullptr);
    EXPECT_EQ (shifter.spectra->analysers[2].levels, canvas->liveDisplays().quadSpectrumOf (3)->analysers[2].levels);
    EXPECT_EQ (sequencer.spectrum, nullptr);
    EXPECT_EQ (sequencer.spectra, nullptr);

    // The filter's analysis goes first and spends the pass's repaint budget: the sequencer's display
    // shows the record from the next pass.
    pass();
    const auto facts = canvas->livePaintSource().facts (canvasModule (2));
    EXPECT_EQ (facts.currentHits, 5);
    EXPECT_EQ (facts.currentRotation, 3);

    // Off screen the analyser goes, and the displays' copy with it.
    document.setViewTransform (false, {-5000.0f, PatchCanvasProbe (*canvas).documentCopy().panY},
                               PatchCanvasProbe (*canvas).documentCopy().zoom);
    canvas->syncCanvasState();
    tick ({});
    // A new, empty object, so a null pointer here isn't hidden by the spectrum the earlier facts
    // were given.
    DisplayCanvasFacts gone;
    canvas->livePaintSource().addAnalysisFacts (canvasModule (1), 1, gone);
    EXPECT_EQ (gone.spectrum, nullptr);
}

TEST_F (CanvasLive, AHostModuleKeepsItsStatusLineAndItChangesWithTheLatencyCompensation)
{
    install (patchOf ({moduleAt (1, kinds::host, 0.0f, 0.0f)}));
    tick ({});
    const auto statusLine = [this] { return canvas->liveDisplays().statusTextOf (1); };
    ASSERT_NE (statusLine(), nullptr);
    // Copied as a string, because the pointer leads to the text held by the canvas, which later
    // passes may replace.
    const auto first = *statusLine();
    EXPECT_TRUE (first.startsWith ("\nLatency")) << first;
    tick ({});
    EXPECT_EQ (*statusLine(), first);
    document.setHostLatencyCompensation (false);
    canvas->syncCanvasState();
    tick ({});
    EXPECT_TRUE (statusLine()->contains ("Compensation off"));
}

// The live position is shown only while three things hold: a cable feeds the position input, the
// module isn't bypassed and the engine's data is current. Each part of the test takes away one of
// them.
TEST_F (CanvasLive, AnOpenWavetableBrowserShowsThePositionACableSetsWhileTheEngineRuns)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 0.0f, 0.0f), moduleAt (2, kinds::wavetableOscillator, 500.0f, 0.0f),
                       moduleAt (3, kinds::wavetableFilter, 500.0f, 500.0f)},
                      {cableBetween (1, 0, 2, 1), cableBetween (1, 0, 3, 1)}));
    const auto recordWithInputs = [this] (int id, float value)
    {
        // Gives the four inputs different values, 0.5, 0.6, 0.7 and 0.8 for a start of 0.5, so the
        // number shown tells which input was read.
        auto record = engineRecord (id, tokenOf (id));
        for (int input = 0; input < 4; ++input)
            record.inputValues[(size_t)input] = value + 0.1f * (float)input;
        return record;
    };
    canvas->showWavetableBrowser (2);
    auto* browser = canvas->wavetableBrowsers().currentBrowser();
    ASSERT_NE (browser, nullptr);
    tick ({{0, recordWithInputs (2, 0.5f)}});
    EXPECT_EQ (browser->shownLivePosition(), std::optional<float> (0.6f)) << "the oscillator's position input";

    document.setBypassed (2, true);
    canvas->syncCanvasState();
    tick ({{0, recordWithInputs (2, 0.5f)}});
    EXPECT_FALSE (browser->shownLivePosition().has_value()) << "a bypassed module plays nothing";
    document.setBypassed (2, false);
    canvas->syncCanvasState();

    // The filter's position is its third input, which nothing feeds here.
    canvas->showWavetableBrowser (3);
    // The browser is fetched again after each call that opens one, since the earlier pointer may
    // no longer be the current browser.
    browser = canvas->wavetableBrowsers().currentBrowser();
    ASSERT_NE (browser, nullptr);
    tick ({{0, recordWithInputs (3, 0.2f)}});
    EXPECT_FALSE (browser->shownLivePosition().has_value());

    // Silence from the engine for longer than a quarter second: the stored position again.
    canvas->showWavetableBrowser (2);
    browser = canvas->wavetableBrowsers().currentBrowser();
    tick ({{0, recordWithInputs (2, 0.5f)}});
    ASSERT_TRUE (browser->shownLivePosition().has_value());
    // Ten passes without a publish make 330 ms, past the 250 ms for which a copy counts as
    // current.
    for (int i = 0; i < 10; ++i)
        pass();
    EXPECT_FALSE (browser->shownLivePosition().has_value());
}

// An open value editor depends on its control still taking edits. Leaving the reverse direction
// takes the control away, so the next pass must close the editor and discard its text.
TEST_F (CanvasLive, TheTypedReverseTimeClosesUnsavedOnceTheControlStopsTakingEdits)
{
    auto hall = moduleAt (1, kinds::hallReverb, 0.0f, 0.0f);
    hall.parameters[7] = 1.0f; // reverse
    install (patchOf ({hall}));
    // Kept from before the editor opens, to show at the end that the typed 1500 ms was not written
    // to the patch.
    const auto stored = liveModule (1).parameters[5];
    canvas->openParameterValueEditor (1, 5, 5);
    ASSERT_TRUE (canvas->valueEdit().has_value());
    canvas->valueField().setText ("1500 ms", false);
    tick ({});
    EXPECT_TRUE (canvas->valueEdit().has_value()) << "reverse time is a control of the reverse direction";

    document.setParameter (1, 7, 0.0f);
    canvas->syncCanvasState();
    tick ({});
    EXPECT_FALSE (canvas->valueEdit().has_value());
    EXPECT_FALSE (canvas->valueField().isVisible());
    EXPECT_EQ (liveModule (1).parameters[5], stored) << "nothing typed was kept";
}

class VisualizerLive : public CanvasLive
{
protected:
    void installVisualizer (std::vector<Cable> cables, float gainDb = 0.0f)
    {
        auto visualizer = moduleAt (1, kinds::visualizer, 0.0f, 0.0f);
        visualizer.parameters[1] = 5.0f; // Spectrogram
        visualizer.parameters[0] = gainDb;
        install (patchOf ({visualizer, moduleAt (2, kinds::oscillator, 700.0f, 0.0f),
                           moduleAt (3, kinds::oscillator, 700.0f, 200.0f)},
                          std::move (cables)));
    }

    // Valid only after a pass has created the visualizer, because the pointer is dereferenced
    // without a check; before that it is null.
    const VisualizerView& view() { return *canvas->liveDisplays().visualizerOf (1); }
};

TEST_F (VisualizerLive, TheSpectrogramTakesOneColumnPer32MsAndWrapsAfter192)
{
    installVisualizer ({cableBetween (2, 0, 1, 0)});
    EXPECT_EQ (canvas->liveDisplays().visualizerOf (1), nullptr); // nothing runs before the first pass
    tick ({});
    EXPECT_EQ (view().column, 1);
    // The 33 ms that tick() adds then come to just 13 ms since the last column, short of the 32 a
    // column needs.
    clockMs -= 20.0; // a faster timer: a pass 13 ms later takes no column
    tick ({});
    EXPECT_EQ (view().column, 1);
    // These passes last 6316 ms, long enough for 197 columns of 32 ms, but a pass takes one at
    // most: 1 + 191 = 192, which wraps to 0.
    for (int i = 0; i < 191; ++i)
        tick ({});
    EXPECT_EQ (view().column, 0);
    EXPECT_EQ (view().spectrogram.getWidth(), 192);
}

// The second argument of addAnalysisFacts is the render quality. The view is handed out at both,
// the scratch image only at 0, and what is written through its pointer lands in the image the
// canvas holds.
TEST_F (VisualizerLive, ItsDisplayReadsTheCanvasAnalysisAndSharesOneScratchImageAtTheLowestQuality)
{
    installVisualizer ({cableBetween (2, 0, 1, 0)});
    tick ({});
    DisplayCanvasFacts normal, lowest;
    canvas->livePaintSource().addAnalysisFacts (canvasModule (1), 1, normal);
    canvas->livePaintSource().addAnalysisFacts (canvasModule (1), 0, lowest);
    EXPECT_EQ (normal.visualizer, &view());
    EXPECT_EQ (normal.visualizerScratch, nullptr);
    ASSERT_NE (lowest.visualizerScratch, nullptr);
    *lowest.visualizerScratch = juce::Image (juce::Image::ARGB, 4, 4, true);
    canvas->setRenderQuality (0);
    EXPECT_FALSE (canvas->liveDisplays().visualizerScratchImage().isValid()); // a change of quality drops it
}

// Earlier columns were drawn from one input and can't stand beside columns of two, so a change in
// the patched inputs starts a new picture.
TEST_F (VisualizerLive, PatchingASecondInputStartsTheSpectrogramAgain)
{
    installVisualizer ({cableBetween (2, 0, 1, 0)});
    for (int i = 0; i < 5; ++i)
        tick ({});
    ASSERT_EQ (view().column, 5);
    installVisualizer ({cableBetween (2, 0, 1, 0), cableBetween (3, 0, 1, 1)});
    canvas->layoutCables (false);
    tick ({});
    EXPECT_EQ (view().column, 1); // reset, then the first column of the new picture
    // One bit for each patched input: inputs 0 and 1 give 0b11.
    EXPECT_EQ (view().inputMask, 0b11u);
}

TEST_F (VisualizerLive, AFullScaleBandShowsItsInputsColourAndAGainOfMinus100DbWritesBlack)
{
    for (const auto& [gain, colour] : {std::pair{0.0f, 0xff80e5cfu}, std::pair{-100.0f, 0xff000000u}})
    {
        SCOPED_TRACE (gain);
        installVisualizer ({cableBetween (2, 0, 1, 0)}, gain);
        canvas->layoutCables (false);
        // visualizerFor gives a view even before the first pass, when visualizerOf is still null.
        // Only the analyser of input 0 is filled, so the colour expected is that of this input;
        // -100 dB scales it by 0.00001, which leaves black.
        canvas->liveDisplays().visualizerFor (1).analysers[0].levels.fill (1.0f);
        tick ({});
        // Top, middle and bottom of the column just written. The index column - 1 needs a column
        // count of at least 1, which the tick above provides.
        for (const int y : {0, 64, 127})
            EXPECT_EQ (view().spectrogram.getPixelAt (view().column - 1, y).getARGB(), colour) << y;
    }
}

//==============================================================================
// End to end

// A host that stops calling the processor (a track it no longer monitors) neither releases nor resets it:
// the painted meters go on falling after the live data stops, until nothing shows a level, and only
// then does the picture stand still.
TEST (CanvasLiveEndToEnd, ThePaintedMetersFallAfterTheHostStopsCallingTheProcessor)
{
    PlayingCanvas scene ("canvas-host-stops");
    auto& canvas = scene.canvas;
    scene.showDisplays();
    juce::MidiBuffer midi;
    // The byte cast picks the overload that takes a velocity from 0 to 127; the other takes a
    // float from 0 to 1.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 0);
    scene.play (94, midi);
    const auto picture = [&canvas] { return canvas.createComponentSnapshot (canvas.getLocalBounds(), true, 0.5f); };
    // Walks over the size of the first image only, so both must be equally large; here both are
    // snapshots of the same canvas at half scale.
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    // Moves the clock and the canvas but plays no block, which is how a host that has simply
    // stopped calling looks from here: the running flag isn't touched.
    const auto passes = [&scene, &canvas] (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.clockMs += 33.0;
            canvas.runAnimationPass();
        }
    };
    ASSERT_TRUE (canvas.liveDisplays().liveDataCurrent());

    // The live data goes stale a quarter of a second after the last block; the meters are still up.
    passes (10);
    ASSERT_FALSE (canvas.liveDisplays().liveDataCurrent());
    ASSERT_TRUE (canvas.liveDisplays().settling());
    const auto stale = picture();
    // Another 198 ms, in which a peak falls to about a third: a visible difference.
    passes (6);
    EXPECT_FALSE (same (stale, picture())) << "the picture froze while the meters were still falling";

    // Almost 3 seconds, more than 16 time constants, so no level is left that a meter could show.
    passes (90);
    EXPECT_FALSE (canvas.liveDisplays().settling());
    const auto settled = picture();
    passes (3);
    EXPECT_TRUE (same (settled, picture()));
}

TEST (CanvasLiveEndToEnd, ThePlayingInstrumentPatchReachesTheCanvasAndAnIdlePatchRepaintsNothing)
{
    PlayingCanvas scene ("canvas-live");
    scene.processor.getPreviewState().displayWanted.store (1);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 0);
    // 94 blocks in a second at 48 kHz means blocks of about 512 samples.
    scene.play (94, midi); // a second at 48 kHz
    auto& canvas = scene.canvas;
    auto& processor = scene.processor;
    auto& clockMs = scene.clockMs;
    EXPECT_TRUE (canvas.liveDisplays().liveDataCurrent());
    // Counts the modules whose own record has come through, id and token included; a module
    // without one gets the default record with id 0 and isn't counted.
    int recordsShown = 0;
    for (const auto& module : canvas.shownPatch().modules)
        recordsShown += canvas.liveRecordOf (module).moduleId == module.id ? 1 : 0;
    EXPECT_GT (recordsShown, 2);
    EXPECT_GT (scene.repaintedPasses, 0);

    // The engine stops: the displays settle, then nothing repaints any more.
    processor.releaseResources();
    processor.getPreviewState().audioRunning.store (false);
    // 200 passes of 33 ms are 6.6 seconds, ample for the decays to end.
    for (int i = 0; i < 200; ++i)
    {
        clockMs += 33.0;
        canvas.runAnimationPass();
    }
    EXPECT_FALSE (canvas.liveDisplays().animating());
    // One more pass after everything has settled, because the repaint list covers just the latest
    // pass and has to be empty for this one.
    clockMs += 33.0;
    canvas.runAnimationPass();
    EXPECT_TRUE (canvas.liveDisplays().repaints().empty());
}
} // namespace
} // namespace tessivane::test::canvas_live_data
