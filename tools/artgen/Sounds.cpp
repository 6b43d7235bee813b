/*
 * Builds the effects and two music loops from sines and noise, as 16-bit samples. Each sound
 * starts as a silent Track of fixed length; Tone, Sweep and Noise add into it at given start
 * times, so overlapping notes simply sum. Samples reads the mix out once everything is in, because
 * only then is the peak known. Music lays out bars of chords on one Track in the same way, and
 * SynthesizeAllSounds collects the results under their resource names.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "tools/artgen/Art.h"

namespace artgen {

namespace {

constexpr double kTau = 6.283185307179586;

// A buffer of samples in [-1, 1] that notes and noises are mixed into.
class Track {
public:
    explicit Track(double seconds) : m_data(static_cast<size_t>(seconds * kSampleRate), 0.0) {}

    // A plucked tone: sine with two overtones and an exponential decay.
    void Tone(double start, double length, double hz, double gain, double decay = 6.0, double attack = 0.004) {
        size_t s0 = Index(start), n = Index(length);
        // What runs past the end of the track is dropped, closing fade included, so a track must
        // last at least start + length for a soft ending.
        for (size_t i = 0; i < n && s0 + i < m_data.size(); ++i) {
            double t = double(i) / kSampleRate;
            // The attack ramp lets the note start from zero, as a sudden start would click. The
            // default decay of 6.0 leaves about 5% after half a second.
            double env = std::min(1.0, t / attack) * std::exp(-decay * t);
            double tail = std::min(1.0, (length - t) / 0.01); // no click at the end
            double v = std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t) + 0.1 * std::sin(kTau * 3 * hz * t);
            // 1.4 is the sum of the partials' weights (1 + 0.3 + 0.1), so `gain` bounds the note's
            // peak.
            m_data[s0 + i] += gain * env * std::max(0.0, tail) * v / 1.4;
        }
    }

    // A pitch sweep (rising or falling), for start and end signals.
    void Sweep(double start, double length, double hz0, double hz1, double gain) {
        size_t s0 = Index(start), n = Index(length);
        double phase = 0;
        for (size_t i = 0; i < n && s0 + i < m_data.size(); ++i) {
            double t = double(i) / double(n);
            // The phase is summed step by step because the frequency moves; multiplying the
            // current hz by the time would give wrong pitches. From 500 to 1400 Hz the sweep
            // passes 950 halfway.
            phase += kTau * (hz0 + (hz1 - hz0) * t) / kSampleRate;
            double env = std::sin(3.14159265 * t);
            m_data[s0 + i] += gain * env * std::sin(phase);
        }
    }

    // Filtered noise with a decay: clicks, clacks and rattles. `brightness` 0..1 sets the filter.
    void Noise(double start, double length, double gain, double brightness, double decay, unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> uni(-1.0, 1.0);
        size_t s0 = Index(start), n = Index(length);
        double low = 0;
        for (size_t i = 0; i < n && s0 + i < m_data.size(); ++i) {
            double t = double(i) / kSampleRate;
            // A one-pole low-pass: `low` moves towards each new random value by the share
            // `brightness`. 1 passes the noise unchanged, 0 gives silence, and small values are
            // duller and also quieter.
            low += brightness * (uni(rng) - low);
            m_data[s0 + i] += gain * std::exp(-decay * t) * low;
        }
    }

    std::vector<short> Samples() const {
        double peak = 0;
        for (double v : m_data) peak = std::max(peak, std::abs(v));
        // Only loud mixes are scaled, and as a whole, so the balance between notes stays: a peak
        // of 1.8 gives 0.5. Quiet tracks keep their level.
        double scale = peak > 0.9 ? 0.9 / peak : 1.0;
        std::vector<short> out(m_data.size());
        for (size_t i = 0; i < m_data.size(); ++i)
            out[i] = short(std::lround(std::clamp(m_data[i] * scale, -1.0, 1.0) * 32000));
        return out;
    }

private:
    static size_t Index(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate); }
    std::vector<double> m_data;
};

// Twelve semitones double the frequency: 0 is 440 Hz, 12 is 880 and -12 is 220.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::vector<short> Music(double bpm, const std::vector<std::vector<int>>& chords, int bars, double gain) {
    // Four beats to the bar: at 84 bpm a beat is about 0.714 s and 4 bars about 11.4 s. Neither
    // `chords` nor a chord in it may be empty, as their sizes are divisors below.
    double beat = 60.0 / bpm;
    Track t(beat * 4 * bars);
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar) % chords.size()];
        double b0 = bar * 4 * beat;
        // The bass is the chord's first note two octaves down. It ends with the bar, as the last
        // eighth does, so both have faded out where the loop restarts.
        t.Tone(b0, beat * 4, Note(chord[0] - 24), gain * 0.9, 1.2);
        for (int k = 0; k < 8; ++k) // arpeggio in eighths
            t.Tone(b0 + k * beat / 2, beat / 2, Note(chord[static_cast<size_t>(k) % chord.size()]), gain * 0.5, 5.0);
        for (int k = 0; k < 4; ++k) t.Noise(b0 + k * beat, 0.05, gain * (k % 2 ? 0.25 : 0.15), 0.9, 60, 7u + unsigned(k));
    }
    return t.Samples();
}

} // namespace

std::vector<SoundArt> SynthesizeAllSounds() {
    std::vector<SoundArt> out;
    auto add = [&out](std::string name, const Track& t) { out.push_back({"Sound/Effect/" + std::move(name), t.Samples()}); };

    { Track t(0.06); t.Noise(0, 0.06, 0.8, 0.6, 90, 1); t.Tone(0, 0.05, 1800, 0.3, 80); add("UI_CLICK", t); }
    { Track t(0.5); t.Tone(0, 0.2, Note(3), 0.7); t.Tone(0.16, 0.34, Note(10), 0.8); add("BET_START", t); }
    { Track t(0.5); t.Tone(0, 0.2, Note(10), 0.7); t.Tone(0.16, 0.34, Note(3), 0.8); add("BET_END", t); }
    {
        Track t(1.2);
        const int up[] = {0, 4, 7, 12, 16};
        for (int i = 0; i < 5; ++i) t.Tone(i * 0.1, 0.7, Note(up[i] + 3), 0.6, 3.0);
        add("JACKPOT", t);
    }
    {
        Track t(0.9);
        // Odd hits come 0.03 s late, so the gaps alternate between 0.14 and 0.08 s. The gain falls
        // from 0.9 to 0.3, and a different seed per hit keeps them from sounding identical.
        for (int i = 0; i < 7; ++i) t.Noise(i * 0.11 + (i % 2) * 0.03, 0.08, 0.9 - i * 0.1, 0.5, 40, 20u + unsigned(i));
        add("DICE_DROP", t);
    }
    { Track t(0.15); t.Noise(0, 0.15, 0.9, 0.7, 45, 3); t.Tone(0, 0.12, 2600, 0.25, 40); add("CHIP_DROP", t); }
    { Track t(0.35); t.Noise(0, 0.35, 0.5, 0.15, 6, 4); t.Sweep(0, 0.35, 500, 1400, 0.15); add("CHIP_FLY", t); }
    {
        Track t(0.25);
        for (int i = 0; i < 3; ++i) t.Noise(i * 0.05, 0.08, 0.8, 0.75, 60, 30u + unsigned(i));
        add("CHIP_STATCK", t);
    }
    {
        Track t(0.6);
        for (int i = 0; i < 8; ++i) t.Noise(i * 0.06, 0.08, 0.7, 0.75, 60, 40u + unsigned(i));
        t.Tone(0.45, 0.15, 2400, 0.2, 20);
        add("CHIP_STATCK_PRIZE", t);
    }
    {
        Track t(2.4);
        const int melody[] = {0, 4, 7, 12, 7, 12, 16, 19};
        for (int i = 0; i < 8; ++i) t.Tone(i * 0.15, 0.9, Note(melody[i] + 3), 0.6, 2.5);
        // The closing chord enters over the ringing melody and ends exactly with the 2.4 s track,
        // so its fade still fits.
        for (int n : {3, 7, 10, 15}) t.Tone(1.2, 1.2, Note(n), 0.35, 1.5);
        add("MY_JACKPOT_BIG", t);
    }
    {
        Track t(1.2);
        const int melody[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i) t.Tone(i * 0.12, 0.6, Note(melody[i] + 3), 0.6, 3.0);
        add("MY_JACKPOT_SMALL", t);
    }
    {
        Track t(1.4);
        for (int i = 0; i < 6; ++i) t.Tone(i * 0.08, 1.0, Note(15 + (i % 3) * 5), 0.4, 2.0);
        add("LUCKYBAG_SHOW", t);
    }

    // Two short loops for the music stream: calm for the table, brisk for the shows.
    out.push_back({"Sound/Bgm/Bgm_Lobby", Music(84, {{0, 3, 7, 10}, {-4, 0, 3, 8}, {-2, 2, 5, 9}, {-5, -2, 2, 5}}, 4, 0.5)});
    out.push_back({"Sound/Bgm/Bgm_Show", Music(128, {{3, 7, 10, 15}, {5, 8, 12, 17}, {1, 5, 8, 13}, {-2, 3, 7, 10}}, 4, 0.55)});
    return out;
}

} // namespace artgen
