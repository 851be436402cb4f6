#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// The effects' displays (waveshaper, phaser, flanger, resonator, clipper, echoes, chorus, delays,
// the decimator family, the tape faces, limiter and pitch relay), with the geometry the canvas and the
// tests share.
namespace tessivane
{
namespace live
{
// The gain a module reports for its display (the diode's clipping, the limiter's reduction).
inline float gainValue (const LiveModuleData& record) noexcept
{
    return record.displayGain;
}

} // namespace live

// ---- Effects (EffectDisplays.cpp) -------------------------------------------------------------------------

// The first five values the effects draw from: the engine's values in effect while live values count,
// else the knobs'.
std::array<float, 5> effectShownValues (const DisplayPaint& paint) noexcept;

// The waveshaper's transfer curve: the output for input `x` at `drive` and `fold` (both held to 0..1),
// symmetric or with the asymmetric bias.
float waveshaperTransfer (bool asymmetric, float x, float drive, float fold) noexcept;

// The phaser display's stage count (1..16) for its "stages" value, and the spacing of their traces.
int phaserStageCount (float stages) noexcept;
float phaserTraceSpacing (int stageCount) noexcept;

// The alphas of the outer, middle and inner layer of each stage; a layer below 0.001 is not drawn.
std::array<float, 3> phaserLayerAlphas (float feedback, float mix) noexcept;

// The resonator's material index (0..8) for its "material" value, and the name its display prints.
int resonatorMaterialIndex (float material) noexcept;
juce::String resonatorMaterialName (float material);

// What the waveshaper keeps between paints: the stroked outlines of its curve.
struct WaveshaperDisplayState final : DisplayState
{
    std::array<float, 4> bounds{};
    float drive = 0.0f, fold = 0.0f, shape = 0.0f;
    float pixelScale = 0.0f;
    juce::Path glowOutline, lineOutline;
    bool valid = false;
    int builds = 0; // how often the outlines were made
};
std::unique_ptr<DisplayState> makeWaveshaperDisplayState();

// Where the waveshaper's input dot sits on its curve (the input -1..1), while the engine publishes a
// signal at its input; none otherwise.
[[nodiscard]] std::optional<float> waveshaperInputDot (const DisplayPaint& paint) noexcept;
void paintWaveshaperDisplay (const DisplayPaint& paint);
void paintPhaserDisplay (const DisplayPaint& paint);
void paintFlangerDisplay (const DisplayPaint& paint);
void paintTapEchoDisplay (const DisplayPaint& paint);
void paintResonatorDisplay (const DisplayPaint& paint);

// ---- Clipper, bucket-brigade echo, chorus and delays (SmallEffectDisplays.cpp) ----------------------------

// The diode display's drive 0..1 (0 without live data) and the lit segments of its 32.
float diodeDrive (const DisplayPaint& paint) noexcept;
int diodeLitSegments (float drive) noexcept;

// The BBD Echo's feedback: the one in effect while live values count, else the knob's.
float bbdEchoShownFeedback (const DisplayPaint& paint) noexcept;

// The delays' level bars (left, right): their held output peaks while live values count, the Feedback
// Delay's only while its loop has a delay; silent bars otherwise.
std::array<float, 2> delayShownLevels (const DisplayPaint& paint) noexcept;

void paintDiodeDisplay (const DisplayPaint& paint);
void paintBbdEchoDisplay (const DisplayPaint& paint);
void paintChorusDisplay (const DisplayPaint& paint);

// The feedback delay shows its bars while its loop reports a positive value, the digital delay always.
void paintFeedbackDelayDisplay (const DisplayPaint& paint);
void paintDigitalDelayDisplay (const DisplayPaint& paint);

// ---- The tape faces' shared image caches (TapeEchoDisplay.cpp) --------------------------------------------

// The face images that every module of a kind shown shares: made with the first module's state and
// freed with the last. Message thread only, like all painting.
template <typename Images>
std::shared_ptr<Images> sharedFaceImages()
{
    static std::weak_ptr<Images> shared;
    auto images = shared.lock();
    if (images == nullptr)
    {
        images = std::make_shared<Images>();
        shared = images;
    }
    return images;
}

// The least recently used slot of a face cache (the first on a tie), its image made ready for a face
// of width x height: cleared when it already has that size, else a new transparent image.
template <typename Slots>
auto& reuseOldestFaceSlot (Slots& slots, int width, int height)
{
    auto* oldest = &slots[0];
    for (auto& slot : slots)
        if (slot.stamp < oldest->stamp)
            oldest = &slot;
    auto& image = oldest->image;
    if (image.isValid() && image.getWidth() == width && image.getHeight() == height)
        image.clear (image.getBounds());
    else
        image = juce::Image (juce::Image::ARGB, width, height, true);
    oldest->width = width;
    oldest->height = height;
    return *oldest;
}

// Draws a cached face over the design space of `designSize` units the context is transformed to.
void drawFaceImage (juce::Graphics& g, const juce::Image& face, juce::Point<float> designSize);

// ---- Tape echo (TapeEchoDisplay.cpp) ----------------------------------------------------------------------

// Static faces of the tape echo: two images, the least recently used replaced.
struct EchoDisplayImages
{
    struct Slot
    {
        juce::Image image;
        int width = 0, height = 0;
        std::uint32_t colour = 0;
        std::uint64_t stamp = 0;
    };
    std::array<Slot, 2> slots;
    std::uint64_t uses = 0;
    int renders = 0; // faces drawn into a slot so far
};

// What a tape echo keeps: the face images every tape echo shown shares (made with the first one,
// freed with the last).
struct EchoDisplayState final : DisplayState
{
    std::shared_ptr<EchoDisplayImages> images;
};
std::unique_ptr<DisplayState> makeEchoDisplayState();

// The angle (radians, clockwise) a spool (0 left, 1 right) stands at for a tape position in turns.
float echoSpoolAngle (int spool, float turns) noexcept;

// The deck: the cached static face and the two spools, centred in the area. No cache: the face is
// drawn directly.
void paintEchoDisplay (juce::Graphics& g, std::uint32_t colour, EchoDisplayImages* cache, juce::Point<float> position,
                       juce::Point<float> size, float turns);
void paintTapeEchoDisplay (const DisplayPaint& paint);

// ---- Cassette (CassetteDisplay.cpp) -----------------------------------------------------------------------

// Static faces of the cassette: four images by size, tape type and position step.
struct CassetteDisplayImages
{
    struct Slot
    {
        juce::Image image;
        int width = 0, height = 0;
        int tapeType = 1;
        int positionStep = -1;
        std::uint64_t stamp = 0;
    };
    std::array<Slot, 4> slots;
    std::uint64_t uses = 0;
    int renders = 0;
};

// What a cassette keeps: the face images every cassette shown shares.
struct CassetteDisplayState final : DisplayState
{
    std::shared_ptr<CassetteDisplayImages> images;
};
std::unique_ptr<DisplayState> makeCassetteDisplayState();

// The tape packs' radii (left, right) for a position 0..1, the share wound onto the right spool.
std::array<float, 2> cassettePackRadii (float position) noexcept;

// The position a cassette shows: the record's when it is the module's, else the resting 0.29.
float cassetteTapePosition (const DisplayPaint& paint) noexcept;

// The tape type 0 Chrome, 1 Ferric, 2 Worn of the "tape" value.
int cassetteTapeType (float tape) noexcept;

// The cached face's step of a position (1/512 of the tape each).
int cassettePositionStep (float position) noexcept;

void paintCassetteDisplay (juce::Graphics& g, int tapeType, CassetteDisplayImages* cache, juce::Point<float> position,
                           juce::Point<float> size, float tapePosition);
void paintCassetteKindDisplay (const DisplayPaint& paint);

// ---- Limiter and pitch relay (HistoryDisplays.cpp) --------------------------------------------------------

// Where a level or a reduction of the limiter's histories sits on a strip of height `height` from its
// top: the input level (linear) from -36 dB at the bottom to +12 dB at the top, the reduction
// (1 - gain) from 0 dB at the top to 18 dB at the bottom.
float limiterInputOffset (float level, float height) noexcept;
float limiterReductionOffset (float reduction, float height) noexcept;

// The reduction readout: "3.2 dB", at most "96 dB".
juce::String limiterReductionText (float reduction);

// The height of the ceiling line above the meter's bottom, for a strip of height `height`.
float limiterCeilingHeight (float ceilingDb, float height) noexcept;

void paintLimiterKindDisplay (const DisplayPaint& paint);
void paintPitchRelayKindDisplay (const DisplayPaint& paint);

// ---- Signal processors (DecimatorFamilyDisplay.cpp) -------------------------------------------------------

// The decimator, diffuser, ring modulator and envelope follower share one plot.
void paintDecimatorDisplay (const DisplayPaint& paint);
void paintDiffuserDisplay (const DisplayPaint& paint);
void paintRingModulatorDisplay (const DisplayPaint& paint);
void paintEnvelopeFollowerDisplay (const DisplayPaint& paint);

// The decimator's synthesised output for 96 input samples: held `hold` samples, quantised to 2^(bits-1)
// levels per polarity.
std::array<float, 96> decimatedPreview (const std::array<float, 96>& input, float rate, float bits) noexcept;

// How many samples the decimator preview holds each value at a "rate" in Hz (1..32).
int decimatorHoldFactor (float rate) noexcept;

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void cassetteLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
// The tape echo's two spools, as they turn with the tape's position.
void tapeEchoLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void pitchRelayLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void limiterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void diodeLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void digitalDelayLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void feedbackDelayLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
