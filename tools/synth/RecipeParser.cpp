/*
 * Turns recipe text into a list of clips, one line at a time. Each parse runs its own Reader,
 * which cuts off comments, separates the notes after '|' and acts on the first word: a clip line
 * opens a clip, and tone or seq lines add layers to the clip opened last. Errors travel back as a
 * false return with the message stored in the Reader, and the first one ends the parse. The
 * closing check after the last line is needed because a clip without layers is otherwise noticed
 * only when the next clip begins.
 */
#include "tools/synth/RecipeParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace synth {
namespace {

// Long enough for a tune that plays a good minute before it repeats; a longer clip is a slip.
constexpr double kMaxClipSeconds = 120.0;

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Keeps empty fields and returns at least one element, so callers may index [0] unchecked, and
// "1,,2" yields an empty middle part that number() then rejects.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1)
    out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}

std::optional<double> number(const std::string& s) {
  double v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  // The whole string has to be consumed, so "3x" fails. from_chars also accepts "inf" and "nan",
  // hence the finiteness test.
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A comment starts at a '#' that begins the line or follows a blank, so sharps such as C#5 survive.
size_t commentStart(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return i;
  }
  return std::string::npos;
}

uint32_t hashName(const std::string& s) {  // FNV-1a: a stable seed per clip across runs and machines
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Deterministic randomness for repeat jitter and detune, so regenerating gives the same files.
class Dice {
 public:
  explicit Dice(uint32_t seed) : s_(seed ? seed : 1u) {}
  double unit() {  // [0, 1)
    s_ = s_ * 1664525u + 1013904223u;
    // Drops the weaker low 8 bits and divides the remaining 24 by 2^24, so the largest result
    // stays just below 1.
    return static_cast<double>(s_ >> 8) / 16777216.0;
  }

 private:
  uint32_t s_;
};

// Parses one recipe line at a time; the first error stops the parse.
class Reader {
 public:
  Reader(std::string source, int rate) : source_(std::move(source)), rate_(rate) {}

  bool line(const std::string& raw, int lineNo) {
    line_ = lineNo;
    // The comment goes first, so a '|' inside it is not taken for the start of notes. With no
    // comment, npos keeps the whole line.
    std::string text = raw.substr(0, commentStart(raw));
    const size_t bar = text.find('|');
    const std::string notes = bar == std::string::npos ? "" : text.substr(bar + 1);
    // Kept apart from the notes text, because a bar with nothing after it must still be refused on
    // clip and tone lines.
    const bool hasBar = bar != std::string::npos;
    if (hasBar) text = text.substr(0, bar);
    const std::vector<std::string> w = words(text);
    if (w.empty()) return hasBar ? fail("notes without a seq layer") : true;
    if (w[0] == "clip") return hasBar ? fail("clip lines take no notes") : clip(w);
    if (w[0] == "tone" || w[0] == "seq") {
      // layer() takes clips_.back(), which needs at least one clip.
      if (clips_.empty()) return fail("'" + w[0] + "' before any clip");
      if (w[0] == "tone" && hasBar) return fail("tone layers take no notes; use seq");
      return layer(w, w[0] == "seq", hasBar, notes);
    }
    return fail("unknown keyword '" + w[0] + "' (expected clip, tone or seq)");
  }

  // Checks only the newest clip: clip() calls this before opening another, so earlier ones have
  // already passed.
  bool finish() {
    if (!clips_.empty() && clips_.back().layers.empty()) {
      // Points the message at the clip's own line instead of the line where the gap was noticed.
      line_ = clipLine_;
      return fail("clip '" + clips_.back().name + "' has no layers");
    }
    return true;
  }

  // Moves the clips out, so call it once, after finish() has succeeded.
  std::vector<Clip> take() { return std::move(clips_); }
  const std::string& error() const { return error_; }

 private:
  // Returns false so callers can report and leave in one statement; line_ must already hold the
  // line to blame.
  bool fail(const std::string& what) {
    error_ = source_ + ":" + std::to_string(line_) + ": " + what;
    return false;
  }

  bool clip(const std::vector<std::string>& w) {
    if (!finish()) return false;
    if (w.size() < 3) return fail("expected 'clip NAME SECONDS [peak=DB] [loop]'");
    for (char c : w[1]) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return fail("bad clip name '" + w[1] + "'");
    }
    if (names_.count(w[1])) return fail("clip '" + w[1] + "' is defined twice");
    Clip c;
    c.name = w[1];
    const auto len = number(w[2]);
    if (!len || *len <= 0 || *len > kMaxClipSeconds)
      return fail("clip length '" + w[2] + "' is not in (0, 120] seconds");
    c.length = *len;
    for (size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "loop") {
        c.loop = true;
      } else if (w[i].rfind("peak=", 0) == 0) {
        const auto db = number(w[i].substr(5));
        if (!db || *db > 0 || *db < -40) return fail("peak '" + w[i].substr(5) + "' is not in [-40, 0] dB");
        c.peakDb = *db;
      } else {
        return fail("unknown clip option '" + w[i] + "'");
      }
    }
    // Must precede the push_back, which moves the name out of c.
    names_.insert(c.name);
    clips_.push_back(std::move(c));
    clipLine_ = line_;
    return true;
  }

  // Reads "K=a,b,..." values of exactly `n` numbers (or 1..n when `upTo`).
  bool values(const std::string& key, const std::string& v, size_t n, bool upTo, std::vector<double>& out) {
    out.clear();
    for (const std::string& part : split(v, ',')) {
      const auto x = number(part);
      if (!x) return fail("bad number '" + part + "' in " + key + "=");
      out.push_back(*x);
    }
    // split() gives at least one part, so with upTo only the upper limit needs testing.
    if (out.size() > n || (!upTo && out.size() != n)) {
      return fail(key + "= takes " + std::to_string(n) + " number" + (n > 1 ? "s" : ""));
    }
    return true;
  }

  bool frequencyOk(double hz, const std::string& what) {
    if (hz <= 0 || hz >= rate_ / 2.0) {
      return fail(what + " " + std::to_string(hz) + " Hz is outside (0, " + std::to_string(rate_ / 2) + ") Hz");
    }
    return true;
  }

  // Builds the layer locally and appends it only at the end, so a failed line leaves the clip
  // without a partial layer.
  bool layer(const std::vector<std::string>& w, bool seq, bool hasBar, const std::string& noteText) {
    Clip& clip = clips_.back();
    if (w.size() < 2) return fail("expected a wave after '" + w[0] + "'");
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"noise", Wave::Noise}};
    const auto wave = kWaves.find(w[1]);
    if (wave == kWaves.end()) return fail("unknown wave '" + w[1] + "' (expected sine, triangle, square or noise)");

    Layer L;
    L.wave = wave->second;
    // Mixing in the layer's position gives layers of one clip different seeds. Renaming the clip
    // or reordering its layers therefore changes noise, jitter and detune.
    L.seed = hashName(clip.name) ^ (0x9E3779B9u * static_cast<uint32_t>(clip.layers.size() + 1));
    // A dur or every of -1, and a freq or bpm of 0, mean "not given"; the range checks below keep
    // a recipe from setting those values itself.
    double at = 0, freq = 0, freqTo = 0, dur = -1, bpm = 0, legato = 0.85, every = -1, jitter = 0, detune = 0;
    int repeat = 1;
    std::vector<double> v;
    for (size_t i = 2; i < w.size(); ++i) {
      const size_t eq = w[i].find('=');
      if (eq == std::string::npos) return fail("expected key=value, got '" + w[i] + "'");
      const std::string key = w[i].substr(0, eq), val = w[i].substr(eq + 1);
      const bool isSweep = val.find('>') != std::string::npos;
      // A single value fills both ends: "440" gives 440 and 440, while "440>220" gives 440 and
      // 220.
      auto sweep = [&](double& from, double& to) {
        const std::vector<std::string> ends = split(val, '>');
        const auto a = number(ends[0]);
        const auto b = ends.size() == 2 ? number(ends[1]) : a;
        if (ends.size() > 2 || !a || !b) return fail("bad value '" + val + "' in " + key + "= (expected HZ or HZ>HZ)");
        from = *a;
        to = *b;
        return frequencyOk(from, key + "=") && frequencyOk(to, key + "=");
      };
      bool ok = true;
      // On a seq, freq= skips this branch and is refused further down, since the notes supply the
      // pitch.
      if (key == "freq" && !seq) {
        ok = sweep(freq, freqTo);
      } else if (key == "lp") {
        ok = sweep(L.lowpassFrom, L.lowpassTo);
      } else if (isSweep) {
        ok = fail("only freq= and lp= can sweep with '>'");
      } else if (key == "env") {
        ok = values(key, val, 4, false, v);
        if (ok) L.env = {v[0], v[1], v[2], v[3]};
        if (ok && (v[0] < 0 || v[1] < 0 || v[3] < 0 || v[2] < 0 || v[2] > 1)) {
          ok = fail("env= needs times >= 0 and a sustain level in [0, 1]");
        }
      } else if (key == "vib" || key == "trem") {
        ok = values(key, val, 2, false, v);
        // A tremolo depth above 1 would push the level below zero in the synthesiser.
        if (ok && (v[0] < 0 || v[1] < 0 || (key == "trem" && v[1] > 1))) ok = fail(key + "= values out of range");
        if (ok && key == "vib") {
          L.vibratoRate = v[0];
          L.vibratoDepth = v[1];
        }
        if (ok && key == "trem") {
          L.tremoloRate = v[0];
          L.tremoloDepth = v[1];
        }
      } else if (key == "repeat") {
        ok = values(key, val, 2, true, v);
        // The range is checked before the cast, because converting a double that does not fit an
        // int is undefined.
        if (ok && (v[0] < 1 || v[0] > 1000 || v[0] != std::floor(v[0]))) ok = fail("repeat count must be 1..1000");
        if (ok) {
          repeat = static_cast<int>(v[0]);
          every = v.size() > 1 ? v[1] : -1;
        }
        // Without this, a negative interval would pass for "not given" and be replaced by the
        // pattern's length.
        if (ok && v.size() > 1 && every <= 0) ok = fail("repeat interval must be > 0");
      } else {
        static const std::set<std::string> kScalars = {"at",  "dur",    "gain",   "glide", "hp",
                                                       "bpm", "legato", "jitter", "detune"};
        if (!kScalars.count(key) || (key == "dur" && seq) || ((key == "bpm" || key == "legato") && !seq)) {
          return fail("unknown option '" + key + "' for " + w[0]);
        }
        ok = values(key, val, 1, false, v);
        if (!ok) return false;
        const double x = v[0];
        if (key == "at") at = x;
        if (key == "dur") dur = x;
        if (key == "gain") L.gain = x;
        // Semitones become a frequency ratio: 12 gives 2, -12 gives 0.5.
        if (key == "glide") L.glide = std::exp2(x / 12.0);
        if (key == "hp") {
          ok = frequencyOk(x, "hp=");
          L.highpass = x;
        }
        if (key == "bpm") bpm = x;
        if (key == "legato") legato = x;
        if (key == "jitter") jitter = x;
        if (key == "detune") detune = x;
        // Tests several variables at once, but only the current key can have changed since the
        // last pass, so naming that key is right.
        if (ok && (at < 0 || L.gain < 0 || L.gain > 4 || jitter < 0 || detune < 0)) ok = fail(key + "= out of range");
        if (ok && key == "legato" && (legato <= 0 || legato > 1)) ok = fail("legato= must be in (0, 1]");
        if (ok && key == "bpm" && (bpm < 10 || bpm > 600)) ok = fail("bpm= must be in [10, 600]");
        if (ok && key == "dur" && dur <= 0) ok = fail("dur= must be > 0");
      }
      if (!ok) return false;
    }

    // The pattern: one note for a tone, the phrase for a seq; then its repeats.
    std::vector<Note> pattern;
    double patternLength = 0;
    if (!seq) {
      if (freq == 0 && L.wave != Wave::Noise) return fail("tone needs freq=");
      // A sweep overrides glide=: 440>220 gives 0.5. Noise without freq= has both ends 0, so it
      // never reaches the division.
      if (freqTo != freq) L.glide = freqTo / freq;
      // Without dur= the tone holds to the clip's end: at=0.5 in a 2 s clip gives 1.5 s. If at=
      // lies past the end this is negative, but the start check below rejects the note.
      pattern.push_back({0, dur > 0 ? dur : clip.length - at, freq});
      patternLength = pattern.back().gate;
    } else {
      if (bpm == 0) return fail("seq needs bpm=");
      if (!hasBar || words(noteText).empty()) return fail("seq needs notes after '|'");
      const double beat = 60.0 / bpm;
      for (const std::string& n : words(noteText)) {
        const std::vector<std::string> parts = split(n, ':');
        const auto beats = parts.size() == 2 ? number(parts[1]) : std::optional<double>(1.0);
        if (parts.size() > 2 || !beats || *beats <= 0) return fail("bad note length in '" + n + "'");
        if (parts[0] != "r" && parts[0] != "-") {
          const double hz = RecipeParser::noteFrequency(parts[0]);
          if (hz == 0) return fail("bad note '" + parts[0] + "'");
          if (!frequencyOk(hz, "note " + parts[0])) return false;
          // Legato shortens the sound, not the step. At bpm=120, "C4:2" is held 2 * 0.5 * 0.85 =
          // 0.85 s and the next note starts 1 s after it.
          pattern.push_back({patternLength, *beats * beat * legato, hz});
        }
        // Rests get here too; advancing the time is all they do.
        patternLength += *beats * beat;
      }
    }
    if (every < 0) every = patternLength;
    Dice dice(L.seed);
    for (int r = 0; r < repeat; ++r) {
      // Jitter only delays, moves the whole pattern together and does not build up, as each offset
      // is counted from at. The draw happens even when jitter is 0, so the order of draws here and
      // below fixes the result.
      const double offset = at + r * every + jitter * dice.unit();
      // Copies the note, so offset and detune do not carry over into the next repeat.
      for (Note n : pattern) {
        n.start += offset;
        if (detune > 0) n.freq *= std::exp2(detune * (2 * dice.unit() - 1) / 12.0);
        // Only the start is limited. A note may sound past the end, where the synthesiser wraps it
        // in a loop and cuts it otherwise.
        if (n.start >= clip.length)
          return fail("a note starts at " + std::to_string(n.start) + " s, after the clip ends");
        L.notes.push_back(n);
      }
    }
    clip.layers.push_back(std::move(L));
    return true;
  }

  std::string source_;
  int rate_;
  int line_ = 0;
  // Line of the latest clip, kept for finish(), which runs when line_ has moved on.
  int clipLine_ = 0;
  std::vector<Clip> clips_;
  std::set<std::string> names_;
  std::string error_;
};

}  // namespace

double RecipeParser::noteFrequency(const std::string& name) {
  static const std::map<char, int> kSteps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  // Letters must be upper case, and the length test makes name[1] valid below.
  if (name.size() < 2 || !kSteps.count(name[0])) return 0;
  int semis = kSteps.at(name[0]);
  size_t i = 1;
  if (name[i] == '#')
    ++semis, ++i;
  else if (name[i] == 'b')
    --semis, ++i;
  if (i >= name.size()) return 0;
  int octave = 0;
  auto [ptr, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  if (ec != std::errc() || ptr != name.data() + name.size() || octave < 0 || octave > 9) return 0;
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. Flats and sharps may cross the octave: Cb4 gives 59,
  // the same as B3.
  const int midi = 12 * (octave + 1) + semis;
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

pc::Result<std::vector<Clip>> RecipeParser::parse(const std::string& text, const std::string& source, int sampleRate) {
  Reader reader(source, sampleRate);
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    if (!reader.line(line, ++lineNo)) return pc::Result<std::vector<Clip>>::fail(reader.error());
  }
  // Catches a last clip without layers. Text with no clips at all passes and yields an empty list.
  if (!reader.finish()) return pc::Result<std::vector<Clip>>::fail(reader.error());
  return reader.take();
}

}  // namespace synth
