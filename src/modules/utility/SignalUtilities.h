#pragma once

#include "catalogue/CvShaperCurve.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ParameterRamp.h"

// Signal Math (arithmetic of two signals), Rectifier (rectification and range conversion) and CV Shaper
// (a drawn transfer curve). Stereo pairs and notes keep their second lane and flag where the operation
// applies to both lanes.
namespace tessivane
{
struct SignalMathState : RuntimeState
{
    ParameterRamp attenuator; // 5 ms
    float displayA = 0.0f;
    float displayB = 0.0f;
};

struct CvShaperState : RuntimeState
{
    cvShaper::Curve curve;
    float displayInput = 0.0f;
};

// Takes the CV Shaper's range and pass-through switches from `node`'s parameters at every change, and
// its points unless it passes through; a bypassed node leaves the curve as it is.
void refreshCvShaperCurve (cvShaper::Curve& curve, const ModuleNode& node) noexcept;
// Block-rate set-up (also on a snapshot morph's coefficient steps): the curve.
void prepareCvShaperNode (const BlockPreparation& block, ModuleNode& node) noexcept;

void makeSignalMathState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void makeCvShaperState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// The panel's values: Signal Math's A and B as live values 0 and 1, the CV Shaper's input as the display
// value, each as the block's last sample saw them.
void publishSignalMathDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void publishCvShaperDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void processSignalMath (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processRectifier (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processCvShaper (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// One Signal Math operation (0 Multiply, 1 Add, 2 Subtract, 3 Divide, 4 Minimum, 5 Maximum) in double
// precision, held to the float range; division by a B within 1e-12 of 0 gives 0.
float signalMathOperation (int operation, float a, float b) noexcept;
// One Rectifier mode on a plain value.
float rectified (int mode, float value) noexcept;
} // namespace tessivane
