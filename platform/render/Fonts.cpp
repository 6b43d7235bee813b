/*
 * Opens font faces on demand, measures and draws single lines with them, and caches the resulting
 * textures per frame. A line is decoded to code points, split into runs by font, then measured or
 * blitted run by run, with both paths using the same split so that widths agree. TextCache calls
 * Render only on a miss, uploads the surface through the renderer and frees it. Its frame counter,
 * advanced by EndFrame, decides which entries expire.
 */
#include "platform/render/Fonts.h"

#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

// Decodes one UTF-8 code point at i and moves i past it; bad bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte gives the number of continuation bytes, and the mask below keeps its payload
    // bits: E2 82 AC has two, so the value goes 0x2, 0x82, 0x20AC.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so the next call decodes it as a start
        // of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

struct Run {
    TTF_Font* font;
    std::string text;
};

} // namespace

Fonts& Fonts::Instance() {
    static Fonts fonts;
    return fonts;
}

Fonts::~Fonts() {
    // Fonts must be closed while the library is still initialised, hence before TTF_Quit.
    for (auto& [key, face] : m_faces) {
        if (face.latin) TTF_CloseFont(face.latin);
        if (face.hangul) TTF_CloseFont(face.hangul);
    }
    m_faces.clear();
    if (m_init) TTF_Quit();
}

TTF_Font* Fonts::Open(const char* file, int size) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // Keyed by path, so a file missing at several sizes is still logged once.
        if (!m_reported[file]) {
            m_reported[file] = true;
            const char* package = std::string_view(file).find("nanum") != std::string_view::npos
                                      ? "fonts-nanum"
                                      : "fonts-dejavu-core";
            LogError(std::string("### Font not found : ") + file + " (install the package " + package + ")");
        }
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file, size);
    if (!font && !m_reported[file]) {
        m_reported[file] = true;
        LogError(std::string("### Font unreadable : ") + file + " : " + TTF_GetError());
    }
    return font;
}

// Opens the pair of fonts for a size and weight on first request. The result is stored even when
// its pointers are null, so a failed open is not retried for that key. References stay valid as
// other faces are added, because map nodes do not move; Render relies on this when it calls
// Measure while holding one.
Fonts::Face& Fonts::Get(int size, bool bold) {
    size = std::max(1, size);
    auto key = std::make_pair(size, bold);
    if (auto it = m_faces.find(key); it != m_faces.end()) return it->second;
    Face face;
    // A failed initialisation is remembered too and not attempted again.
    if (!m_init && !m_initFailed) {
        if (TTF_Init() == 0)
            m_init = true;
        else {
            m_initFailed = true;
            LogError(std::string("### Text drawing unavailable : ") + TTF_GetError());
        }
    }
    if (m_init) {
        face.latin = Open(bold ? kLatinBold : kLatinRegular, size);
        face.hangul = Open(bold ? kHangulBold : kHangulRegular, size);
    }
    return m_faces.emplace(key, face).first->second;
}

// Opens and caches the regular face at size 16 as a side effect.
bool Fonts::available() {
    return Get(16, false).latin != nullptr;
}

namespace {

// Appends the character encoded afresh: invalid input (a server text) reaches the font library
// as replacement characters, one per character as the layout counts them, so a run measures the
// same alone as inside a longer line.
void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form, yet the decoder can produce
    // them from malformed bytes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Needs a non-null `latin`; `hangul` may be null. Neighbouring characters of one font share a run,
// so "A가B" gives three runs when only the second font has the middle character.
std::vector<Run> SplitRuns(std::string_view line, TTF_Font* latin, TTF_Font* hangul) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < line.size()) {
        char32_t cp = NextCodePoint(line, i);
        // Control characters (from a server text) are left out: the font library reads a run up
        // to its first NUL and gives others widths of its own, so what follows them would be
        // measured and drawn differently. Line breaks never get here: the layout splits at them.
        if (cp < 0x20) continue;
        TTF_Font* font = latin;
        // The second font is chosen only if the first lacks the glyph and the second has it; a
        // character neither has stays with the first.
        if (cp > 0x7F && hangul && !TTF_GlyphIsProvided32(latin, static_cast<Uint32>(cp)) &&
            TTF_GlyphIsProvided32(hangul, static_cast<Uint32>(cp)))
            font = hangul;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
        AppendUtf8(runs.back().text, cp);
    }
    return runs;
}

// Counts the bytes that are not UTF-8 continuations, so the three bytes of "가" count as one.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

int Fonts::LineHeight(int size, bool bold) {
    Face& face = Get(size, bold);
    if (!face.latin) return static_cast<int>(size * 1.2f);
    return TTF_FontLineSkip(face.latin);
}

glm::vec2 Fonts::Measure(std::string_view line, int size, bool bold) {
    Face& face = Get(size, bold);
    // Estimate without a font: five characters at size 20 come to about 55 pixels wide.
    if (!face.latin) return {0.55f * float(size) * float(CodePoints(line)), float(LineHeight(size, bold))};
    int width = 0;
    for (const Run& run : SplitRuns(line, face.latin, face.hangul)) {
        int w = 0, h = 0;
        TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h);
        width += w;
    }
    return {float(width), float(LineHeight(size, bold))};
}

SDL_Surface* Fonts::Render(std::string_view line, int size, bool bold) {
    Face& face = Get(size, bold);
    if (!face.latin || line.empty()) return nullptr;
    auto runs = SplitRuns(line, face.latin, face.hangul);
    // The tallest ascent among the runs sets the common baseline.
    int ascent = 0;
    for (const Run& r : runs)
        ascent = std::max(ascent, TTF_FontAscent(r.font));
    glm::vec2 size2 = Measure(line, size, bold);
    // SDL_ttf gives the descent as a negative number, so its sign is flipped to add the room below
    // the baseline.
    int height = std::max(LineHeight(size, bold), ascent + TTF_FontDescent(face.latin) * -1);
    // At least one pixel each way: a line of control characters alone has no runs and measures
    // zero wide.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, int(size2.x)), std::max(1, height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    int x = 0;
    for (const Run& r : runs) {
        SDL_Surface* part = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!part) continue;
        // Copies the pixels with their alpha as they are; blending onto the transparent black
        // surface would darken the soft edges of the glyphs.
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        // Lowers a run with a smaller ascent onto the baseline: 12 against a maximum of 15 starts
        // at y = 3.
        SDL_Rect dst{x, ascent - TTF_FontAscent(r.font), part->w, part->h};
        SDL_BlitSurface(part, nullptr, out, &dst);
        x += part->w;
        SDL_FreeSurface(part);
    }
    return out;
}

Texture* TextCache::Get(Renderer& renderer, const std::string& line, int size, bool bold) {
    // Textures belong to the renderer that made them; a new renderer starts a new cache.
    if (m_renderer != &renderer) {
        m_entries.clear();
        m_renderer = &renderer;
    }
    // Built in a kept buffer: asking for a cached line allocates nothing.
    m_key.clear();
    // Size 16, bold, "Hi" becomes "16b|Hi"; the letter ends the digits, so a line that starts with
    // a number cannot be mistaken for part of the size.
    m_key += std::to_string(size);
    m_key += bold ? "b|" : "r|";
    m_key += line;
    auto it = m_entries.find(m_key);
    if (it == m_entries.end()) {
        SDL_Surface* surface = Fonts::Instance().Render(line, size, bold);
        std::shared_ptr<Texture> texture = surface ? renderer.CreateTexture(surface) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        // A null texture is stored as well, so a line with nothing to draw is not rendered again
        // each frame.
        it = m_entries.emplace(m_key, Entry{texture, m_frame}).first;
    }
    it->second.lastFrame = m_frame;
    return it->second.texture.get();
}

void TextCache::EndFrame(int keepFrames) {
    ++m_frame;
    // With 120 frames kept, an entry last used in frame 10 survives until the counter reaches 131.
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = m_frame - it->second.lastFrame > keepFrames ? m_entries.erase(it) : std::next(it);
}

} // namespace engine
