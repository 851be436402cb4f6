#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tessivane::test
{
// One place where a component lets its owner connect something: a `std::function` member (or a
// member whose type is an alias of one), a collaborator pointer (a raw pointer or a SafePointer
// member) or a virtual function that is not pure. Only what an owner can reach counts: public and
// protected members of classes and structs.
struct DeclaredSeam
{
    enum class Kind
    {
        function,
        pointer,
        virtualFunction
    };
    juce::String key;  // the enclosing classes and the member: "PatchCanvas::onShowMacros"
    juce::String file; // below the source root
    Kind kind = Kind::function;
};

// The seams the headers below `sourceRoot` declare, in the given folders (recursively), read from the
// text: comments and literals are left out, static members and function parameters do not count.
std::vector<DeclaredSeam> scanDeclaredSeams (const juce::File& sourceRoot, const juce::StringArray& folders);
} // namespace tessivane::test
