#pragma once

#include <vector>

#include "core/api/export.h"

// Every texture made by LoadTexture and not deleted yet, in creation order.
extern OMBRELUNE_API std::vector<unsigned int> TextureIdList;
