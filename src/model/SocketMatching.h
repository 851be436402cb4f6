#pragma once

#include "catalogue/ModuleDefinition.h"

#include <vector>

namespace tessivane
{
// Which socket of a pair a name stands for: "L" or a name ending in " L" is left, "R" or a name
// ending in " R" is right.
enum class StereoSide
{
    none = 0,
    left = 1,
    right = 2
};

StereoSide stereoSideOfSocket (const juce::String& name);

// Whether a socket name is one of the given names (exact, case-sensitive).
bool nameIsOneOf (const juce::String& name, std::initializer_list<const char*> names);

// The other channel of a left or right socket in the same list (same name with the other side, same
// signal type), or -1.
int stereoPartnerSocket (const std::vector<SocketDefinition>& sockets, int index);

// Whether an input is where a signal naturally enters a module of the kind: the one an automatic
// connection feeds. A parameter's modulation input never is.
bool isMainInput (Kind kind, const SocketDefinition& socket);

// The first left or mono audio main input, and the first left or mono audio output, of the kind's
// default-size definition; -1 when there is none.
int mainInputIndex (Kind kind);
int mainOutputIndex (Kind kind);

// Inputs that take a signal of any type (sync, logic and sample-and-hold inputs, the sequential
// switch's signal inputs).
bool acceptsAnySignal (Kind kind, int inputIndex);
} // namespace tessivane
