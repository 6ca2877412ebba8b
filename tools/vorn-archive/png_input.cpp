/*
 * Loads a picture file through SDL2_image and returns it as tightly packed 32-bit pixels in the
 * archive's colour layout, or an error that carries SDL's own message.
 */
#include "png_input.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace vorn {

Result<TPicture> ReadPictureFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return ArchiveError(path, "", std::string("cannot be read: ") + IMG_GetError());
    // ABGR8888 as a 32-bit value is our colour layout: red in the low byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return ArchiveError(path, "", std::string("cannot be converted: ") + SDL_GetError());
    TPicture picture{rgba->w, rgba->h, {}};
    picture.Pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because SDL may pad a row, making pitch larger than width * 4,
    // while Pixels has no gaps between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            picture.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
            static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace vorn
