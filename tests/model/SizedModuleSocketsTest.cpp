// The socket behind a port of a module whose shape depends on its stored size or button count: the
// answer cables, the canvas and the engine get, including "no socket" past the end of the list.

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessivane::sized_module_sockets_test
{
namespace
{
struct SizedPortCase
{
    const char* what;
    Kind kind;
    int extraInputs;
    int buttons;
    bool submixes;
    bool output;
    int port;
    const char* expectedName; // nullptr: the port has no socket
};

void PrintTo (const SizedPortCase& c, std::ostream* os)
{
    *os << c.what << (c.output ? " out " : " in ") << c.port;
}

class SizedModulePort : public ::testing::TestWithParam<SizedPortCase>
{
};

TEST_P (SizedModulePort, AnswersTheSocketOfTheModulesOwnSize)
{
    const auto& c = GetParam();
    Module module;
    module.id = 7;
    module.kind = c.kind;
    module.extraInputs = c.extraInputs;
    module.buttons = c.buttons;
    module.submixes = c.submixes;

    const auto* socket = socketDefinition (module, {module.id, c.port, c.output});
    if (c.expectedName == nullptr)
    {
        EXPECT_EQ (socket, nullptr) << "found " << socket->name; // the message is built only on failure
        return;
    }
    ASSERT_NE (socket, nullptr);
    EXPECT_EQ (socket->name, c.expectedName);
    // The socket lives in the shared definition of that size, not in a copy.
    const auto& definition = definitionOf (module);
    const auto& sockets = c.output ? definition.outputs : definition.inputs;
    EXPECT_EQ (socket, &sockets[(size_t)c.port]);
}

INSTANTIATE_TEST_SUITE_P (
    Lookup, SizedModulePort,
    ::testing::Values (
        // A switch without extra inputs has four signal inputs and ends at SELECT.
        SizedPortCase{"switch+0", kinds::sequentialSwitch, 0, 4, false, false, 6, "SELECT"},
        SizedPortCase{"switch+0", kinds::sequentialSwitch, 0, 4, false, false, 7, nullptr},
        SizedPortCase{"switch+0", kinds::sequentialSwitch, 0, 4, false, false, -1, nullptr},
        SizedPortCase{"switch+1", kinds::sequentialSwitch, 1, 4, false, false, 7, "E"},
        SizedPortCase{"switch+12", kinds::sequentialSwitch, 12, 4, false, false, 18, "P"},
        SizedPortCase{"switch+13", kinds::sequentialSwitch, 13, 4, false, false, 19, nullptr},
        // The button count, not the size, shapes the gate buttons: 0 gives one button and 12 gives eight.
        SizedPortCase{"buttons0", kinds::gateButtons, 0, 0, false, true, 0, "G1"},
        SizedPortCase{"buttons0", kinds::gateButtons, 0, 0, false, true, 1, nullptr},
        SizedPortCase{"buttons12", kinds::gateButtons, 0, 12, false, true, 7, "G8"},
        SizedPortCase{"buttons12", kinds::gateButtons, 0, 12, false, true, 8, nullptr},
        SizedPortCase{"buttons12+6", kinds::gateButtons, 6, 12, true, true, 8, nullptr},
        // The submix flag adds the cv-mixer's third and fourth outputs.
        SizedPortCase{"cvmix+2 submixes", kinds::cvMixer, 2, 4, true, true, 3, "C+D"},
        SizedPortCase{"cvmix+2", kinds::cvMixer, 2, 4, false, true, 2, nullptr},
        SizedPortCase{"quadmix+6", kinds::stereoAdvancedMixer, 6, 4, false, false, 30, "CV H"},
        SizedPortCase{"quadmix+6", kinds::stereoAdvancedMixer, 6, 4, false, false, 32, nullptr},
        SizedPortCase{"passive-2", kinds::passiveMixer, -2, 4, false, false, 1, "IN 2"},
        SizedPortCase{"passive-2", kinds::passiveMixer, -2, 4, false, false, 2, nullptr}));

TEST (SizedModulePort, TheDrivenParameterOfASizedInputExistsAtThatSize)
{
    Module mixer;
    mixer.kind = kinds::stereoAdvancedMixer;
    mixer.extraInputs = 6;
    const auto* level = socketDefinition (mixer, {mixer.id, 30, false});
    ASSERT_NE (level, nullptr);
    ASSERT_EQ (level->parameterIndex, 15);
    EXPECT_EQ (definitionOf (mixer).parameters[15].id, "levelH");
}
} // namespace
} // namespace tessivane::sized_module_sockets_test
