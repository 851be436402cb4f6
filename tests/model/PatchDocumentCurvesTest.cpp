/*
 * Edits the parts of a module that are more than a single parameter: LFO tables and loops, shaper
 * curves, filter formants and the unit of the feedback delay. Each test compares traces to
 * separate calls that are ignored, which leave the trace equal, from calls that store something
 * and add one undo entry. Out-of-range numbers are clamped in some setters and refused in others,
 * and NaN is refused where it is tried. Several tests also validate the whole patch afterwards,
 * since a badly stored curve would make it invalid.
 */
#include "DocumentTestSupport.h"

#include "model/PatchValidation.h"

#include <limits>

namespace tessivane::test::patch_document_curves
{
namespace
{
// These are the module ids in the patch below, so they can be passed wherever an id is expected.
constexpr int lfo = 1;
constexpr int shaper = 2;
constexpr int filter = 3;
constexpr int delay = 4;

// Comparisons such as < and > are false for NaN, so a check that only looks for values too low or
// too high would let it through.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

Patch curvesPatch()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (lfo, kinds::advancedLfo, 0.0f, 0.0f),
                     makeCatalogueModule (shaper, kinds::cvShaper, 600.0f, 0.0f),
                     makeCatalogueModule (filter, kinds::multimodeFilter, 0.0f, 1200.0f),
                     makeCatalogueModule (delay, kinds::feedbackDelay, 600.0f, 1200.0f)};
    return patch;
}

cvShaper::Curve threePointCurve()
{
    // A curve that is accepted as it stands. The tests spoil one field of a copy at a time, so a
    // refusal has a single cause.
    cvShaper::Curve curve;
    curve.count = 3;
    curve.points[0] = {0.0f, 0.0f};
    curve.points[1] = {0.5f, 0.8f};
    curve.points[2] = {1.0f, 1.0f};
    return curve;
}

class CurveEdits : public DocumentTest
{
protected:
    // The document of the base class already exists when this body runs, so the patch can be
    // installed here.
    CurveEdits() { install (curvesPatch()); }

    std::uint64_t tokenOf (int id) const { return module (id).instanceToken; }

    void expectValidPatch() const
    {
        bool needsDelay = false;
        // An empty string means the patch is valid. The flag is required by the call but not
        // looked at.
        EXPECT_EQ (validatePatch (state().patch, needsDelay), juce::String());
    }

    // Sets fields of a module straight in the live state, as a loaded patch would have them.
    void edit (int id, std::function<void (Module&)> change)
    {
        // This goes around the checks of the setters but is still an edit with its own undo entry,
        // so tests take their trace after calling it. The id must exist, because the result of
        // findModule is used without a check.
        document.applyEdit ([id, change] (DocumentState& target) { change (*findModule (target.patch, id)); }, true, 0);
    }
};

//==============================================================================
// Advanced LFO

TEST_F (CurveEdits, PointsOutsideTheRangeAreIgnored)
{
    const auto before = trace();
    // The values lie just above 1, outside all comparison, and below -1. One bad point at index 40
    // is enough to refuse the whole table.
    for (const auto bad : {1.0001f, nan, -1.5f})
    {
        auto points = defaultLfoPoints();
        points[40] = bad;
        document.setLfoPoints (lfo, points);
    }
    // Good points, but the filter is not an LFO.
    document.setLfoPoints (filter, defaultLfoPoints());
    EXPECT_EQ (trace(), before);
}

TEST_F (CurveEdits, RedrawingTheSamePointsOverAPresetStillCounts)
{
    LfoPoints sawDown;
    fillLfoPresetPoints (sawDown, 3);
    edit (lfo,
          [&] (Module& m)
          {
              m.lfoPoints = sawDown;
              m.lfoPreset = 3;
          });
    const auto before = trace();

    // The points equal the stored ones, but the preset number changes from 3 to -1, the mark for a
    // drawn shape. That counts as a change, so an undo entry is due.
    document.setLfoPoints (lfo, sawDown);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    EXPECT_EQ (module (lfo).lfoPreset, -1);

    const auto drawn = trace();
    // Now both the points and the -1 are already there, so nothing is left to store.
    document.setLfoPoints (lfo, sawDown);
    EXPECT_EQ (trace(), drawn);
}

TEST_F (CurveEdits, PointRangesDrawThroughSetLfoPoints)
{
    const auto before = trace();
    // The table ends at index 127, so 128 is refused rather than limited. The next call has valid
    // indices but a NaN value.
    document.setLfoPointRange (lfo, 10, 128, 0.5f, 0.5f);
    document.setLfoPointRange (lfo, 10, 2, nan, 0.5f);
    EXPECT_EQ (trace(), before);

    // Drawn from right to left: index 10 gets the first value and index 2 the second, whatever
    // their order. The 2.0 is limited to 1.0, where setLfoPoints would have refused it.
    document.setLfoPointRange (lfo, 10, 2, 0.5f, 2.0f);
    EXPECT_EQ (module (lfo).lfoPoints[2], 1.0f);
    EXPECT_EQ (module (lfo).lfoPoints[10], 0.5f);
    EXPECT_EQ (module (lfo).lfoPreset, -1);

    // A range of one point has no length to interpolate over; the first value is taken, -0.3 and
    // not 0.9.
    document.setLfoPointRange (lfo, 7, 7, -0.3f, 0.9f);
    EXPECT_EQ (module (lfo).lfoPoints[7], -0.3f);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 2);
}

TEST_F (CurveEdits, LoopsAreLimitedAndUnchangedLoopsIgnored)
{
    // The start is limited to 126 so that an end up to 127 still fits after it. The end of 3 lies
    // before that start and is raised to 127.
    document.setLfoLoop (lfo, 130, 3);
    EXPECT_EQ (module (lfo).lfoStart, 126);
    EXPECT_EQ (module (lfo).lfoEnd, 127);

    const auto before = trace();
    document.setLfoLoop (lfo, 126, 127);
    document.setLfoLoop (filter, 5, 6);
    EXPECT_EQ (trace(), before);
}

TEST_F (CurveEdits, PresetsRestoreTheirShapeAndTheWholeLoop)
{
    const auto before = trace();
    document.setLfoPreset (lfo, 0); // already the sine over the whole table
    // Presets run from 0 to 6, so 7 is one too many, and -1 can't be chosen because it stands for
    // a drawn shape.
    document.setLfoPreset (lfo, 7);
    document.setLfoPreset (lfo, -1);
    EXPECT_EQ (trace(), before);

    document.setLfoLoop (lfo, 10, 20);
    // Preset 0 was ignored above, but now the loop is 10 to 20, so choosing it again has something
    // to restore.
    document.setLfoPreset (lfo, 0);
    EXPECT_EQ (module (lfo).lfoStart, 0);
    EXPECT_EQ (module (lfo).lfoEnd, 127);

    document.setLfoPreset (lfo, 6);
    EXPECT_NEAR (module (lfo).lfoPoints[0], -0.6815747f, 1.0e-6f);
    EXPECT_EQ (module (lfo).lfoPreset, 6);
    // One entry each for the loop, preset 0 and preset 6.
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 3);
    expectValidPatch();
}

//==============================================================================
// CV Shaper

TEST_F (CurveEdits, ShaperCurvesAreRefusedByStaleOrLockedEditors)
{
    const auto token = tokenOf (shaper);
    auto tooMany = threePointCurve();
    tooMany.count = 10;
    auto broken = threePointCurve();
    broken.points[1].x = nan;
    const auto before = trace();

    document.setCvShaperCurve (shaper, token, tooMany);
    document.setCvShaperCurve (shaper, token, broken);
    // The token names the module instance the editor was opened for. One that is off by one stands
    // for an editor whose module has since been replaced.
    document.setCvShaperCurve (shaper, token + 1, threePointCurve());
    // The token is right for the filter, so the refusal comes from the module kind.
    document.setCvShaperCurve (filter, tokenOf (filter), threePointCurve());
    EXPECT_EQ (trace(), before);

    // Locking this one parameter protects the entire curve.
    edit (shaper, [] (Module& m) { m.locks[cvShaper::presetParameter] = true; });
    const auto locked = trace();
    document.setCvShaperCurve (shaper, tokenOf (shaper), threePointCurve());
    EXPECT_EQ (trace(), locked);

    // The lock is taken off in the same edit, so the bypass is the only thing left that can refuse
    // the curve.
    edit (shaper,
          [] (Module& m)
          {
              m.locks[cvShaper::presetParameter] = false;
              m.bypassed = true;
          });
    const auto bypassed = trace();
    document.setCvShaperCurve (shaper, tokenOf (shaper), threePointCurve());
    EXPECT_EQ (trace(), bypassed);
}

TEST_F (CurveEdits, ShaperCurveIsStoredOnceAndKeepsThePatchValid)
{
    auto curve = threePointCurve();
    // Each coordinate is limited to 0 to 1 by itself, so this point is stored as (1, 0).
    curve.points[2] = {1.2f, -0.4f}; // dragged past the corner

    document.setCvShaperCurve (shaper, tokenOf (shaper), curve);
    const auto stored = module (shaper);
    EXPECT_EQ (stored.parameters[1], 5.0f);
    // Parameter 2 holds the number of points, and parameters 7 and 8 the x and y of the third one.
    EXPECT_EQ (stored.parameters[2], 3.0f);
    EXPECT_EQ (stored.parameters[7], 1.0f);
    EXPECT_EQ (stored.parameters[8], 0.0f);
    expectValidPatch();

    // Every later structural edit must still find the patch valid.
    document.setParameter (filter, 0, 500.0f);
    expectValidPatch();

    const auto before = trace();
    // The curve passed in still has the unlimited corner. It must be compared after limiting, or
    // each repeat would add an undo entry.
    document.setCvShaperCurve (shaper, tokenOf (shaper), curve);
    EXPECT_EQ (trace(), before);
}

//==============================================================================
// Formants and Feedback Delay

TEST_F (CurveEdits, FormantsAreClampedAndOutOfRangeSlotsIgnored)
{
    const auto before = trace();
    // There are two formant sets of three slots, so 2 and 3 are the first indices past the end.
    document.setFilterFormant (filter, 2, 0, 500.0f);
    document.setFilterFormant (filter, 0, 3, 500.0f);
    document.setFilterFormant (filter, -1, 0, 500.0f);
    document.setFilterFormant (filter, 0, 0, nan);
    document.setFilterFormant (filter, 0, 0, 800.0f); // the default already
    document.setFilterFormant (lfo, 0, 0, 500.0f);
    EXPECT_EQ (trace(), before);

    // Frequencies outside the range are pulled to its ends, here from 5 to 20 and from 1.0e9 to
    // 20000, and still count as edits.
    document.setFilterFormant (filter, 1, 2, 5.0f);
    document.setFilterFormant (filter, 0, 1, 1.0e9f);
    EXPECT_EQ (module (filter).formants[1][2], 20.0f);
    EXPECT_EQ (module (filter).formants[0][1], 20000.0f);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 2);
    EXPECT_EQ (trace().engineCalls, before.engineCalls + 2);
}

TEST_F (CurveEdits, FeedbackDelayAt48kSetToTenMillisecondsBecomes480Samples)
{
    document.setParameter (delay, feedbackDelay::timeParameter, 0.010f);
    const auto token = tokenOf (delay);
    const auto before = trace();

    document.setFeedbackDelayUnit (delay, feedbackDelay::Unit::time, 48000.0, token); // already in time
    document.setFeedbackDelayUnit (delay, feedbackDelay::Unit::samples, 0.0, token);
    // Converting multiplies by the sample rate, so neither zero nor infinity can give a usable
    // number of samples.
    document.setFeedbackDelayUnit (delay, feedbackDelay::Unit::samples, std::numeric_limits<double>::infinity(), token);
    document.setFeedbackDelayUnit (delay, feedbackDelay::Unit::samples, 48000.0, token + 1);
    // An enum can hold a value that has no name, and this one must not reach the unit parameter.
    document.setFeedbackDelayUnit (delay, static_cast<feedbackDelay::Unit> (2), 48000.0, token);
    EXPECT_EQ (trace(), before);

    document.setFeedbackDelayUnit (delay, feedbackDelay::Unit::samples, 48000.0, token);
    // 0.010 s at 48000 samples per second is 480 samples. The unit parameter becomes 1 for
    // samples.
    EXPECT_EQ (module (delay).parameters[feedbackDelay::timeSamplesParameter], 480.0f);
    EXPECT_EQ (module (delay).parameters[feedbackDelay::timeUnitParameter], 1.0f);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    expectValidPatch();
}

TEST_F (CurveEdits, MacrosOnTheDelayTimeFollowTheConversion)
{
    edit (delay, [] (Module& m) { m.parameters[feedbackDelay::timeSamplesParameter] = 7.0f; });
    // Macro 0 targets parameter 2 of the delay, its time in samples, and starts at 0.
    document.applyEdit ([] (DocumentState& target) { target.patch.macros[0] = {{{delay, 2}}, 0.0f, {}}; }, true, 0);

    document.setFeedbackDelayUnit (delay, feedbackDelay::Unit::samples, 48000.0, tokenOf (delay));

    const auto& parameter = definitionOf (module (delay)).parameters[2];
    // The macro has to take the normalised position of the new sample count. Left at 0, it would
    // no longer agree with the parameter it drives.
    EXPECT_FLOAT_EQ (state().patch.macros[0].value,
                     parameter.toNormalisedValue (module (delay).parameters[feedbackDelay::timeSamplesParameter]));
}
} // namespace
} // namespace tessivane::test::patch_document_curves
