#pragma once

#include <cstdint>
#include <string>

#include "core/api/export.h"

// Name, draw-layer place and visibility of an entity (component type id 0).
struct Default {
    std::string mName;
    // Position in the draw order of the layer group, kept by the layer system.
    std::uint32_t mLayer = 0;
    std::uint32_t mLayerGroup = 0;
    bool isActive = true;
    // Carried to and from entity files; no engine behaviour depends on these.
    bool isPrefab = false;
    bool isMaster = false;
    std::string mMaster;

    // False when the layer group is inactive (a group the layer system does
    // not know counts as inactive); otherwise isActive.
    OMBRELUNE_API bool checkActive() const;
};
