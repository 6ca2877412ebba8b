// Reads a PNG the kit wrote back as colour values (red in the low byte).
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vorn::testing {

inline std::vector<std::uint32_t> ReadPng(const std::string& path, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y * w)],
                    static_cast<char*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace vorn::testing
