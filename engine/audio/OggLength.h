#pragma once

#include <filesystem>

namespace engine {

/// Seconds of an Ogg Vorbis file, from its last page's sample position and its identification header's
/// rate, without setting up a decoder (which unpacks the codebooks: most of the time a game start spends
/// on learning its voices' lengths). Negative when the file is not a single plain Vorbis stream or cannot
/// be read; the caller then asks a decoder.
double OggVorbisSeconds(const std::filesystem::path& file);

}  // namespace engine
