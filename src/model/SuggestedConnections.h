#pragma once

#include "model/Patch.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tessivane
{
// One connection the module help suggests, resolved against the patch: module id 0 at either end
// asks for a new module of that end's kind.
struct ResolvedHelpConnection
{
    Kind fromKind = 0;
    std::int32_t fromModule = 0;
    std::int32_t fromPort = 0; // output
    std::uint64_t fromToken = 0;
    Kind toKind = 0;
    std::int32_t toModule = 0;
    std::int32_t toPort = 0; // input
    std::uint64_t toToken = 0;
    std::int32_t anchorModule = 0; // the module whose help offered the connection
    std::uint64_t anchorToken = 0;
    std::uint64_t version = 0;                                       // the document generation it was resolved under
    std::optional<std::pair<std::int32_t, std::int32_t>> rightPorts; // output and input of the right channel

    bool operator== (const ResolvedHelpConnection&) const = default;
};

// A whole voice around the module whose help is open.
struct VoiceSuggestionRequest
{
    std::int32_t module = 0;
    std::uint64_t instanceToken = 0;
    std::uint64_t version = 0;

    bool operator== (const VoiceSuggestionRequest&) const = default;
};

using SuggestedConnectionRequest = std::variant<ResolvedHelpConnection, VoiceSuggestionRequest>;

// What a suggestion would do to the patch, as shown before the user confirms it.
struct SuggestedConnectionPreview
{
    SuggestedConnectionRequest request;
    std::vector<Module> newModules;                     // complete records, in the order added
    std::vector<Cable> newCables;                       // planned cables the patch does not have yet
    std::vector<Cable> existingCables;                  // cables already ending at an input a planned cable ends at
    std::map<std::int32_t, std::uint64_t> moduleTokens; // existing modules the cables touch
};

// The same preview as far as applying is concerned: the same new modules (id, kind and exact
// position), the same cables in the same order and the same module tokens.
bool isSamePreview (const SuggestedConnectionPreview& a, const SuggestedConnectionPreview& b);

enum class SuggestedModuleSide
{
    left,
    right
};

// Adds a module for a voice role at the free spot nearest `wanted`. A non-zero `moduleId` means the
// role is filled already. False when the patch is full or no spot is free; otherwise the new id is
// written to `moduleId`.
bool addSuggestedModule (Patch& patch, std::int32_t& moduleId, Kind kind, juce::Point<float> wanted);

// Adds a module for one end of a help connection beside `anchor`, at the anchor's height. An Audio
// Input is possible only in the edition with a main input.
[[nodiscard]] bool placeSuggestedModule (Patch& patch, bool hasMainInput, Kind kind, std::int32_t& moduleId,
                                         SuggestedModuleSide side, const Module& anchor);

// The preview of a request against `live` (the document's patch at `version`): on success `result`
// holds the patch with the suggestion made and `preview` what changes. A failure answers the message
// for the user and leaves `preview` holding only the request.
juce::Result computeSuggestedConnectionPreview (const Patch& live, std::uint64_t version, bool hasMainInput,
                                                const SuggestedConnectionRequest& request, Patch& result,
                                                SuggestedConnectionPreview& preview);

inline const char* const suggestionPatchChangedMessage = "The patch changed. Select the connection again.";
inline const char* const suggestionNoRoomMessage = "There is no room in this patch for the suggested modules.";
} // namespace tessivane
