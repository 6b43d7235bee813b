#pragma once
// A sound loaded by resource path: its file, its length, and whatever decoded form the audio
// backend keeps for it (made by the backend on first play).
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // Reads the file's header for the length (WAV); other formats get length 0 (unknown).
    static std::shared_ptr<AudioClip> FromFile(std::string path, std::filesystem::path file);
    // A clip without a file, for tests and generated sounds.
    static std::shared_ptr<AudioClip> Make(std::string path, double lengthSeconds);

    const std::string& path() const { return m_path; }
    const std::filesystem::path& file() const { return m_file; }
    double length() const { return m_length; }

    // Backend-owned decoded data; the backend casts it back.
    std::shared_ptr<void> chunk;
    std::shared_ptr<void> music;

private:
    std::string m_path;
    std::filesystem::path m_file;
    double m_length = 0;
};

} // namespace engine
