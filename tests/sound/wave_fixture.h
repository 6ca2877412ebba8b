#pragma once
// Writes small PCM wave files for the sound tests.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vorn::test {

inline void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono PCM wave of `frames` samples (a plain saw tooth, audible if played).
inline std::string WaveBytes(int rate, int bits, std::uint32_t frames) {
    const std::uint32_t bytesPerSample = static_cast<std::uint32_t>(bits / 8);
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        if (bits == 8)
            data.push_back(static_cast<char>(128 + static_cast<int>(i % 32) - 16));
        else
            PutLe(data, static_cast<std::uint16_t>((static_cast<int>(i % 32) - 16) * 512), 2);
    }
    std::string out = "RIFF";
    PutLe(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    PutLe(out, static_cast<std::uint32_t>(rate) * bytesPerSample, 4);
    PutLe(out, bytesPerSample, 2);
    PutLe(out, static_cast<std::uint32_t>(bits), 2);
    out += "data";
    PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A fresh empty folder under the test's temporary directory.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vorn-sound-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vorn::test
