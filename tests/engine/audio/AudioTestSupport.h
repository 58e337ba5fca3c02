#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

/// Writes a silent 8-bit mono PCM WAV of `samples` sample frames at `rate` Hz (length samples / rate s),
/// making its folders.
inline void WriteWav(const std::filesystem::path& file, std::uint32_t samples, std::uint32_t rate = 8000) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + samples);
    auto put32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto put16 = [&bytes](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + samples);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate);  // bytes per second
    put16(1);     // block align
    put16(8);     // bits per sample
    tag("data");
    put32(samples);
    bytes.insert(bytes.end(), samples, 0x80);  // unsigned 8-bit silence
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A WAV clip of `seconds` (a whole number of samples at 8000 Hz) at `resource` + ".wav" under `assets`.
inline void WriteClip(const std::filesystem::path& assets, const std::string& resource, double seconds) {
    WriteWav(assets / (resource + ".wav"), static_cast<std::uint32_t>(seconds * 8000 + 0.5));
}

}  // namespace engine::test
