#pragma once
// The program's fonts: DejaVu Sans for Latin text, with NanumGothic for the characters DejaVu
// lacks (Hangul), both from their Debian packages. Text is measured and drawn as one line at a
// time; a line is split into runs by the font that has each character, and the runs share one
// baseline. Without the font files every call still answers: widths are estimated and nothing is
// drawn, and the missing file is logged once with the package that provides it.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <glm/vec2.hpp>

namespace engine {

class Renderer;
class Texture;

class Fonts {
public:
    static Fonts& Instance();
    ~Fonts();

    static constexpr const char* kLatinRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kHangulRegular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    static constexpr const char* kHangulBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

    // Width and height in pixels of one line at a pixel size.
    glm::vec2 Measure(std::string_view line, int size, bool bold = false);
    int LineHeight(int size, bool bold = false);
    // The line in white on transparent; null when there is nothing to draw. The caller frees it.
    SDL_Surface* Render(std::string_view line, int size, bool bold = false);
    // Whether the Latin font was found.
    bool available();

private:
    Fonts() = default;
    struct Face {
        TTF_Font* latin = nullptr;
        TTF_Font* hangul = nullptr;
    };
    Face& Get(int size, bool bold);
    TTF_Font* Open(const char* file, int size);

    bool m_init = false;
    bool m_initFailed = false;
    std::map<std::pair<int, bool>, Face> m_faces;
    std::map<std::string, bool> m_reported;
};

// Text pictures of one renderer, reused from frame to frame and dropped when unused for a while.
class TextCache {
public:
    // The picture stays until EndFrame finds it unused for a while; null when nothing is drawn.
    Texture* Get(Renderer& renderer, const std::string& line, int size, bool bold);
    // Ends a frame: forgets the pictures not asked for in the last `keepFrames` frames.
    void EndFrame(int keepFrames = 120);
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        long lastFrame = 0;
    };
    std::unordered_map<std::string, Entry> m_entries;
    const Renderer* m_renderer = nullptr;
    long m_frame = 0;
    std::string m_key;
};

} // namespace engine
