// Synthesises the widget's three sounds and writes them as 16-bit PCM mono
// WAV files at 44.1 kHz:
//   lock.wav  a soft mechanical click-clack (locking and unlocking)
//   ting.wav  a small bright bell (functions on, closing the help)
//   till.wav  a little cash-register chime (opening the help)
// Everything is computed: no recordings, no randomness beyond a fixed seed, so
// the files are the same on every build.
//
//   make_sounds <output folder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * rate), 0.0);
}

// A deterministic white-noise source in -1..1.
class Noise {
public:
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    }

private:
    uint64_t state_ = 0x5157u;
};

// A decaying sine partial starting at `at` seconds.
void addPartial(Samples& s, double at, double freq, double amp, double decaySeconds,
                double phase = 0) {
    // A partial near or above half the sample rate would fold back as a
    // stray whistle; the ear would not hear it where it belongs anyway.
    if (freq >= 0.45 * rate)
        return;
    const size_t start = static_cast<size_t>(at * rate);
    for (size_t i = start; i < s.size(); ++i) {
        const double t = static_cast<double>(i - start) / rate;
        const double env = std::exp(-t / decaySeconds);
        if (env < 1e-4)
            break;
        s[i] += amp * env * std::sin(2 * pi * freq * t + phase);
    }
}

// A short burst of band-limited noise: the strike of metal on metal.
void addStrike(Samples& s, Noise& noise, double at, double amp, double decaySeconds,
               double brightness) {
    const size_t start = static_cast<size_t>(at * rate);
    double low = 0, high = 0;
    for (size_t i = start; i < s.size(); ++i) {
        const double t = static_cast<double>(i - start) / rate;
        const double env = std::exp(-t / decaySeconds);
        if (env < 1e-4)
            break;
        // One-pole low-pass, then the difference to a slower one: a band-pass
        // whose centre rises with brightness.
        const double n = noise.next();
        low += brightness * (n - low);
        high += 0.05 * (low - high);
        s[i] += amp * env * (low - high);
    }
}

// A struck metal latch: a noisy tick, a few short metallic resonances and a
// soft low knock of the body.
void addLatch(Samples& s, Noise& noise, double at, double pitch, double amp) {
    addStrike(s, noise, at, amp * 1.0, 0.0025, 0.55);
    addPartial(s, at, 1870 * pitch, amp * 0.35, 0.012);
    addPartial(s, at, 3110 * pitch, amp * 0.22, 0.008, 0.7);
    addPartial(s, at, 4930 * pitch, amp * 0.12, 0.005, 1.9);
    addPartial(s, at, 190 * pitch, amp * 0.45, 0.018);
}

// A small bell: inharmonic partials of a struck bowl, the high ones dying first.
void addBell(Samples& s, Noise& noise, double at, double freq, double amp, double ring) {
    static const struct {
        double ratio, amp, decay;
    } partials[] = {{1.0, 1.0, 1.0},    {2.0, 0.45, 0.55},  {2.76, 0.38, 0.42},
                    {5.40, 0.16, 0.20}, {8.93, 0.07, 0.10}, {0.5, 0.10, 0.9}};
    for (const auto& p : partials)
        addPartial(s, at, freq * p.ratio, amp * p.amp, ring * p.decay, p.ratio);
    addStrike(s, noise, at, amp * 0.25, 0.0015, 0.8);
}

// Removes any offset, scales the loudest sample to `peak` (0.5 is about -6
// dBFS) and fades both ends so playback starts and stops without a click.
void finish(Samples& s, double peak, double fadeIn, double fadeOut) {
    double mean = 0;
    for (double v : s)
        mean += v;
    mean /= static_cast<double>(s.size());
    // Gentle high-pass at about 20 Hz against any slow drift.
    double prevIn = 0, prevOut = 0;
    const double r = std::exp(-2 * pi * 20.0 / rate);
    for (double& v : s) {
        const double in = v - mean;
        const double out = in - prevIn + r * prevOut;
        prevIn = in;
        prevOut = out;
        v = out;
    }
    const size_t in = static_cast<size_t>(fadeIn * rate), out = static_cast<size_t>(fadeOut * rate);
    for (size_t i = 0; i < in && i < s.size(); ++i)
        s[i] *= 0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / static_cast<double>(in));
    for (size_t i = 0; i < out && i < s.size(); ++i)
        s[s.size() - 1 - i] *=
            0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / static_cast<double>(out));
    double loudest = 0;
    for (double v : s)
        loudest = std::max(loudest, std::fabs(v));
    if (loudest > 0)
        for (double& v : s)
            v *= peak / loudest;
}

void put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

void put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    f.write(b, 4);
}

bool writeWav(const std::string& path, const Samples& s) {
    const std::string temporary = path + ".part";
    std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    put32(f, 16);       // size of the format chunk
    put16(f, 1);        // PCM
    put16(f, 1);        // mono
    put32(f, rate);     // samples per second
    put32(f, rate * 2); // bytes per second
    put16(f, 2);        // bytes per frame
    put16(f, 16);       // bits per sample
    f.write("data", 4);
    put32(f, dataBytes);
    for (double v : s) {
        const double clipped = std::max(-1.0, std::min(1.0, v));
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767))));
    }
    f.close();
    return f.good() && std::rename(temporary.c_str(), path.c_str()) == 0;
}

Samples lockSound() {
    Noise noise;
    Samples s = silence(0.26);
    addLatch(s, noise, 0.004, 1.0, 1.0);  // click: the bolt leaves its catch
    addLatch(s, noise, 0.105, 0.78, 0.8); // clack: it lands, a little lower
    return s;
}

Samples tingSound() {
    Noise noise;
    Samples s = silence(0.55);
    addBell(s, noise, 0.003, 2637.0, 1.0, 0.16); // E7
    return s;
}

Samples tillSound() {
    Noise noise;
    Samples s = silence(0.6);
    addLatch(s, noise, 0.004, 1.15, 0.55); // the drawer's catch
    addLatch(s, noise, 0.045, 0.9, 0.45);
    addBell(s, noise, 0.085, 1975.5, 1.0, 0.17); // B6, then
    addBell(s, noise, 0.185, 2637.0, 0.8, 0.14); // E7: a bright "ching"
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const struct {
        const char* name;
        Samples samples;
    } sounds[] = {{"lock.wav", lockSound()}, {"ting.wav", tingSound()}, {"till.wav", tillSound()}};
    for (auto sound : sounds) {
        finish(sound.samples, 0.5, 0.002, 0.03);
        const std::string path = dir + "/" + sound.name;
        if (!writeWav(path, sound.samples)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
