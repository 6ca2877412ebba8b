/*
 * Reads a whole picture file into memory, lets TurboJPEG decode it and returns the pixels as an
 * image holding a single pattern. An unreadable or empty file, or a failed decoder call, gives
 * nullopt; a result exists only after the full decode has succeeded.
 */
#include "shell/splash.h"

#include <turbojpeg.h>

#include "platform/text_files.h"

namespace vorn {

std::optional<TArchiveImage> ReadJpegPicture(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes || bytes->empty()) return std::nullopt;
    tjhandle decoder = tjInitDecompress();
    if (!decoder) return std::nullopt;
    auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    const unsigned long size = static_cast<unsigned long>(bytes->size());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    std::optional<TArchiveImage> result;
    // The header gives the size the buffer needs. The limit of 8192 per side caps it at 67,108,864
    // pixels, whatever the header claims.
    if (tjDecompressHeader3(decoder, data, size, &width, &height, &subsampling, &colourspace) ==
            0 &&
        width > 0 && height > 0 && width <= 8192 && height <= 8192) {
        TArchiveImage picture;
        picture.Name = "splash";
        picture.PatternWidth = picture.Width = width;
        picture.PatternHeight = picture.Height = height;
        picture.PatternCount = 1;
        picture.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // RGBA in memory is red first: the colour value's byte order on a little-endian machine.
        if (tjDecompress2(decoder, data, size,
                          reinterpret_cast<unsigned char*>(picture.Pixels.data()), width, width * 4,
                          height, TJPF_RGBA, 0) == 0)
            result = std::move(picture);
    }
    tjDestroy(decoder);
    // Forces the top byte, alpha in this layout, to full: 0x00332211 becomes 0xFF332211.
    if (result)
        for (std::uint32_t& pixel : result->Pixels) pixel |= 0xFF000000u;
    return result;
}

}  // namespace vorn
