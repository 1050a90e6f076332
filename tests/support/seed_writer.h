#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>

namespace zt::testing {

// The folder a seed writer fills with the seed corpus of one fuzz target.
class SeedFolder {
  public:
    explicit SeedFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
    }

    // Writes one seed file of the given name.
    void Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        WriteParts(name, {}, bytes);
    }

    // Writes one seed for a target whose inputs start with a byte that chooses how the rest is
    // read.
    void Write(const std::string& name, std::uint8_t choice,
               std::span<const std::uint8_t> bytes) const {
        WriteParts(name, std::span<const std::uint8_t>(&choice, 1), bytes);
    }

  private:
    void WriteParts(const std::string& name, std::span<const std::uint8_t> prefix,
                    std::span<const std::uint8_t> bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary);
        for (const std::span<const std::uint8_t> part : {prefix, bytes}) {
            out.write(reinterpret_cast<const char*>(part.data()),
                      static_cast<std::streamsize>(part.size()));
        }
    }

    std::filesystem::path folder_;
};

// The main of a seed writer: "<writer> <folder>" hands the folder, created when missing, to
// writeSeeds; other arguments print the usage and end with 2.
template <typename WriteSeeds>
int RunSeedWriter(int argc, char** argv, WriteSeeds writeSeeds) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <folder>\n";
        return 2;
    }
    const SeedFolder seeds(argv[1]);
    writeSeeds(seeds);
    return 0;
}

}  // namespace zt::testing
