#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

namespace tessivane
{
// What the panel painters read of one module's live record (the canvas's copy of the engine's
// display data). A module without a record of its own instance reads the default: not filled.
struct LiveModuleFacts
{
    bool filled = false;
    std::uint8_t flags = 0; // the canvas's live flags of the module (bit 0: following the host, bit 3: followed)
    bool running = false;   // sequencers: the running-step pair
    int step = -1;
    std::array<float, 32> modulatedInputs{}; // the value the target parameter of each input takes, plain units
    float processingTimeMs = 0.0f;           // the pitch shifter's reported processing time
    float gate = 0.0f;                       // random notes: the gate and the note it plays
    float note = 0.0f;
    float hold = 0.0f;                     // the hall reverb's live hold state
    std::array<float, 6> voiceLevels{};    // the spring reverb's voice levels
    juce::Point<float> shaperInput;        // the cv shaper's live input position (x, y)
    std::array<float, 2> measuredValues{}; // test equipment: what the first controls measure
    std::array<float, 6> motion{};         // tilt and motion: ax, ay, az, rx, ry, rz; a thrown puck: its position
    int currentHits = -1;                  // Euclidean: the hits and rotation its inputs set (-1: none)
    int currentRotation = -1;
    float stepOffset = 0.0f; // Euclidean: how far the playhead has moved past the running step
    bool playing = false;    // Sample Player: the sample plays
};
} // namespace tessivane
