/*
 * Plays a 16-bit WAV file from disk through an SDL_mixer channel without loading it whole. open()
 * accepts only files that already match the mixer's format; play() loops a silent chunk on a
 * channel, and an effect overwrites that silence with samples from read(). The mixer runs the
 * effect on its audio thread, so once playing starts the file and position belong to that thread,
 * and the object must outlive the playback.
 */
#include "platform/sdl/SdlMusicStream.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace pc {
namespace {

// The carrier the effect writes over: a few buffers of silence, looped.
constexpr std::size_t kCarrierBytes = 8192;

}  // namespace

std::unique_ptr<SdlMusicStream> SdlMusicStream::open(const std::filesystem::path& file, int frequency, Uint16 format,
                                                     int channels, bool loop) {
  // Samples are copied unconverted, so the output must be signed 16-bit in native byte order.
  if (file.extension() != ".wav" || SDL_AUDIO_BITSIZE(format) != 16 || !SDL_AUDIO_ISSIGNED(format) ||
      SDL_AUDIO_ISBIGENDIAN(format) != SDL_AUDIO_ISBIGENDIAN(AUDIO_S16SYS))
    return nullptr;
  std::ifstream in(file, std::ios::binary);
  const auto clip = AudioClip::readWavHeader(in, file.string());
  if (!clip.ok() || clip.value().sampleRate != frequency || clip.value().channels != channels) return nullptr;
  // The header reader stops where the samples begin.
  const auto dataStart = static_cast<long>(in.tellg());
  if (dataStart <= 0) return nullptr;
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (!f) return nullptr;
  if (std::fseek(f, dataStart, SEEK_SET) != 0) {
    std::fclose(f);
    return nullptr;
  }
  // Two bytes per sample: 44100 stereo frames make 176400 bytes.
  const std::uint64_t bytes = clip.value().frames * static_cast<std::uint64_t>(channels) * 2;
  return std::unique_ptr<SdlMusicStream>(new SdlMusicStream(f, dataStart, bytes, loop));
}

SdlMusicStream::SdlMusicStream(std::FILE* file, long dataStart, std::uint64_t dataBytes, bool loop)
    : file_(file), dataStart_(dataStart), dataBytes_(dataBytes), loop_(loop), silence_(kCarrierBytes, 0) {}

SdlMusicStream::~SdlMusicStream() {
  // Freeing the chunk halts a channel still playing it, so this comes before the file the effect
  // reads is closed.
  if (carrier_) Mix_FreeChunk(carrier_);
  std::fclose(file_);
}

bool SdlMusicStream::play(int channel) {
  // The chunk refers to silence_ without copying it, so that buffer must live as long as carrier_.
  if (!carrier_) carrier_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
  // Registered before playback starts, so the first buffer already carries music.
  if (!carrier_ || Mix_RegisterEffect(channel, &SdlMusicStream::effect, nullptr, this) == 0) return false;
  if (Mix_PlayChannel(channel, carrier_, -1) < 0) {
    Mix_UnregisterAllEffects(channel);
    return false;
  }
  return true;
}

void SdlMusicStream::effect(int, void* stream, int len, void* self) {
  static_cast<SdlMusicStream*>(self)->read(static_cast<Uint8*>(stream), static_cast<std::size_t>(std::max(len, 0)));
}

void SdlMusicStream::read(Uint8* out, std::size_t len) {
  std::size_t got = 0;
  bool failed = false;
  while (got < len && !failed) {
    if (at_ >= dataBytes_) {
      // The zero check keeps an empty looping clip from spinning here forever.
      if (!loop_ || dataBytes_ == 0) break;
      at_ = 0;
      failed = std::fseek(file_, dataStart_, SEEK_SET) != 0;
      continue;
    }
    // Stops at the clip's end: with 1000 bytes left and 4096 wanted, a looping clip reads 1000,
    // rewinds, then reads 3096.
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(len - got, dataBytes_ - at_));
    const std::size_t n = std::fread(out + got, 1, want, file_);
    got += n;
    at_ += n;
    failed = n < want;  // a file cut short or unreadable since it was opened: silence from here
  }
  if (got < len) {
    std::memset(out + got, 0, len - got);
    ended_.store(true, std::memory_order_release);
  }
}

}  // namespace pc
