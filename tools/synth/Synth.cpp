#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEndFadeSeconds = 0.005;  // keeps a clip that is cut mid-sound from clicking
// In a looping clip each note's oscillator and filters run this long before the note, silently,
// so they start settled: otherwise the end (settled) and the start (settling from rest) would
// not meet. 50 ms is many time constants of any cutoff a recipe may use.
constexpr double kLoopWarmupSeconds = 0.05;

// Level of an envelope t seconds into a note held for `gate` seconds.
double envelopeLevel(const Envelope& e, double t, double gate) {
  auto held = [&e](double u) {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) return 1.0 - (1.0 - e.sustain) * u / e.decay;
    return e.sustain;
  };
  if (t < gate) return held(t);
  const double r = t - gate;
  if (r >= e.release) return 0.0;
  const double k = 1.0 - r / e.release;
  return held(gate) * k * k;  // a squared ramp sounds like a natural decay, not a cut
}

// Softens the jumps of the square wave so it does not alias into a harsh buzz.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  double next() {  // uniform in [-1, 1]
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<double>(s_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t s_;
};

}  // namespace

std::vector<float> Synth::renderLayer(const Layer& layer, size_t loopLength) const {
  double end = 0;
  for (const Note& n : layer.notes) end = std::max(end, n.start + n.gate + layer.env.release);
  std::vector<float> out(static_cast<size_t>(std::ceil(end * rate_)) + 1, 0.0f);
  Noise noise(layer.seed);
  const double rate = rate_;
  // In a loop the noise repeats with the loop, so the sample after the last one is the first.
  std::vector<double> loopNoise(layer.wave == Wave::Noise ? loopLength : 0);
  for (double& v : loopNoise) v = noise.next();
  auto noiseAt = [&](long sample) {
    if (loopNoise.empty()) return noise.next();
    const auto n = static_cast<long>(loopNoise.size());
    return loopNoise[static_cast<size_t>(((sample % n) + n) % n)];
  };
  const double warmup = loopLength > 0 ? kLoopWarmupSeconds : 0.0;
  const double vibratoSwing = std::exp2(layer.vibratoDepth / 12.0) - 1.0;

  for (const Note& note : layer.notes) {
    const auto first = static_cast<long>(std::lround(note.start * rate));
    const auto count = static_cast<long>(std::ceil((note.gate + layer.env.release) * rate));
    const long lead = std::lround(warmup * rate);
    // Start the phase so that it is 0 when the note starts, as if the oscillator had been running.
    double phase = -static_cast<double>(lead) * note.freq / rate;
    phase -= std::floor(phase);
    double held = noiseAt(first - lead);
    double lp1 = 0, lp2 = 0, hpState = 0;
    for (long i = -lead; i < count && first + i < static_cast<long>(out.size()); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double progress = note.gate > 0 ? std::clamp(t / note.gate, 0.0, 1.0) : 1.0;
      double freq = note.freq * std::pow(layer.glide, progress);
      // Linear in frequency so a whole number of vibrato cycles adds no phase: loops stay in tune
      // with themselves. The swing up is vibratoDepth semitones.
      if (layer.vibratoDepth > 0) freq *= 1.0 + vibratoSwing * std::sin(kTwoPi * layer.vibratoRate * t);
      const double dt = freq / rate;

      double x = 0;
      switch (layer.wave) {
        case Wave::Sine: x = std::sin(kTwoPi * phase); break;
        case Wave::Triangle:  // in phase with the sine: starts at 0 and rises, so loops meet cleanly
          x = 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
          break;
        case Wave::Square:
          x = phase < 0.5 ? 1.0 : -1.0;
          x += polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5, 1.0), dt);
          break;
        case Wave::Noise:
          if (freq <= 0) {
            x = noiseAt(first + i);
          } else {
            if (phase + dt >= 1.0) held = noiseAt(first + i);
            x = held;
          }
          break;
      }
      phase += dt;
      phase -= std::floor(phase);

      if (layer.lowpassFrom > 0) {
        const double cutoff = layer.lowpassFrom * std::pow(layer.lowpassTo / layer.lowpassFrom, progress);
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
        lp1 += a * (x - lp1);
        lp2 += a * (lp1 - lp2);
        x = lp2;
      }
      if (layer.highpass > 0) {
        hpState += (1.0 - std::exp(-kTwoPi * layer.highpass / rate)) * (x - hpState);
        x -= hpState;
      }
      if (i < 0) continue;  // still settling the filters
      double level = layer.gain * envelopeLevel(layer.env, t, note.gate);
      if (layer.tremoloDepth > 0)
        level *= 1.0 - layer.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremoloRate * t));
      out[static_cast<size_t>(first + i)] += static_cast<float>(level * x);
    }
  }
  return out;
}

std::vector<float> Synth::render(const Clip& clip) const {
  const auto n = static_cast<size_t>(std::lround(clip.length * rate_));
  std::vector<float> mix(n, 0.0f);
  if (n == 0) return mix;
  for (const Layer& layer : clip.layers) {
    const std::vector<float> v = renderLayer(layer, clip.loop ? n : 0);
    for (size_t i = 0; i < v.size(); ++i) {
      if (i < n) {
        mix[i] += v[i];
      } else if (clip.loop) {
        mix[i % n] += v[i];
      }
    }
  }
  if (!clip.loop) {
    const size_t fade = std::min(n, static_cast<size_t>(kEndFadeSeconds * rate_));
    for (size_t i = 0; i < fade; ++i) mix[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  if (peak > 0) {
    const auto scale = static_cast<float>(std::pow(10.0, clip.peakDb / 20.0) / peak);
    for (float& s : mix) s *= scale;
  }
  return mix;
}

}  // namespace synth
