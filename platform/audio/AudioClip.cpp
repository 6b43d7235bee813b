/*
 * Builds clips from a path and either a given length or one worked out from a WAV header. No
 * samples are decoded here.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Little-endian whatever the host's byte order. The top byte is widened to unsigned first, as
// shifting it as an int could reach the sign bit.
std::uint32_t Read32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// Length of a RIFF WAV file from its fmt and data chunks; 0 when the header is not understood.
double WavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVE", 4))
        return 0;
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::uint32_t size = Read32(chunk + 4);
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            // Bytes per second of sound. It must be known before the data chunk is met, or the
            // length comes out as 0.
            byteRate = Read32(fmt + 8);
            // Skips what is left of the chunk plus the pad byte RIFF adds after an odd size: an
            // 18-byte fmt chunk leaves 2 bytes, a 17-byte one 1 plus 1.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (!std::memcmp(chunk, "data", 4)) {
            // For example, 88200 bytes at 44100 bytes per second give 2 s.
            return byteRate ? double(size) / double(byteRate) : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string path, std::filesystem::path file) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_path = std::move(path);
    clip->m_length = file.extension() == ".wav" ? WavLength(file) : 0;
    clip->m_file = std::move(file);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string path, double lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_path = std::move(path);
    clip->m_length = lengthSeconds;
    return clip;
}

} // namespace engine
