/*
 * Decides whether the stored data of an external module is acceptable, answering only true or
 * false. isValidExternalModule goes from the identity to the definition, then to the stored values
 * and last to the sockets, and the first broken rule ends it. Socket counts are capped before
 * isValidSocketList compares ids pairwise. One identifier rule serves provider, type, parameter
 * and socket ids.
 */
#include "model/ExternalModuleState.h"
#include "model/PatchValidation.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int identifierLimit = 128;
constexpr size_t parameterValueLimit = 80;
constexpr size_t stateBlockLimit = 1048576;
constexpr size_t socketLimit = 8;

bool isIdentifierCharacter (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool isValidSocket (const SocketDefinition& socket)
{
    const auto type = (int)socket.type;
    return isValidIdentifier (socket.id) && socket.name.isNotEmpty() && type >= 0 && type <= 2 &&
           socket.parameterIndex == -1 && !socket.noteSource;
}

// Ids must be unique within one list only: an input and an output may share an id, since each list
// gets its own call.
bool isValidSocketList (const std::vector<SocketDefinition>& sockets)
{
    for (auto socket = sockets.begin(); socket != sockets.end(); ++socket)
    {
        if (!isValidSocket (*socket))
            return false;
        // At most eight sockets, so comparing with the earlier ones costs nothing.
        if (std::any_of (sockets.begin(), socket,
                         [&] (const SocketDefinition& earlier) { return earlier.id == socket->id; }))
            return false;
    }
    return true;
}
} // namespace

bool isValidIdentifier (const juce::String& text)
{
    if (text.isEmpty())
        return false;

    int length = 0;
    // Counting during the walk ends it at the first bad character or at character 129, so an
    // overlong text is not read to its end.
    for (auto c = text.getCharPointer(); !c.isEmpty(); ++c)
        if (++length > identifierLimit || !isIdentifierCharacter (*c))
            return false;
    return true;
}

bool isValidExternalModule (const ExternalModuleState& state)
{
    // The dot belongs to the prefix: for provider "foo", type "foo.delay" passes and
    // "foobar.delay" does not.
    if (!isValidIdentifier (state.provider) || !isValidIdentifier (state.typeId) ||
        !state.typeId.startsWith (state.provider + "."))
        return false;
    if (state.version.isEmpty())
        return false;

    const auto& definition = state.definition;
    // An external module's own definition is of the external kind, under its type id, with no parameters.
    if (definition.kind != kinds::external || definition.id != state.typeId || definition.name.isEmpty() ||
        !definition.parameters.empty())
        return false;

    if (state.parameterValues.size() > parameterValueLimit || state.state.getSize() > stateBlockLimit)
        return false;
    for (const auto& [parameterId, value] : state.parameterValues)
        if (!isValidIdentifier (parameterId) || !std::isfinite (value))
            return false;

    // A module may have no inputs, but it needs at least one output.
    if (definition.inputs.size() > socketLimit || definition.outputs.empty() || definition.outputs.size() > socketLimit)
        return false;
    return isValidSocketList (definition.inputs) && isValidSocketList (definition.outputs);
}
} // namespace tessivane
