// petcare_synth RECIPE_FILE OUT_DIR: renders every clip of the recipe file to OUT_DIR/NAME.wav.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/synth/RecipeParser.h"
#include "tools/synth/Synth.h"
#include "tools/synth/WavWriter.h"

namespace {
// Parser, renderer and WAV header must share this rate; a header that disagreed with the rendering
// would change playback speed and pitch.
constexpr int kSampleRate = 22050;
}

int main(int argc, char** argv) {
  // Exit code 2 marks wrong usage; 1 marks a read, parse or write failure.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RECIPE_FILE OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string recipePath = argv[1], outDir = argv[2];
  std::ifstream in(recipePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "petcare_synth: cannot read %s\n", recipePath.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto clips = synth::RecipeParser::parse(text.str(), recipePath, kSampleRate);
  if (!clips) {
    std::fprintf(stderr, "petcare_synth: %s\n", clips.error().c_str());
    return 1;
  }
  const synth::Synth synth(kSampleRate);
  for (const synth::Clip& clip : clips.value()) {
    const std::vector<float> samples = synth.render(clip);
    // The output directory must already exist, since opening an ofstream does not create
    // directories.
    const std::string path = outDir + "/" + clip.name + ".wav";
    // The first failed write ends the run; clips written earlier stay on disk.
    if (auto written = synth::WavWriter::write(path, samples, kSampleRate); !written) {
      std::fprintf(stderr, "petcare_synth: %s\n", written.error().c_str());
      return 1;
    }
    float peak = 0;
    // Measured on the floats before encode clamps them, so a peak above 1.0 prints as positive
    // dBFS.
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // A peak of 0.5 prints as -6.0; silence prints -120.0 because log10(0) is minus infinity.
    std::printf("%-22s %6.2f s  peak %6.1f dBFS%s\n", clip.name.c_str(), clip.length,
                peak > 0 ? 20.0 * std::log10(peak) : -120.0, clip.loop ? "  loop" : "");
  }
  std::printf("%zu clips written to %s\n", clips.value().size(), outDir.c_str());
  return 0;
}
