/*
 * Compares clip lengths read straight from Ogg files with what SDL_mixer's decoder reports, and
 * checks that damaged, foreign or missing input gives a negative result. DecoderSeconds supplies
 * the reference value for the first test, which opens a dummy audio device beforehand. The second
 * test builds its bad files by cutting up the same tone in a temporary folder.
 */
#include "engine/audio/MixerDevice.h"
#include "engine/audio/OggLength.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kHere = fs::path(__FILE__).parent_path();

double DecoderSeconds(const fs::path& file) {
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) {
        // Negative, so a file that fails to load trips the caller's check for a length above 0.
        return -1;
    }
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

// The game's own clips and the test tone: read from the pages, each lasts exactly what the decoder says.
TEST(OggLengthTest, AgreesWithTheDecoderOnEveryShippedClip) {
    std::string error;
    auto device = engine::MixerDevice::Open(engine::MixerDevice::Driver::Dummy, error);
    ASSERT_NE(device, nullptr) << error;
    std::vector<fs::path> files = {kHere / "data" / "tone.ogg"};
    for (const auto& entry : fs::recursive_directory_iterator(kHere / "../../../assets/Audio")) {
        if (entry.path().extension() == ".ogg") {
            files.push_back(entry.path());
        }
    }
    // The tone is already in the list, so more than one means that at least one shipped clip was
    // found.
    ASSERT_GT(files.size(), 1u);
    for (const fs::path& file : files) {
        const double decoded = DecoderSeconds(file);
        ASSERT_GT(decoded, 0) << file;
        EXPECT_DOUBLE_EQ(engine::OggVorbisSeconds(file), decoded) << file;
    }
}

// Whatever is not a whole plain stream is left to the decoder.
TEST(OggLengthTest, AnythingButAWholeStreamIsUnknown) {
    const fs::path dir = fs::temp_directory_path() / ("ht-ogg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string tone;
    {
        std::ifstream in(kHere / "data" / "tone.ogg", std::ios::binary);
        tone.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Keeps the cuts below meaningful: size() - 20 would wrap around on a shorter string.
    ASSERT_GT(tone.size(), 200u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not an Ogg file", "RIFF....WAVEfmt "},
        {"cut before its last page", tone.substr(0, tone.size() - 20)},
        {"only its first page", tone.substr(0, 58)},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / "clip.ogg";
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the length is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_LT(engine::OggVorbisSeconds(file), 0) << c.what;
    }
    EXPECT_LT(engine::OggVorbisSeconds(dir / "missing.ogg"), 0);
    fs::remove_all(dir);
}

}  // namespace
