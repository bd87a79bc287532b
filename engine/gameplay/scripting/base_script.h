#pragma once

#include "core/api/export.h"

// Base class of every plug-in script. A plug-in exports exactly one function,
//   extern "C" OMBRELUNE_API BaseScript* create(unsigned owner);
// which allocates one of its scripts for the owner entity. The engine never
// deletes a script: Terminate ends by deleting the script itself, so it has
// to run while the plug-in is still loaded.
class OMBRELUNE_API BaseScript {
public:
    explicit BaseScript(unsigned owner);
    BaseScript(const BaseScript& other);
    BaseScript& operator=(const BaseScript& other);
    virtual ~BaseScript();

    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Terminate() = 0;

    unsigned getOwner() const;

private:
    unsigned mOwner;
};

// The type of a plug-in's "create".
using ScriptFactory = BaseScript* (*)(unsigned owner);
