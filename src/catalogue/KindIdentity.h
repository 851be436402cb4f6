#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// The identity of a built-in kind: its type id, display name and browser category.
struct KindIdentity
{
    Kind kind;
    const char* id;
    const char* name;
    const char* category;
};

// Kinds 0..105; kind 89 (the external module) has empty texts. Other numbers give kind 55's identity.
const KindIdentity& kindIdentity (Kind kind);
} // namespace tessivane
