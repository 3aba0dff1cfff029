#pragma once
// A long clip (the music) played from its file as the mixer asks for it, instead of decoded whole
// into memory: each music track is 2.8 MB as a chunk, the effects together less than one.
//
// It plays through an effect on a mixer channel that loops a short silent chunk: the mixer calls
// the effect on its audio thread for each piece of the channel's output, before the channel's
// volume is applied, and the effect writes the file's next samples over the silence. Only a PCM
// WAV already in the device's format streams, so nothing is converted on the audio thread.
//
// Threads: the file and the read position belong to the main thread until play() registers the
// effect (under the mixer's lock), then to the audio thread until the channel is halted (the
// mixer removes a channel's effects under its lock when it halts or ends). `ended_` is the one
// thing both read.
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace pc {

class AudioClip;

class SdlMusicStream {
 public:
  // Null when `file` is not a PCM WAV of `frequency` Hz, `channels` channels of 16-bit samples
  // in the device's `format`, or cannot be read.
  static std::unique_ptr<SdlMusicStream> open(const std::filesystem::path& file, int frequency, Uint16 format,
                                              int channels, bool loop);
  SdlMusicStream(const SdlMusicStream&) = delete;
  SdlMusicStream& operator=(const SdlMusicStream&) = delete;
  // Only once its channel is halted (or it never played).
  ~SdlMusicStream();

  // Plays on `channel`, which must not be playing (an effect on a playing channel is dropped
  // when a new chunk starts there). False when the mixer refuses.
  bool play(int channel);
  // A clip that does not loop has played to its end (or its file could not be read on).
  bool ended() const { return ended_.load(std::memory_order_acquire); }

  // The next `len` bytes of the clip into `out`, silence past its end; the effect's work, on the
  // audio thread once playing (tests call it before).
  void read(Uint8* out, std::size_t len);

 private:
  SdlMusicStream(std::FILE* file, long dataStart, std::uint64_t dataBytes, bool loop);
  static void effect(int channel, void* stream, int len, void* self);

  std::FILE* file_;
  long dataStart_;
  std::uint64_t dataBytes_;
  std::uint64_t at_ = 0;  // bytes into the data
  bool loop_;
  std::atomic<bool> ended_{false};
  std::vector<Uint8> silence_;
  Mix_Chunk* carrier_ = nullptr;
};

}  // namespace pc
