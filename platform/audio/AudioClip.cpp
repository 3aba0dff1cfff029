#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/assets/AssetCache.h"
#include "platform/base/Log.h"

namespace pc {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr int kMaxChannels = 8;

// Each byte is widened before its shift, because a top byte of 128 or more shifted left by 24
// would not fit in an int. Bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Judges success by the byte count, so a short read is a failure even if some bytes arrived.
bool readBytes(std::istream& in, unsigned char* out, std::size_t n) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(in.gcount()) == n;
}

// Bytes left in the stream from the current position, or -1 when it cannot tell.
std::int64_t remaining(std::istream& in) {
  const auto here = in.tellg();
  if (here < 0) return -1;
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  // The caller goes on parsing from here, so the position is put back after measuring.
  in.seekg(here);
  return end < 0 ? -1 : static_cast<std::int64_t>(end - here);
}

// The asset path of the file that was expected later for a sound named `assetPath` (the file
// itself or, for X.wav, its twin X.ogg), whether it is still on its way or never came: either
// way the sound is a stand-in, so a scene that names it still loads.
std::optional<std::string> awaitedFile(std::string_view assetPath, const AssetCache& cache) {
  // A file counts as expected while it is arriving, and also once the cache has a reason for its
  // loss.
  auto expected = [&](std::string_view file) { return cache.arriving(file) || !cache.lostReason(file).empty(); };
  if (expected(assetPath)) return std::string(assetPath);
  if (assetPath.ends_with(".wav")) {
    // Drops the four characters of ".wav", so "a/rain.wav" is looked up as "a/rain.ogg".
    std::string twin(assetPath.substr(0, assetPath.size() - 4));
    twin += ".ogg";
    if (expected(twin)) return twin;
  }
  return std::nullopt;
}

// Only the initialiser's side effect matters: it registers the loader before any code asks the
// cache for a clip by this type. The bool exists to give that call a place to run.
[[maybe_unused]] const bool gLoaderRegistered = [] {
  AssetCache::registerLoader<AudioClip>(
      [](std::string_view assetPath, AssetCache& cache) -> Result<std::shared_ptr<AudioClip>> {
        auto file = cache.resolve(assetPath);
        if (!file.ok()) return file.failure();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file.value(), ec) && file.value().extension() == ".wav") {
          std::filesystem::path twin = file.value();
          twin.replace_extension(".ogg");
          // `file` changes only if the twin exists, so the "no such file" message below still
          // names the .wav that was asked for.
          if (std::filesystem::is_regular_file(twin, ec)) file = std::move(twin);
        }
        // Tested again because `file` may now be the twin. Waiting is considered only when neither
        // file is on disk, so a file that is present wins over any expectation.
        if (!std::filesystem::is_regular_file(file.value(), ec)) {
          if (auto awaited = awaitedFile(assetPath, cache))
            return std::make_shared<AudioClip>(AudioClip::arriving(assetPath, *awaited));
          return Result<std::shared_ptr<AudioClip>>::fail("sound '" + std::string(assetPath) + "': no such file " +
                                                          file.value().string());
        }
        auto clip = AudioClip::loadWav(file.value(), assetPath);
        if (!clip.ok()) {
          Log::warning(clip.error() + "; it plays as silence");
          // Damage is a warning and not a failure, so the cache gets a usable clip with no frames.
          return std::make_shared<AudioClip>(AudioClip::silence(assetPath));
        }
        return std::make_shared<AudioClip>(std::move(clip).value());
      });
  return true;
}();

}  // namespace

// Walks the chunks in file order until the data chunk, whose size gives the length. The format
// chunk must come first, since the frame size is needed to turn bytes into frames. Returns with
// `path` and `file` unset; loadWav fills them in.
Result<AudioClip> AudioClip::readWavHeader(std::istream& in, std::string_view name) {
  const std::string where = "sound '" + std::string(name) + "'";
  auto fail = [&](const std::string& what) { return Result<AudioClip>::fail(where + ": " + what); };

  unsigned char riff[12];
  if (!readBytes(in, riff, sizeof riff)) return fail("too short for a WAV header");
  if (std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF") return fail("not a RIFF file");
  if (std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE") return fail("a RIFF file but not WAVE");

  AudioClip clip;
  bool haveFormat = false;
  int bitsPerSample = 0;
  std::uint16_t blockAlign = 0;
  while (true) {
    unsigned char chunk[8];
    if (!readBytes(in, chunk, sizeof chunk)) return fail(haveFormat ? "no data chunk" : "no format chunk");
    const std::string_view id(reinterpret_cast<char*>(chunk), 4);
    const std::uint32_t size = le32(chunk + 4);
    if (id == "fmt ") {
      if (size < 16) return fail("format chunk of " + std::to_string(size) + " bytes, less than 16");
      unsigned char fmt[16];
      if (!readBytes(in, fmt, sizeof fmt)) return fail("truncated format chunk");
      const std::uint16_t format = le16(fmt);
      clip.channels = le16(fmt + 2);
      // A stored rate of 2^31 or more turns negative in this cast and is refused by the check for
      // <= 0 below.
      clip.sampleRate = static_cast<int>(le32(fmt + 4));
      blockAlign = le16(fmt + 12);
      bitsPerSample = le16(fmt + 14);
      if (format != kFormatPcm) return fail("sample format " + std::to_string(format) + ", only PCM (1) is supported");
      if (bitsPerSample != 16) return fail(std::to_string(bitsPerSample) + "-bit samples, only 16-bit are supported");
      if (clip.channels < 1 || clip.channels > kMaxChannels)
        return fail(std::to_string(clip.channels) + " channels, 1 to " + std::to_string(kMaxChannels) +
                    " are supported");
      if (clip.sampleRate <= 0) return fail("sample rate 0");
      // Besides catching inconsistent headers, this makes blockAlign at least 2, so the division
      // in the data branch cannot be by zero.
      if (blockAlign != clip.channels * 2)
        return fail("block size " + std::to_string(blockAlign) + " does not match " + std::to_string(clip.channels) +
                    " channels of 16 bits");
      haveFormat = true;
      // Skips whatever follows the 16 bytes already read, plus the pad byte of an odd size: a
      // chunk of 18 bytes skips 2, one of 16 skips none.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      if (!haveFormat) return fail("data chunk before the format chunk");
      std::uint64_t bytes = size;
      // Streamed or cut-off files claim more than they hold; what is there is what plays.
      if (const std::int64_t left = remaining(in); left >= 0 && static_cast<std::uint64_t>(left) < bytes)
        bytes = static_cast<std::uint64_t>(left);
      // Whole frames only; a partial frame at the end is dropped. For 16-bit stereo at 44100 Hz,
      // 176402 bytes / 4 gives 44100 frames, so the length is 1 second.
      clip.frames = bytes / blockAlign;
      clip.length = static_cast<double>(clip.frames) / clip.sampleRate;
      return clip;
    } else {
      // Chunks are padded to an even size.
      in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
    // Some streams fail on a seek past their end, others only on the next read; both end in the
    // same message.
    if (!in) return fail(haveFormat ? "no data chunk" : "no format chunk");
  }
}

// Takes the format from the first page and the length from the last, so `in` must be seekable.
// Nothing between the two is checked.
Result<AudioClip> AudioClip::readOggHeader(std::istream& in, std::string_view name) {
  const std::string where = "sound '" + std::string(name) + "'";
  auto fail = [&](const std::string& what) { return Result<AudioClip>::fail(where + ": " + what); };

  // A page: "OggS", version, flags, granule position (8 bytes), serial, sequence, CRC, segment
  // count, segment sizes; the first page holds the Vorbis identification packet alone.
  constexpr std::size_t kPageHeader = 27;
  // Sized for the worst case: the fixed header, 255 segment sizes and the first 16 bytes of the
  // packet.
  unsigned char page[kPageHeader + 255 + 16];
  if (!readBytes(in, page, kPageHeader)) return fail("too short for an Ogg page");
  if (std::string_view(reinterpret_cast<char*>(page), 4) != "OggS") return fail("not an Ogg file");
  const std::size_t segments = page[26];
  if (!readBytes(in, page + kPageHeader, segments + 16)) return fail("truncated first Ogg page");
  // The packet starts after the segment table, whose length varies; with one segment that is
  // offset 28. The 16 bytes read reach exactly to the end of the sample rate at id + 12.
  const unsigned char* id = page + kPageHeader + segments;
  if (id[0] != 1 || std::string_view(reinterpret_cast<const char*>(id) + 1, 6) != "vorbis")
    return fail("an Ogg file but not Vorbis");
  AudioClip clip;
  clip.channels = id[11];
  clip.sampleRate = static_cast<int>(le32(id + 12));
  if (clip.channels < 1 || clip.channels > kMaxChannels)
    return fail(std::to_string(clip.channels) + " channels, 1 to " + std::to_string(kMaxChannels) + " are supported");
  if (clip.sampleRate <= 0) return fail("sample rate 0");

  // The last page's granule position is the number of frames; a page is at most 64 KB, so the
  // last one starts within the file's final 64 KB and a little.
  in.seekg(0, std::ios::end);
  const std::int64_t size = in.tellg();
  // A file shorter than this window is read whole. One of 1000000 bytes is read from 933952.
  const std::int64_t from = std::max<std::int64_t>(0, size - 65536 - 512);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  in.seekg(from);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (static_cast<std::int64_t>(in.gcount()) != size - from) return fail("cannot read the end of the file");
  const std::size_t last = tail.rfind("OggS");
  // npos is tested first, so the subtraction only runs on a real position. A full header after
  // `last` keeps the granule bytes within `tail`.
  if (last == std::string::npos || tail.size() - last < kPageHeader) return fail("no complete last Ogg page");
  std::uint64_t granule = 0;
  // The value is stored low byte first, so the loop runs from the highest byte, offset 13, down to
  // offset 6.
  for (int i = 7; i >= 0; --i)
    granule = granule << 8 | static_cast<unsigned char>(tail[last + 6 + static_cast<std::size_t>(i)]);
  clip.frames = granule;
  clip.length = static_cast<double>(clip.frames) / clip.sampleRate;
  return clip;
}

Result<AudioClip> AudioClip::loadWav(const std::filesystem::path& file, std::string_view assetPath) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<AudioClip>::fail("sound '" + std::string(assetPath) + "': cannot open " + file.string());
  // The extension alone decides the reader, and the match is case-sensitive: everything but ".ogg"
  // is read as WAV.
  auto clip = file.extension() == ".ogg" ? readOggHeader(in, assetPath) : readWavHeader(in, assetPath);
  if (!clip.ok()) return clip;
  clip.value().path = std::string(assetPath);
  clip.value().file = file;
  return clip;
}

// Frames and length stay 0, while channels and rate get ordinary non-zero values.
AudioClip AudioClip::silence(std::string_view assetPath) {
  AudioClip clip;
  clip.path = std::string(assetPath);
  clip.channels = 1;
  clip.sampleRate = 44100;
  return clip;
}

// `path` keeps the name that was asked for even when the twin is awaited, because AudioSystem
// loads the real clip by `path` once the file lands.
AudioClip AudioClip::arriving(std::string_view assetPath, std::string_view awaitedFile) {
  AudioClip clip = silence(assetPath);
  clip.awaiting = std::string(awaitedFile);
  return clip;
}

}  // namespace pc
