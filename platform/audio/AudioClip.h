#pragma once
// A sound asset: a PCM WAV file under assets/. Loading reads the header only (format, length);
// the audio backend decodes the samples itself from `file` when it first plays the clip.
// Accepted: RIFF/WAVE, PCM, 16-bit samples, 1 to 8 channels. A sound named X.wav may instead be
// stored as its Ogg Vorbis twin X.ogg (the web page ships its long sounds so): when X.wav is not
// there the twin is read, its length from the last page's granule position. Anything else is a message naming
// the file and what is wrong with it. Through the asset cache a file that is there but cannot be
// decoded is logged and loads as silence, so one damaged sound never stops a scene (the game is
// playable without sound); a path that names no file stays an error of the description. A file
// the cache expects later (AssetCache::expectLater) loads as a stand-in that names it in
// `awaiting`; the audio system swaps in the real clip when a source plays it and it has landed.
// A file that never came keeps loading as a stand-in (scenes that name it still load); playing
// it is silence, said once by the audio system.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace pc {

class AudioClip {
 public:
  std::string path;            // asset path, as scene descriptions name it
  std::filesystem::path file;  // where it is on disk
  int channels = 0;
  int sampleRate = 0;  // frames per second
  std::uint64_t frames = 0;
  double length = 0;  // seconds at pitch 1
  // The asset path of the file this stand-in waits for (X.wav or its twin X.ogg); empty for a
  // clip whose file was there when it loaded.
  std::string awaiting;

  // Reads a WAV header from `in` (positioned at the start of the file); `name` is for messages.
  // A data chunk that claims more bytes than the stream holds is cut to what is there.
  static Result<AudioClip> readWavHeader(std::istream& in, std::string_view name);
  // Reads an Ogg Vorbis file's identification header and its length from `in` (the whole file).
  static Result<AudioClip> readOggHeader(std::istream& in, std::string_view name);
  // Opens `file` and reads its header (WAV, or Ogg Vorbis for a .ogg file); `assetPath` becomes
  // the clip's path.
  static Result<AudioClip> loadWav(const std::filesystem::path& file, std::string_view assetPath);
  // A clip of no frames that backends play as nothing; `file` stays empty.
  static AudioClip silence(std::string_view assetPath);
  // The stand-in for `assetPath` while the file `awaitedFile` (an asset path) is on its way.
  static AudioClip arriving(std::string_view assetPath, std::string_view awaitedFile);
};

}  // namespace pc
