#pragma once

#include <vector>

// Every texture made by LoadTexture and not deleted yet, in creation order.
extern std::vector<unsigned int> TextureIdList;
