#pragma once

#include "catalogue/Kinds.h"

#include <span>

// What the module help says of a kind, where the kind's family keeps it (faces/<family>/<Family>Help.cpp):
// the kind's own summary, the connections the help suggests trying with it, each between the kind and
// one other kind, by the catalogue's socket names (`fromSocket` an output of `fromKind`, `toSocket` an
// input of `toKind`; the second sockets make a stereo pair, null when absent), and the explanations of
// suggestion titles that hold for this kind alone. The help (browserlibrary/ModuleHelp.h) lists a
// kind's suggestions in the order its family gives them.
namespace tessivane
{
struct HelpSummaryRow
{
    Kind kind;
    const char* text;
};

struct HelpSuggestionRow
{
    Kind kind;
    const char* title;
    Kind fromKind;
    const char* fromSocket;
    const char* fromSocket2;
    Kind toKind;
    const char* toSocket;
    const char* toSocket2;
};

// A title's explanation for one kind, where the title's general explanation does not fit it.
struct HelpExplanationRow
{
    Kind kind;
    const char* title;
    const char* text;
};

// One family's rows of the help; an empty list where the family keeps none.
struct FamilyHelp
{
    std::span<const HelpSummaryRow> summaries;
    std::span<const HelpSuggestionRow> suggestions;
    std::span<const HelpExplanationRow> explanations;
};

FamilyHelp drumHelp() noexcept;
FamilyHelp effectHelp() noexcept;
FamilyHelp envelopeHelp() noexcept;
FamilyHelp filterHelp() noexcept;
FamilyHelp instrumentHelp() noexcept;
FamilyHelp midiHelp() noexcept;
FamilyHelp modulationHelp() noexcept;
FamilyHelp oscillatorHelp() noexcept;
FamilyHelp performanceHelp() noexcept;
FamilyHelp reverbHelp() noexcept;
FamilyHelp routingHelp() noexcept;
FamilyHelp sampleHelp() noexcept;
FamilyHelp sequencingHelp() noexcept;
FamilyHelp toneHelp() noexcept;
FamilyHelp utilityHelp() noexcept;

// Every family's help (faces/HelpTable.cpp), asked once per family; the help reads it and names no kind.
std::span<const FamilyHelp> familyHelp() noexcept;
} // namespace tessivane
