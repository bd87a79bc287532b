// Texture loading for the GraphicsSystem.
#include <iostream>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/debug/debug_performance.h"
#include "render/graphics/graphics_system.h"
#include "render/graphics/image_decode.h"
#include "render/graphics/texture_list.h"

// Each id CreateTexture makes is appended here; ForgetTexture leaves this list unchanged.
std::vector<unsigned int> TextureIdList;

namespace {

// Grey (1 channel) or grey and alpha (2 channels) as RGBA.
std::vector<unsigned char> greyToRgba(const unsigned char* pixels, int width, int height, int channels) {
    // The pixel count is worked out in size_t, so a large width times height does not overflow int
    // before the four bytes per pixel are reserved.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> out(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        // Grey is the first byte of each pixel, and alpha the second when there are 2 channels.
        // For example, with 2 channels, pixel 3 reads grey from byte 6 and alpha from byte 7.
        const unsigned char grey = pixels[i * channels];
        out[i * 4 + 0] = grey;
        out[i * 4 + 1] = grey;
        out[i * 4 + 2] = grey;
        out[i * 4 + 3] = channels == 2 ? pixels[i * channels + 1] : 255;
    }
    return out;
}

}  // namespace

// The context is checked before decoding, so no file is decoded when no texture can be made. Only
// the decode is timed here; CreateTexture times itself, and each failure returns 0.
unsigned GraphicsSystem::LoadTexture(const std::string& path) {
    if (glfwGetCurrentContext() == nullptr) {
        std::cerr << "Failed to load texture " << path << ": no GL context\n";
        return 0;
    }
    ImageDecode::Image image;
    {
        PerformanceScope timing(PERF_GRAPHICS);
        image = ImageDecode::decodeFile(path);
    }
    if (image.empty()) {
        std::cerr << "Failed to load texture " << path << "\n";
        return 0;
    }
    return CreateTexture(image);
}

unsigned GraphicsSystem::CreateTexture(const ImageDecode::Image& image) {
    PerformanceScope timing(PERF_GRAPHICS);
    // An empty picture is a file that could not be read: the caller names
    // it, with its key.
    if (image.empty()) return 0;
    if (glfwGetCurrentContext() == nullptr) {
        std::cerr << "Cannot make a texture: no GL context\n";
        return 0;
    }
    const int width = image.width;
    const int height = image.height;
    const int channels = image.channels;
    const unsigned char* pixels = image.pixels.get();

    std::vector<unsigned char> expanded;
    const unsigned char* data = pixels;
    // Three channels upload as RGB and four as RGBA. One or two channels are expanded to RGBA
    // first, and then data points into expanded, which must live until glTexImage2D has read it.
    GLenum format = channels == 3 ? GL_RGB : GL_RGBA;
    if (channels == 1 || channels == 2) {
        expanded = greyToRgba(pixels, width, height, channels);
        data = expanded.data();
    }

    GLuint id = 0;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed (an RGB row need not be a multiple of 4 bytes).
    GLint alignment = 4;
    // The current unpack alignment is saved and restored after the upload, so later uploads keep
    // it. A 5-texel RGB row is 15 bytes, which alignment 4 would read as 16.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    TextureIdList.push_back(id);
    mSavings.forget();
    // Each set and map is written or erased for this id, so no fact from an earlier texture stays
    // if GL hands out a reused id.
    if (image.opaque) {
        mTextures.opaque.insert(id);
    } else {
        mTextures.opaque.erase(id);
    }
    if (!image.opaque && !image.opaqueBox.empty()) {
        // Here operator[] may create the entry, and it is reset to defaults before it is filled.
        TextureFacts::OpaqueBox& box = mTextures.opaqueBoxes[id];
        box = TextureFacts::OpaqueBox{};
        box.box = image.opaqueBox;
        box.width = width;
        box.height = height;
        // A colour box is only found for 2 or 4 channels, so data here is RGBA at 4 bytes a texel.
        // For example, at 300 by 200 the middle texel starts at byte (100*300+150)*4 = 120600.
        if (!image.colourBox.empty()) {
            // The texel as the texture holds it (a grey one made RGBA).
            const unsigned char* middle = data + (static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(width) +
                                                  static_cast<std::size_t>(width / 2)) * 4;
            box.colourBox = image.colourBox;
            // Each channel is scaled to 0..1, so 255 gives 1.0.
            for (int c = 0; c < 4; ++c) box.colour[static_cast<std::size_t>(c)] = static_cast<float>(middle[c]) / 255.0f;
        }
    } else {
        mTextures.opaqueBoxes.erase(id);
    }
    // Grey pictures expanded to RGBA count here too, because format is then GL_RGBA.
    if (format == GL_RGBA && !image.opaque) {
        mTextures.clearTexels[id] = ClearTexels(data, width, height);
    } else {
        mTextures.clearTexels.erase(id);
    }
    if (image.sharpAlpha) {
        mTextures.sharp.insert(id);
    } else {
        mTextures.sharp.erase(id);
    }
    return id;
}

// Only the facts kept for the id are dropped. The GL texture and its TextureIdList entry stay.
void GraphicsSystem::ForgetTexture(unsigned texture) {
    mTextures.opaque.erase(texture);
    mTextures.sharp.erase(texture);
    mTextures.opaqueBoxes.erase(texture);
    mTextures.clearTexels.erase(texture);
    mSavings.forget();
}
