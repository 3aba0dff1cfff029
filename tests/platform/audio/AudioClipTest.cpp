/*
 * Checks that a sound's channels, sample rate and length are read from WAV and Ogg Vorbis headers,
 * and how the asset cache and audio sources treat files that are good, undecodable, missing or
 * still expected. Two builders produce the input bytes: their defaults describe a well-formed
 * file, and each case changes the fields it wants to break. Header tests parse those bytes from
 * memory, while cache tests write them to a temporary folder first. A file that is missing and was
 * never expected gives an error; one that is undecodable or expected gives a clip of zero length,
 * so the scene can go on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Json.h"
#include "platform/core/World.h"
#include "platform/ui/UiFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Builds WAV files byte by byte, so each case can break one thing.
struct Wav {
  // Each tag must stay four characters long, or every field after it moves.
  std::string riff = "RIFF", wave = "WAVE";
  std::uint16_t format = 1, channels = 1, bits = 16;
  std::uint32_t rate = 44100;
  int blockAlign = -1;  // -1: channels * bits / 8
  // Used twice: as the size written in the chunk header and as the length the chunk body is cut or
  // padded to.
  std::uint32_t fmtSize = 16;
  bool withFmt = true, withData = true, dataFirst = false;
  std::string chunkBeforeData;  // a whole extra chunk, header included
  std::uint32_t dataBytes = 0;
  // Signed and 64 bits wide, so that -1 stays apart from 0xffffffff, the largest size a file can
  // claim.
  std::int64_t claimedDataBytes = -1;  // -1: dataBytes

  // WAV numbers are little-endian, low byte first: 44100 is 0xAC44 and is written by put32 as 44
  // AC 00 00.
  static void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
  }
  static void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
  }
  std::string fmtChunk() const {
    std::string s = "fmt ";
    put32(s, fmtSize);
    std::string body;
    put16(body, format);
    put16(body, channels);
    put32(body, rate);
    // With the defaults this is 1 * 16 / 8 = 2 bytes for a frame, which makes the byte rate below
    // 44100 * 2 = 88200. A blockAlign of 0 or more replaces it, right or wrong.
    const std::uint32_t align = blockAlign >= 0 ? static_cast<std::uint32_t>(blockAlign) : channels * bits / 8u;
    put32(body, rate * align);
    put16(body, align);
    put16(body, bits);
    // A size of 12 cuts off the block size and bit depth, and 18 adds two zero bytes after them.
    body.resize(fmtSize, '\0');
    return s + body;
  }
  // The claimed size and the real number of bytes may differ. No padding byte is added when
  // dataBytes is odd.
  std::string dataChunk() const {
    std::string s = "data";
    put32(s, claimedDataBytes >= 0 ? static_cast<std::uint32_t>(claimedDataBytes) : dataBytes);
    return s + std::string(dataBytes, '\0');
  }
  // Joins the chunks in file order; dataFirst moves the data chunk ahead of the format chunk. The
  // RIFF size counts everything after itself, the WAVE tag included: with 100 data bytes that is 4
  // + 24 + 108 = 136.
  std::string bytes() const {
    std::string body = wave;
    if (dataFirst && withData) body += dataChunk();
    if (withFmt) body += fmtChunk();
    body += chunkBeforeData;
    if (!dataFirst && withData) body += dataChunk();
    std::string s = riff;
    put32(s, static_cast<std::uint32_t>(body.size()));
    return s + body;
  }
};

// Reads a header from memory; the path given here is the one error messages are expected to name.
pc::Result<pc::AudioClip> parse(const std::string& bytes) {
  std::istringstream in(bytes);
  return pc::AudioClip::readWavHeader(in, "sounds/x.wav");
}

TEST(AudioClip, LengthComesFromTheHeader) {
  struct Case {
    const char* name;
    Wav wav;
    int channels, rate;
    double length;
  };
  // Starts from a well-formed Wav and applies one change, so a case states only what differs from
  // the defaults.
  auto with = [](auto change) {
    Wav w;
    change(w);
    return w;
  };
  // An odd-sized chunk is padded to an even size.
  std::string list = "LIST";
  // The size says 3 although four bytes follow, since padding is not counted. A reader that skips
  // only 3 would look for the next chunk one byte too early.
  Wav::put32(list, 3);
  list += "abc";
  list += '\0';
  // The length is data bytes / bytes per frame / rate. Mono: 88200 / 2 / 44100 = 1.0 s. Stereo:
  // 44100 / 4 / 22050 = 0.5 s. With 88201 bytes the division leaves one over, which is dropped, so
  // the length stays 1.0.
  const Case cases[] = {
      {"mono, one second", with([](Wav& w) { w.dataBytes = 88200; }), 1, 44100, 1.0},
      {"stereo, half a second", with([](Wav& w) {
         w.channels = 2;
         w.rate = 22050;
         w.dataBytes = 44100;
       }),
       2, 22050, 0.5},
      {"other chunks on the way", with([&](Wav& w) {
         w.chunkBeforeData = list;
         w.dataBytes = 4410;
       }),
       1, 44100, 0.05},
      {"longer format chunk", with([](Wav& w) {
         w.fmtSize = 18;
         w.dataBytes = 8820;
       }),
       1, 44100, 0.1},
      {"data claims more than the file holds", with([](Wav& w) {
         w.dataBytes = 8820;
         // The length must come from the 8820 bytes that are really there: 4410 frames, or 0.1 s.
         w.claimedDataBytes = 0xffffffff;
       }),
       1, 44100, 0.1},
      {"a trailing half frame is not a frame", with([](Wav& w) { w.dataBytes = 88201; }), 1, 44100, 1.0},
  };
  for (const Case& c : cases) {
    auto clip = parse(c.wav.bytes());
    ASSERT_TRUE(clip.ok()) << c.name << ": " << clip.error();
    EXPECT_EQ(clip->channels, c.channels) << c.name;
    EXPECT_EQ(clip->sampleRate, c.rate) << c.name;
    EXPECT_DOUBLE_EQ(clip->length, c.length) << c.name;
  }
}

TEST(AudioClip, AnythingButPcm16WavIsAClearError) {
  struct Case {
    std::string bytes;
    const char* says;
  };
  // Gives every case some data, so that the change made is the only thing wrong with the file.
  auto wav = [](auto change) {
    Wav w;
    w.dataBytes = 100;
    change(w);
    return w.bytes();
  };
  // The order of chunks decides the message: data without a format chunk before it is reported as
  // such, and "no format chunk" appears when both are absent. The last case keeps 28 bytes: 12 of
  // file header, 8 of chunk header and 8 of the 16 format bytes.
  const Case cases[] = {
      {"RIFF", "too short"},
      {wav([](Wav& w) { w.riff = "RIFX"; }), "not a RIFF file"},
      {wav([](Wav& w) { w.wave = "AVI "; }), "not WAVE"},
      {wav([](Wav& w) { w.format = 3; }), "sample format 3, only PCM"},
      {wav([](Wav& w) { w.bits = 8; }), "8-bit samples"},
      {wav([](Wav& w) { w.bits = 24; }), "24-bit samples"},
      {wav([](Wav& w) { w.channels = 0; }), "0 channels"},
      {wav([](Wav& w) { w.channels = 9; }), "9 channels"},
      {wav([](Wav& w) { w.rate = 0; }), "sample rate 0"},
      {wav([](Wav& w) { w.blockAlign = 3; }), "block size 3"},
      {wav([](Wav& w) { w.fmtSize = 12; }), "less than 16"},
      {wav([](Wav& w) { w.withFmt = false; }), "data chunk before the format chunk"},
      {wav([](Wav& w) { w.dataFirst = true; }), "data chunk before the format chunk"},
      {wav([](Wav& w) { w.withData = false; }), "no data chunk"},
      {wav([](Wav& w) { w.withFmt = w.withData = false; }), "no format chunk"},
      {wav([](Wav&) {}).substr(0, 28), "truncated format chunk"},
  };
  for (const Case& c : cases) {
    auto clip = parse(c.bytes);
    ASSERT_FALSE(clip.ok()) << c.says;
    EXPECT_NE(clip.error().find(c.says), std::string::npos) << clip.error();
    EXPECT_NE(clip.error().find("sounds/x.wav"), std::string::npos) << clip.error();
  }
}

// An assets folder of its own with one good and one bad sound.
struct AssetFolder {
  // Must be declared before `root`, which is initialised from it.
  pc::test::TempDir dir;
  std::filesystem::path root = dir.path();
  AssetFolder() {
    // The folder has to exist first, because an ofstream does not create directories.
    std::filesystem::create_directories(root / "sounds");
    Wav good;
    good.dataBytes = 22050 * 2;  // half a second at 44.1 kHz mono
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test reads it. Binary mode keeps newline bytes unchanged on Windows.
    std::ofstream(root / "sounds/pop.wav", std::ios::binary) << good.bytes();
    Wav bad = good;
    bad.format = 3;
    std::ofstream(root / "sounds/float.wav", std::ios::binary) << bad.bytes();
  }
};

TEST(AudioClip, LoadsThroughTheAssetCache) {
  AssetFolder folder;
  pc::AssetCache cache(folder.root);
  auto clip = cache.get<pc::AudioClip>("sounds/pop.wav");
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ(clip.value()->path, "sounds/pop.wav");
  // `path` keeps the name that was asked for, while `file` is the place on disk it was read from.
  EXPECT_EQ(clip.value()->file, folder.root / "sounds/pop.wav");
  EXPECT_DOUBLE_EQ(clip.value()->length, 0.5);
  EXPECT_EQ(cache.get<pc::AudioClip>("sounds/pop.wav").value(), clip.value()) << "loaded once";

  auto missing = cache.get<pc::AudioClip>("sounds/none.wav");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("sounds/none.wav"), std::string::npos) << missing.error();
}

// A sound that is there but cannot be decoded (a sample rate of 0, a float format) must not stop
// the scene that plays it: it is logged with its path and loads as silence.
TEST(AudioClip, AnUndecodableSoundLoadsAsSilenceAndIsLogged) {
  AssetFolder folder;
  Wav zeroRate;
  zeroRate.rate = 0;
  zeroRate.dataBytes = 64;
  std::ofstream(folder.root / "sounds/zero.wav", std::ios::binary) << zeroRate.bytes();
  pc::AssetCache cache(folder.root);
  // Each path comes with the reason its log line must give.
  for (const auto& [path, says] :
       {std::pair{"sounds/float.wav", "only PCM"}, std::pair{"sounds/zero.wav", "sample rate 0"}}) {
    pc::test::LogCapture log(true);
    auto clip = cache.get<pc::AudioClip>(path);
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ(clip.value()->path, path);
    // Silence is a clip without frames, length or file; the path stays, so it can still be told
    // which sound was meant.
    EXPECT_EQ(clip.value()->frames, 0u);
    EXPECT_EQ(clip.value()->length, 0.0);
    EXPECT_TRUE(clip.value()->file.empty());
    ASSERT_EQ(log.lines.size(), 1u) << path;
    EXPECT_NE(log.lines[0].find(std::string("warning: sound '") + path + "'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(says), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("silence"), std::string::npos) << log.lines[0];
  }
}

// Builds Ogg Vorbis files page by page: what the header reader looks at (the identification
// packet of the first page, the granule position of the last) and filler between.
struct Ogg {
  std::string magic = "OggS", codec = "vorbis";
  std::uint8_t packetType = 1, channels = 1;
  std::uint32_t rate = 22050;
  // At the default rate of 22050 these frames last 2 seconds.
  std::uint64_t frames = 44100;
  std::size_t filler = 100000;  // bytes of audio pages between the two (more than the 64 KB tail)
  bool lastPageWhole = true;

  // Builds one Ogg page: tag, version and flags, granule position, 12 unchecked bytes, then a
  // table of segment sizes with its count, then the packet. The count is a single byte, so the
  // packet must be no longer than 255 * 255 = 65025 bytes.
  static std::string page(std::uint64_t granule, const std::string& packet, const std::string& magic = "OggS") {
    std::string s = magic;
    s += '\0';
    s += '\0';
    // The granule position is little-endian; on the last page it holds the number of frames in the
    // whole file.
    for (int i = 0; i < 8; ++i) s += static_cast<char>((granule >> (8 * i)) & 0xff);
    s += std::string(12, '\0');  // serial, sequence, CRC (not checked)
    std::string sizes;
    std::size_t left = packet.size();
    // Splits the packet into segments of up to 255 bytes: 100 bytes give one entry, 51000 bytes
    // give 200. The loop runs at least once, so an empty packet still gets one entry of 0.
    do {
      const std::size_t n = std::min<std::size_t>(left, 255);
      sizes += static_cast<char>(n);
      left -= n;
    } while (left > 0 && sizes.size() < 255);
    s += static_cast<char>(sizes.size());
    return s + sizes + packet;
  }
  // Writes the identification page, filler pages and the last page. The identification packet is
  // 30 bytes: type, codec name, version, channels, rate and 14 zero bytes.
  std::string bytes() const {
    std::string id(1, static_cast<char>(packetType));
    id += codec;
    Wav::put32(id, 0);  // version
    id += static_cast<char>(channels);
    Wav::put32(id, rate);
    id += std::string(14, '\0');  // bit rates, block sizes, framing
    std::string s = page(0, id, magic);
    // Whole pages of 51000 bytes are added until the filler is reached, so 100000 gives two. They
    // carry half the frame count, so a reader that took the length from one of them would report
    // half of it.
    for (std::size_t done = 0; done < filler; done += 255 * 200) s += page(frames / 2, std::string(255 * 200, 'x'));
    const std::string last = page(frames, std::string(100, 'y'));
    // Twenty bytes end inside the page header but after the granule position, so the page has a
    // readable frame count and is still not complete.
    return s + (lastPageWhole ? last : last.substr(0, 20));
  }
};

TEST(AudioClip, OggVorbisLengthComesFromTheLastPage) {
  struct Case {
    const char* name;
    Ogg ogg;
    const char* error;  // nullptr: reads
  };
  auto with = [](auto change) {
    Ogg o;
    change(o);
    return o;
  };
  const Case cases[] = {
      {"two seconds mono", Ogg{}, nullptr},
      {"stereo, short, no filler", with([](Ogg& o) { o.channels = 2, o.frames = 441, o.filler = 0; }), nullptr},
      {"not Ogg", with([](Ogg& o) { o.magic = "RIFF"; }), "not an Ogg file"},
      {"Ogg but not Vorbis", with([](Ogg& o) { o.codec = "theora"; }), "not Vorbis"},
      {"a comment packet first", with([](Ogg& o) { o.packetType = 3; }), "not Vorbis"},
      {"no channels", with([](Ogg& o) { o.channels = 0; }), "0 channels"},
      {"sample rate 0", with([](Ogg& o) { o.rate = 0; }), "sample rate 0"},
      {"cut off in its last page", with([](Ogg& o) {
         o.lastPageWhole = false;
         // Without filler, the identification page is the only whole page left.
         o.filler = 0;
       }),
       "no complete last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.ogg.bytes());
    auto clip = pc::AudioClip::readOggHeader(in, "sounds/x.wav");
    // The expected error text also decides the kind of case: where it is set, the read has to fail
    // and the checks on the clip are skipped.
    if (c.error) {
      ASSERT_FALSE(clip.ok());
      EXPECT_NE(clip.error().find("sound 'sounds/x.wav'"), std::string::npos) << clip.error();
      EXPECT_NE(clip.error().find(c.error), std::string::npos) << clip.error();
      continue;
    }
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ(clip.value().channels, c.ogg.channels);
    EXPECT_EQ(clip.value().sampleRate, 22050);
    EXPECT_EQ(clip.value().frames, c.ogg.frames);
    // For example 44100 / 22050 = 2 seconds, and 441 / 22050 = 0.02 for the short stereo case.
    EXPECT_DOUBLE_EQ(clip.value().length, static_cast<double>(c.ogg.frames) / 22050);
  }
}

// The page ships its long sounds as Ogg Vorbis: a scene still names X.wav, and where only X.ogg
// is there the clip is read from it; where both are, the WAV wins.
TEST(AudioClip, AMissingWavIsReadFromItsOggTwin) {
  AssetFolder folder;
  std::ofstream(folder.root / "sounds/music.ogg", std::ios::binary) << Ogg{}.bytes();
  // The twin lasts 2 seconds and pop.wav half a second, so the length below also shows which one
  // was read.
  std::ofstream(folder.root / "sounds/pop.ogg", std::ios::binary) << Ogg{}.bytes();
  pc::AssetCache cache(folder.root);
  auto music = cache.get<pc::AudioClip>("sounds/music.wav");
  ASSERT_TRUE(music.ok()) << music.error();
  // The clip keeps the name the scene uses, though its file is the Ogg.
  EXPECT_EQ(music.value()->path, "sounds/music.wav");
  EXPECT_EQ(music.value()->file, folder.root / "sounds/music.ogg");
  EXPECT_DOUBLE_EQ(music.value()->length, 2.0);
  auto pop = cache.get<pc::AudioClip>("sounds/pop.wav");
  ASSERT_TRUE(pop.ok()) << pop.error();
  EXPECT_EQ(pop.value()->file, folder.root / "sounds/pop.wav");
  EXPECT_DOUBLE_EQ(pop.value()->length, 0.5);
  EXPECT_FALSE(cache.get<pc::AudioClip>("sounds/none.wav").ok()) << "no twin either: still an error";
}

TEST(AudioClip, SourceFieldsReadFromADescription) {
  AssetFolder folder;
  pc::WorldServices services;
  // Without the asset root the world could not find the sound that the "clip" field names.
  services.assetRoot = folder.root.string();
  pc::World world(std::move(services));
  auto* src = world.createObject("Pop")->addComponent<pc::AudioSource>();
  uitest::FieldReader reader(world);
  // Reads one field of the source from a JSON value, as a description would supply it, and returns
  // the status.
  auto read = [&](const char* field, pc::Json value) { return reader.read(*src, field, value); };
  EXPECT_TRUE(read("clip", "sounds/pop.wav").ok());
  EXPECT_TRUE(read("volume", 0.3).ok());
  EXPECT_TRUE(read("pitch", 1.5).ok());
  EXPECT_TRUE(read("mute", true).ok());
  EXPECT_TRUE(read("loop", true).ok());
  EXPECT_TRUE(read("playOnAwake", true).ok());
  ASSERT_NE(src->clip, nullptr);
  EXPECT_DOUBLE_EQ(src->clip->length, 0.5);
  // Compared as floats, because 0.3 has no exact binary form and differs between float and double.
  EXPECT_FLOAT_EQ(src->volume(), 0.3f);
  EXPECT_FLOAT_EQ(src->pitch(), 1.5f);
  EXPECT_TRUE(src->mute());
  EXPECT_TRUE(src->loop);
  EXPECT_TRUE(src->playOnAwake);

  const pc::Status bad = read("clip", "sounds/none.wav");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("sounds/none.wav"), std::string::npos) << bad.error();
}

}  // namespace

// A file still on its way (the web page's music) is neither there nor missing: the sound loads
// as a stand-in naming the file it waits for, X.wav's Ogg twin included, and nothing is logged.
// A file that never came still loads as a stand-in, so the scenes that name it still load.
TEST(AudioClip, AFileOnItsWayLoadsAsAStandInWithoutAWord) {
  AssetFolder folder;
  pc::AssetCache cache(folder.root);
  // Only the Ogg name is announced, yet the WAV name is asked for below, so the lookup has to
  // consider the twin. Neither expected file exists in the folder.
  cache.expectLater("sounds/music.ogg");
  cache.expectLater("sounds/late.wav");
  pc::test::LogCapture log(true);
  struct Case {
    const char* asked;
    const char* awaits;
  };
  for (const Case& c : {Case{"sounds/music.wav", "sounds/music.ogg"}, Case{"sounds/late.wav", "sounds/late.wav"}}) {
    auto clip = cache.get<pc::AudioClip>(c.asked);
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ(clip.value()->path, c.asked);
    // Tells which file the clip waits for, which need not be the name that was asked for.
    EXPECT_EQ(clip.value()->awaiting, c.awaits);
    EXPECT_EQ(clip.value()->length, 0);
  }
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_TRUE(cache.get<pc::AudioClip>("sounds/pop.wav").value()->awaiting.empty()) << "a file that is there";

  // Drops the clips loaded so far, so the next request for late.wav is answered afresh, after the
  // file was given up.
  cache.clear();
  cache.neverArrived("sounds/late.wav", "HTTP 404");
  EXPECT_FALSE(cache.arriving("sounds/late.wav"));
  EXPECT_EQ(cache.lostReason("sounds/late.wav"), "HTTP 404");
  auto lost = cache.get<pc::AudioClip>("sounds/late.wav");
  ASSERT_TRUE(lost.ok()) << lost.error();
  // The clip looks the same as while the file was on its way; arriving() and lostReason() on the
  // cache tell the two states apart.
  EXPECT_EQ(lost.value()->awaiting, "sounds/late.wav");
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_FALSE(cache.get<pc::AudioClip>("sounds/none.wav").ok()) << "never expected: still an error";
}
