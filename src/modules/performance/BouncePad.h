#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/ModuleGesture.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <atomic>
#include <cstdint>

// The Bounce Pad: a puck on a unit square under friction, bouncing off the walls, pushed by two force
// inputs and thrown by hand in the editor.
namespace tessivane
{
struct BouncePad : RuntimeState
{
    // A throw from the editor: where the puck is, how fast it goes and whether the hand still holds it
    // (the payload of the face's ModuleGesture).
    struct Gesture
    {
        float x = 0.5f, y = 0.5f;
        float velocityX = 0.0f, velocityY = 0.0f;
        bool held = false;
    };

    double timeStep = 1.0 / 44100.0;
    std::int32_t pulseLength = 1;
    // The only shared part: the editor writes the pending gesture while it holds the lock (0 free, 1
    // taken); the audio thread takes it at the start of a block when the lock is free.
    std::atomic<std::int32_t> gestureLock{0};
    Gesture pending;
    bool gesturePending = false;

    double x = 0.5, y = 0.5;
    double velocityX = 0.0, velocityY = 0.0;
    bool held = false;
    std::int32_t pulseCountdown = 0;
    double friction = 1.0; // per sample: exp(-7 x friction / sample rate)
};

// The puck of a module that is not bypassed (a bypassed Bounce Pad has none and outputs 0).
void makeBouncePadState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// Block-rate: the friction factor, and the editor's gesture when the lock is free.
void prepareBouncePadNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void refreshBouncePadParameters (const BlockPreparation& block, ModuleNode& node) noexcept;
void processBouncePad (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The editor's throw (message thread): false when the audio thread holds the lock this instant, so
// the caller may try again.
bool postBouncePadGesture (BouncePad& pad, const BouncePad::Gesture& gesture) noexcept;
// The processor row's side of the face's gesture (KindProcessor::takeGesture): a node with a puck takes
// a throw, waiting out the instant the audio thread copies one. Message thread, under the engine lock.
bool takeBouncePadGesture (const ModuleNode& node, const ModuleGesture& gesture);
} // namespace tessivane
