// make_sounds: synthesizes every sound of the asset manifest (paths under Audio/) as mono Ogg
// Vorbis files at 44.1 kHz (libvorbis): short effects from noise and tones, and the music loops
// from a small pattern sequencer. usage: make_sounds MANIFEST OUT_DIR. Deterministic (fixed noise
// seed and fixed stream serial numbers).

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<float>;

struct Noise {
    std::uint32_t state = 0x12345678u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

Buffer silence(double seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Adds `src` into `dst` at `at` seconds with a gain.
void mix(Buffer& dst, const Buffer& src, double at, float gain) {
    std::size_t off = static_cast<std::size_t>(at * kRate);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// A tone with an exponential decay; `shape` 0 sine, 1 triangle, 2 square-ish.
Buffer tone(double freq, double seconds, double decay, int shape = 0, double attack = 0.004) {
    Buffer b = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += freq / kRate;
        double p = phase - std::floor(phase);
        double v = shape == 0   ? std::sin(2 * kPi * p)
                   : shape == 1 ? 4 * std::fabs(p - 0.5) - 1
                                : std::tanh(std::sin(2 * kPi * p) * 3.0) * 0.8;
        double env = std::min(1.0, t / attack) * std::exp(-t * decay);
        b[i] = static_cast<float>(v * env);
    }
    return b;
}

// A tone whose frequency glides from f0 to f1.
Buffer sweep(double f0, double f1, double seconds, double decay, int shape = 0) {
    Buffer b = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = f0 + (f1 - f0) * (t / seconds);
        phase += f / kRate;
        double p = phase - std::floor(phase);
        double v = shape == 0 ? std::sin(2 * kPi * p) : (p < 0.5 ? 0.7 : -0.7);
        b[i] = static_cast<float>(v * std::min(1.0, t / 0.004) * std::exp(-t * decay));
    }
    return b;
}

// Noise through a one-pole low-pass (`cutoff` 0..1) with a decay; `bandHigh` subtracts the
// low-passed part for a hiss.
Buffer noise(Noise& rng, double seconds, double decay, float cutoff, bool bandHigh = false, double attack = 0.002) {
    Buffer b = silence(seconds);
    float lp = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float n = rng.next();
        lp += (n - lp) * cutoff;
        float v = bandHigh ? n - lp : lp;
        b[i] = static_cast<float>(v * std::min(1.0, t / attack) * std::exp(-t * decay));
    }
    return b;
}

double note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void normalize(Buffer& b, float peak) {
    float m = 1e-6f;
    for (float v : b) m = std::max(m, std::fabs(v));
    for (float& v : b) v = v / m * peak;
}

// ---------------------------------------------------------------- effects

Buffer click(Noise& rng) {
    Buffer b = tone(1800, 0.06, 70, 0);
    mix(b, noise(rng, 0.03, 120, 0.6f), 0, 0.4f);
    return b;
}

Buffer alert() {
    Buffer b;
    mix(b, tone(note(76), 0.16, 14, 1), 0, 1);
    mix(b, tone(note(83), 0.3, 9, 1), 0.11, 1);
    return b;
}

Buffer threePoint() {
    Buffer b;
    int seq[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        mix(b, tone(note(seq[i]), 0.5, 6, 1), i * 0.07, 0.6f);
        mix(b, tone(note(seq[i] + 12), 0.4, 9, 0), i * 0.07, 0.25f);
    }
    return b;
}

Buffer bounce(Noise& rng) {
    // Low thump of a ball on a wooden floor: pitched-down body plus a short slap.
    Buffer b = sweep(150, 70, 0.22, 18, 0);
    mix(b, noise(rng, 0.04, 90, 0.25f), 0, 0.6f);
    return b;
}

Buffer buzzer() {
    Buffer b = tone(220, 1.0, 0.6, 2, 0.01);
    mix(b, tone(221.5, 1.0, 0.6, 2, 0.01), 0, 0.7f);
    std::size_t fade = kRate / 20;
    for (std::size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
    return b;
}

Buffer tick(Noise& rng) {
    Buffer b = tone(2600, 0.05, 90, 0);
    mix(b, noise(rng, 0.02, 200, 0.8f, true), 0, 0.3f);
    return b;
}

Buffer whoosh(Noise& rng) {
    Buffer b = silence(0.32);
    float lp = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::sin(kPi * t / 0.32);
        float cut = static_cast<float>(0.05 + 0.25 * t / 0.32);
        lp += (rng.next() - lp) * cut;
        b[i] = static_cast<float>(lp * env * env);
    }
    return b;
}

Buffer rimClank(Noise& rng) {
    Buffer b;
    for (double f : {420.0, 1130.0, 1710.0, 2460.0}) mix(b, tone(f, 0.5, 9 + f / 400, 0), 0, 0.35f);
    mix(b, noise(rng, 0.03, 100, 0.5f), 0, 0.5f);
    return b;
}

Buffer swish(Noise& rng) {
    return noise(rng, 0.35, 9, 0.9f, true, 0.05);
}

Buffer coin() {
    Buffer b;
    mix(b, tone(note(83), 0.08, 20, 2), 0, 0.5f);
    mix(b, tone(note(88), 0.35, 8, 2), 0.07, 0.5f);
    return b;
}

Buffer whistle() {
    Buffer b = silence(0.6);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = 2900 + 120 * std::sin(2 * kPi * 28 * t);
        phase += f / kRate;
        double env = std::min(1.0, t / 0.02) * std::min(1.0, (0.6 - t) / 0.05);
        b[i] = static_cast<float>(std::sin(2 * kPi * phase) * env);
    }
    return b;
}

Buffer gate(Noise& rng) {
    Buffer b = sweep(90, 60, 0.6, 4, 1);
    mix(b, noise(rng, 0.6, 5, 0.05f), 0, 0.8f);
    mix(b, tone(180, 0.1, 40, 0), 0.5, 0.6f);
    return b;
}

Buffer cheer(Noise& rng) {
    Buffer b = silence(1.6);
    float lp = 0, lp2 = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        lp += (rng.next() - lp) * 0.3f;
        lp2 += (lp - lp2) * 0.1f;
        double env = std::min(1.0, t / 0.25) * std::exp(-std::max(0.0, t - 0.5) * 2.5);
        b[i] = static_cast<float>((lp - lp2) * env * (1 + 0.3 * std::sin(2 * kPi * 7 * t)));
    }
    return b;
}

// A clean two-point basket: the net swish under a bright two-note chime.
Buffer twoPoint(Noise& rng) {
    Buffer b = noise(rng, 0.3, 11, 0.9f, true, 0.03);
    mix(b, tone(note(79), 0.35, 9, 1), 0.03, 0.45f);
    mix(b, tone(note(84), 0.45, 7, 1), 0.11, 0.5f);
    return b;
}

// Opening the timed gift: a paper tear, a pop and a sparkling rising arpeggio.
Buffer giftOpen(Noise& rng) {
    Buffer b = noise(rng, 0.18, 14, 0.5f, true, 0.04);
    mix(b, sweep(300, 900, 0.08, 30, 0), 0.15, 0.6f);
    int seq[] = {76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 6; ++i) {
        mix(b, tone(note(seq[i]), 0.4, 8, 0), 0.2 + i * 0.06, 0.4f);
        mix(b, tone(note(seq[i] + 12), 0.25, 14, 1), 0.2 + i * 0.06, 0.15f);
    }
    return b;
}

// A bought upgrade: a rising power-up sweep ending on a major chord.
Buffer upgrade() {
    Buffer b = sweep(220, 880, 0.32, 3, 1);
    for (int n : {72, 76, 79, 84}) mix(b, tone(note(n), 0.6, 5, 2), 0.3, 0.22f);
    return b;
}

// ---------------------------------------------------------------- music

struct Style {
    double bpm;
    int root;                 // midi note of the key
    std::vector<int> chords;  // scale-degree roots (semitones above the key), one per bar
    bool minor;
    int leadShape;            // 0 sine, 1 triangle, 2 square
    int drums;                // 0 light, 1 four-on-floor, 2 breakbeat
    std::vector<int> melody;  // semitones above the key per eighth note, -100 rest
};

Buffer kick() {
    Buffer b = sweep(120, 45, 0.25, 14, 0);
    return b;
}

Buffer snare(Noise& rng) {
    Buffer b = noise(rng, 0.18, 22, 0.7f, true);
    mix(b, tone(190, 0.1, 30, 1), 0, 0.5f);
    return b;
}

Buffer hat(Noise& rng) {
    return noise(rng, 0.05, 90, 0.9f, true);
}

Buffer music(Noise& rng, const Style& s) {
    double beat = 60.0 / s.bpm;
    int bars = static_cast<int>(s.chords.size());
    double length = bars * 4 * beat;
    Buffer out = silence(length);
    Buffer k = kick(), sn = snare(rng), h = hat(rng);
    int third = s.minor ? 3 : 4;
    for (int bar = 0; bar < bars; ++bar) {
        int r = s.root + s.chords[bar];
        double t0 = bar * 4 * beat;
        // Pads: the bar's triad, held.
        for (int iv : {0, third, 7}) mix(out, tone(note(r + iv + 12), 4 * beat, 0.5, 1, 0.08), t0, 0.10f);
        // Bass on every beat, octave jump on the off-beats.
        for (int b = 0; b < 8; ++b)
            mix(out, tone(note(r - 12 + (b % 2 ? 12 : 0)), beat * 0.45, 7, 2), t0 + b * beat / 2, 0.18f);
        // Drums.
        for (int b = 0; b < 4; ++b) {
            double tb = t0 + b * beat;
            if (s.drums == 1 || b % 2 == 0) mix(out, k, tb, 0.55f);
            if (s.drums == 2 && b == 3) mix(out, k, tb + beat / 2, 0.45f);
            if (b % 2 == 1) mix(out, sn, tb, s.drums == 0 ? 0.18f : 0.3f);
            mix(out, h, tb + beat / 2, 0.12f);
            if (s.drums > 0) mix(out, h, tb, 0.07f);
        }
        // Lead melody, eight eighth notes per bar.
        for (int e = 0; e < 8; ++e) {
            int m = s.melody[(bar * 8 + e) % s.melody.size()];
            if (m <= -100) continue;
            mix(out, tone(note(s.root + 12 + m), beat * 0.5, 5, s.leadShape), t0 + e * beat / 2, 0.14f);
        }
    }
    // Wrap the tails of the last notes onto the start, so the loop joins seamlessly.
    std::size_t n = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = n; i < out.size(); ++i) out[i - n] += out[i];
    out.resize(n);
    return out;
}

std::vector<Style> styles() {
    const int R = -100;
    return {
        // 1 street: funky, major, breakbeat
        {102, 57, {0, 0, 5, 7, 0, 0, 5, 7}, false, 2, 2, {0, R, 4, 7, R, 9, 7, 4, 5, R, 4, 2, 0, R, R, R}},
        // 2 gym: bright pop, four on the floor
        {120, 60, {0, 7, 9, 5, 0, 7, 9, 5}, false, 1, 1, {7, 7, 9, 7, 4, R, 2, 4, 5, 5, 4, 2, 0, R, 2, R}},
        // 3 beach: relaxed, light drums
        {96, 62, {0, 5, 0, 7, 0, 5, 7, 0}, false, 0, 0, {4, R, 7, R, 9, 7, 4, R, 2, R, 4, 2, 0, R, R, R}},
        // 4 neon: minor synthwave
        {110, 57, {0, 8, 3, 10, 0, 8, 3, 10}, true, 2, 1, {0, 3, 7, 10, 12, 10, 7, 3, 5, 7, 8, 7, 5, 3, 2, R}},
        // 5 arena: driving, minor
        {128, 52, {0, 0, 8, 10, 0, 0, 8, 7}, true, 2, 2, {12, R, 12, 10, 7, R, 7, 10, 12, R, 15, 12, 10, R, 7, R}},
        // 6 galaxy: spacey, major-ish, light
        {90, 64, {0, 9, 5, 7, 0, 9, 5, 4}, false, 0, 0, {12, R, 7, R, 4, R, 7, 11, 12, R, R, 14, 12, R, R, R}},
        // menu
        {112, 60, {0, 9, 5, 7, 0, 9, 5, 7}, false, 1, 2, {0, 4, 7, 4, 9, 7, 4, 2, 0, R, 2, 4, 5, 4, 2, R}},
    };
}

// Vorbis quality (-0.1..1) of the music loops and of the short effects: the loops are long and
// soft-edged, the effects short and sharp.
constexpr float kMusicQuality = 0.1f;
constexpr float kEffectQuality = 0.4f;

// Encodes `b` as one mono Ogg Vorbis stream. The decoder gives back exactly b.size() samples
// (the last page's granule position ends the stream there), so a loop joins without a gap.
bool writeOgg(const std::filesystem::path& path, const Buffer& b, float quality, int serial) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_page og;
    ogg_packet op;
    auto writePage = [&] {
        f.write(reinterpret_cast<const char*>(og.header), og.header_len);
        f.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og) != 0) writePage();

    constexpr std::size_t kChunk = 4096;
    bool ended = false;
    for (std::size_t at = 0; !ended;) {
        const std::size_t n = std::min(kChunk, b.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        } else {
            float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) in[0][i] = std::max(-1.0f, std::min(1.0f, b[at + i]));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    writePage();
                    if (ogg_page_eos(&og)) ended = true;
                }
            }
        }
        if (n == 0 && !ended) ended = true;  // nothing was left to flush
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sounds MANIFEST OUT_DIR\n");
        return 2;
    }
    Noise rng;
    std::vector<Style> st = styles();
    std::map<std::string, std::function<Buffer()>> makers = {
        {"Audio/1", [&] { return click(rng); }},      {"Audio/5", [&] { return threePoint(); }},
        {"Audio/7", [&] { return bounce(rng); }},     {"Audio/9", [&] { return buzzer(); }},
        {"Audio/10", [&] { return alert(); }},        {"Audio/12", [&] { return tick(rng); }},
        {"Audio/20", [&] { return whoosh(rng); }},    {"Audio/rim", [&] { return rimClank(rng); }},
        {"Audio/swish", [&] { return swish(rng); }},  {"Audio/coin", [&] { return coin(); }},
        {"Audio/whistle", [&] { return whistle(); }}, {"Audio/gate", [&] { return gate(rng); }},
        {"Audio/cheer", [&] { return cheer(rng); }},  {"Audio/menu", [&] { return music(rng, st[6]); }},
        {"Audio/2", [&] { return gate(rng); }},       {"Audio/4", [&] { return twoPoint(rng); }},
        {"Audio/8", [&] { return rimClank(rng); }},   {"Audio/gift_open", [&] { return giftOpen(rng); }},
        {"Audio/upgrade", [&] { return upgrade(); }},
    };
    for (int k = 1; k <= 6; ++k)
        makers["Audio/t" + std::to_string(k)] = [&, k] { return music(rng, st[static_cast<std::size_t>(k - 1)]); };

    std::ifstream manifest(argv[1]);
    if (!manifest) {
        std::fprintf(stderr, "make_sounds: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string line;
    int failures = 0;
    int serial = 1;
    while (std::getline(manifest, line)) {
        if (line.rfind("Audio/", 0) != 0) continue;
        auto it = makers.find(line);
        if (it == makers.end()) {
            std::fprintf(stderr, "make_sounds: no recipe for '%s'\n", line.c_str());
            ++failures;
            continue;
        }
        Buffer b = it->second();
        bool isMusic = line.rfind("Audio/t", 0) == 0 || line == "Audio/menu";
        normalize(b, isMusic ? 0.7f : 0.9f);
        const std::filesystem::path out = std::filesystem::path(argv[2]) / line;
        if (!writeOgg(out.string() + ".ogg", b, isMusic ? kMusicQuality : kEffectQuality, serial++)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", line.c_str());
            ++failures;
        }
        // A WAV of an earlier build would be found first and go stale: only the Ogg stays.
        std::error_code ec;
        std::filesystem::remove(out.string() + ".wav", ec);
    }
    return failures ? 1 : 0;
}
