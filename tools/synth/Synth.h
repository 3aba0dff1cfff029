#pragma once
// A tiny offline synthesiser for the game's sound effects and music loops: oscillators with an
// ADSR envelope, pitch glide, vibrato, tremolo and simple filters, mixed from layers of notes.
// Times are in seconds, frequencies in Hz, levels linear (1 = full scale) unless named dB.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Triangle, Square, Noise };

struct Envelope {
  double attack = 0.005;  // rise from silence to full level
  double decay = 0.0;     // fall from full level to the sustain level
  double sustain = 1.0;   // level held until the note's gate ends
  double release = 0.02;  // fall to silence after the gate
};

// One sounding event of a layer. For noise, freq > 0 holds each random value for 1/freq s
// (a pitched, grainy noise); freq == 0 is plain white noise.
struct Note {
  double start = 0;
  double gate = 0;  // how long the note is held before its release starts
  double freq = 0;
};

struct Layer {
  Wave wave = Wave::Sine;
  std::vector<Note> notes;
  Envelope env;
  double glide = 1.0;                        // end/start frequency ratio, reached exponentially over each note's gate
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1 share of the level that pulses
  double lowpassFrom = 0, lowpassTo = 0;     // cutoff sweep over each gate; 0 = no low-pass
  double highpass = 0;                       // cutoff; 0 = no high-pass
  double gain = 1.0;
  uint32_t seed = 1;  // noise source; the same seed renders the same samples
};

struct Clip {
  std::string name;
  double length = 0;
  double peakDb = -3.0;  // the mix is scaled so its loudest sample sits here
  bool loop = false;     // sound past the end wraps to the start so the clip repeats seamlessly
  std::vector<Layer> layers;
};

class Synth {
 public:
  explicit Synth(int sampleRate) : rate_(sampleRate) {}

  int sampleRate() const { return rate_; }

  // Exactly round(length * rate) samples in [-1, 1], peak at clip.peakDb (silence stays silent).
  std::vector<float> render(const Clip& clip) const;

  // The layer alone, unscaled, starting at time 0 and long enough to hold every release tail.
  // With loopLength > 0 (samples) it is rendered as part of a loop that long: its noise repeats
  // with the loop and every note starts with settled filters, so the loop's end meets its start.
  std::vector<float> renderLayer(const Layer& layer, size_t loopLength = 0) const;

 private:
  int rate_;
};

}  // namespace synth
