#pragma once

#include <vector>

#include "core/export.h"

// Every texture made by LoadTexture and not deleted yet, in creation order.
extern OMBRELUNE_API std::vector<unsigned int> TextureIdList;
