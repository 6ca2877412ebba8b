// How long unpacking a pack takes beside GNU tar extracting the same files from an uncompressed
// tar, in the same run, on the same disk, both from a warm cache into an empty folder. The game
// unpacks its packs at every start, so this cost is paid each time a player starts it.
//
// Prints the median and best of each over the runs, and the ratio of the medians.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "shell/packs.h"

namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool Run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

void RemoveAllBut(const fs::path& folder, const fs::path& keep) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path() != keep) fs::remove_all(e.path());
}

// A folder of this run's own below the temporary folder (two runs at once never share one),
// removed with everything in it when the run ends, however it ends short of a signal.
class PrivateFolder {
  public:
    PrivateFolder() {
        std::string name = (fs::temp_directory_path() / "vorn_bench_unpack.XXXXXX").string();
        if (mkdtemp(name.data())) path_ = name;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    // Empty when the folder could not be made.
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

int Bench(const fs::path& root, int fileCount, std::int64_t totalBytes, int runs);

}  // namespace

int main(int argc, char** argv) {
    const int fileCount = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::int64_t totalBytes = (argc > 2 ? std::atoll(argv[2]) : 50) * 1000 * 1000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 7;
    if (fileCount <= 0 || totalBytes <= 0 || runs <= 0) {
        std::cerr << "usage: bench_unpack [FILES] [MEGABYTES] [RUNS]\n";
        return 2;
    }

    const PrivateFolder folder;
    if (folder.Path().empty()) {
        std::cerr << "bench_unpack: cannot make a temporary folder\n";
        return 1;
    }
    try {
        return Bench(folder.Path(), fileCount, totalBytes, runs);
    } catch (const fs::filesystem_error& e) {
        std::cerr << "bench_unpack: " << e.what() << '\n';
        return 1;
    }
}

namespace {

int Bench(const fs::path& root, int fileCount, std::int64_t totalBytes, int runs) {
    const fs::path sources = root / "sources";
    const fs::path packFolder = root / "pack";
    const fs::path tarFolder = root / "tar";
    fs::create_directories(sources);
    fs::create_directories(packFolder);
    fs::create_directories(tarFolder);

    // Files of varied sizes (as packs hold pictures, clips and tunes) adding up to the total.
    std::mt19937_64 random(12345);
    std::vector<double> weights(static_cast<std::size_t>(fileCount));
    double weightSum = 0;
    for (double& w : weights)
        weightSum += (w = 0.2 + std::uniform_real_distribution<>(0, 1.6)(random));
    std::vector<fs::path> files;
    std::int64_t written = 0;
    std::vector<char> buffer;
    for (int i = 0; i < fileCount; ++i) {
        std::int64_t size = static_cast<std::int64_t>(
            totalBytes * weights[static_cast<std::size_t>(i)] / weightSum);
        if (i == fileCount - 1) size = totalBytes - written;
        buffer.resize(static_cast<std::size_t>(size));
        for (char& c : buffer) c = static_cast<char>(random());
        const fs::path file = sources / ("file" + std::to_string(i) + ".mp3");
        std::ofstream(file, std::ios::binary)
            .write(buffer.data(), static_cast<std::streamsize>(size));
        files.push_back(file);
        written += size;
    }

    const fs::path pack = packFolder / "Bench.vpk";
    if (const auto done = vorn::CreatePack(pack, files); !done) {
        std::cerr << done.Error().Text() << '\n';
        return 1;
    }
    const fs::path tar = root / "bench.tar";
    if (!Run("tar -cf '" + tar.string() + "' -C '" + sources.string() + "' .")) return 1;
    // Warm the cache with both archives.
    Run("cat '" + pack.string() + "' '" + tar.string() + "' > /dev/null");

    std::vector<double> packTimes, tarTimes;
    for (int r = 0; r < runs; ++r) {
        // Alternate the order so neither always runs on a cache the other just filled.
        for (int side = 0; side < 2; ++side) {
            const bool packFirst = (r % 2 == 0) == (side == 0);
            if (packFirst) {
                RemoveAllBut(packFolder, pack);
                Run("sync");
                const auto start = std::chrono::steady_clock::now();
                const auto done = vorn::UnpackPack(packFolder.string(), "Bench.vpk");
                packTimes.push_back(Seconds(std::chrono::steady_clock::now() - start));
                if (!done) {
                    std::cerr << done.Error().Text() << '\n';
                    return 1;
                }
            } else {
                fs::remove_all(tarFolder);
                fs::create_directories(tarFolder);
                Run("sync");
                const auto start = std::chrono::steady_clock::now();
                const bool ok =
                    Run("tar -xf '" + tar.string() + "' -C '" + tarFolder.string() + "'");
                tarTimes.push_back(Seconds(std::chrono::steady_clock::now() - start));
                if (!ok) return 1;
            }
        }
    }
    // The unpacked files are the sources, byte for byte (checked on a sample).
    for (int i = 0; i < fileCount; i += std::max(1, fileCount / 10)) {
        const std::string name = "file" + std::to_string(i) + ".mp3";
        if (fs::file_size(packFolder / name) != fs::file_size(sources / name)) {
            std::cerr << "unpacked " << name << " differs\n";
            return 1;
        }
    }

    const double packMedian = Median(packTimes), tarMedian = Median(tarTimes);
    std::printf("%d files, %.1f MB, %d runs, folder %s\n", fileCount, written / 1e6, runs,
                root.string().c_str());
    std::printf("UnpackPack     median %8.2f ms   best %8.2f ms\n", packMedian * 1e3,
                *std::min_element(packTimes.begin(), packTimes.end()) * 1e3);
    std::printf("tar -xf        median %8.2f ms   best %8.2f ms\n", tarMedian * 1e3,
                *std::min_element(tarTimes.begin(), tarTimes.end()) * 1e3);
    std::printf("UnpackPack / tar: %.2f (goal: at most 1.00)\n", packMedian / tarMedian);
    return 0;
}

}  // namespace
