/*
 * Makes textures from sprite files and keeps them in one record per path, together with what has
 * failed for that path. sprite() serves a size bucket, shown() a form that has held still long
 * enough, and passing() a form that is turned or keeps changing; prefetch() fills the buckets
 * ahead of them. shown() has to be asked before passing() for an unturned form, since it counts
 * the changes passing() relies on. Entries carry the frame of their last use, which endFrame()
 * reads to choose what to drop, and bytes_ has to follow whatever is kept or dropped.
 */
#include "platform/sdl/SdlTextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/assets/AssetCache.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/SpriteLoader.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlPictureDiskCache.h"
#include "platform/sdl/TurnedSurface.h"

namespace pc {
namespace {

constexpr float kBucketStep = 1.25f;
// bucketPixels() shrinks a larger picture to this side, while shown() and passing() refuse a
// larger form.
constexpr int kMaxTextureSide = 4096;
constexpr int kSoftDotSide = 64;

bool isSvg(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

// The natural size an SVG file's header gives, or an error (also for a size of zero).
Result<Vec2> svgSize(const std::filesystem::path& file) {
  // Only the first kHeaderBytes are read. A shorter file leaves the string cut to what arrived,
  // and a file that does not open leaves it empty.
  std::ifstream in(file, std::ios::binary);
  std::string head(SpriteLoader::kHeaderBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  auto size = SpriteLoader::naturalSize(head);
  if (size.ok() && (size.value().x <= 0 || size.value().y <= 0)) return Result<Vec2>::fail("the picture has no size");
  return size;
}

// Rasterises every job's file at its size, on up to maxThreads threads (in turn on the page, which
// has no threads).
template <class Job>
void rasteriseAll(std::vector<Job>& jobs, std::size_t maxThreads) {
  // Each thread takes every step-th job: with 10 jobs on 4 threads the first does 0, 4 and 8, the
  // second 1, 5 and 9. No two threads write the same job and the vector does not grow meanwhile,
  // so no lock is needed.
  const auto run = [&jobs](std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < jobs.size(); i += step) {
      jobs[i].surface = SdlPictureDiskCache::rasterise(jobs[i].file, jobs[i].w, jobs[i].h);
    }
  };
#ifdef __EMSCRIPTEN__
  (void)maxThreads;
  run(0, 1);
#else
  // Needs at least one job, or threads - 1 below would wrap around; prefetch() returns early when
  // it has none. The calling thread does a share itself, so one job starts no helper.
  const std::size_t threads = std::min<std::size_t>(maxThreads, jobs.size());
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(run, t, threads);
  run(0, threads);
  for (std::thread& t : helpers) t.join();
#endif
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SdlTextureCache::~SdlTextureCache() {
  // clear() leaves the white square and the soft dot alone, so they are destroyed separately.
  clear();
  destroy(white_);
  destroy(softDot_);
}

int SdlTextureCache::bucketOf(float outputPerNatural) {
  // Written as a negated comparison so that NaN ends up here along with zero and negative scales.
  // Otherwise 1.3 gives log(1.3) / log(1.25), about 1.18, which rounds up to bucket 2 (scale
  // 1.5625), while exactly 1.25 stays in bucket 1.
  if (!(outputPerNatural > 0)) return kMinBucket;
  // The small tolerance keeps an exact power (1.25^k computed in floats) in its own bucket.
  const float k = std::ceil(std::log(outputPerNatural) / std::log(kBucketStep) - 1e-3f);
  return static_cast<int>(std::clamp(k, static_cast<float>(kMinBucket), static_cast<float>(kMaxBucket)));
}

float SdlTextureCache::bucketScale(int bucket) { return std::pow(kBucketStep, static_cast<float>(bucket)); }

std::size_t SdlTextureCache::textureCount() const {
  std::size_t n = 0;
  // Counts buckets and made forms alike, but not the pixels kept for passing(), the white square
  // or the soft dot.
  for (const auto& [path, p] : sprites_) n += p.sizes.size();
  return n;
}

void SdlTextureCache::destroy(Texture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = {};
}

// Takes over the surface and frees it whether or not a texture comes out; callers must not touch
// it afterwards. A null surface gives an empty Texture.
SdlTextureCache::Texture SdlTextureCache::upload(SDL_Surface* surface) {
  Texture t;
  if (!surface) return t;
  t.opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
  // A format with an alpha channel can still hold a fully opaque picture, so 4-byte pixels are
  // scanned up to the first one below full alpha. Other alpha formats simply stay marked as not
  // opaque.
  if (!t.opaque && surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
    t.opaque = true;
    const Uint32 amask = surface->format->Amask;
    for (int y = 0; y < surface->h && t.opaque; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x)
        if ((row[x] & amask) != amask) {
          t.opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(surface);
  }
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t.texture) {
    t.width = surface->w;
    t.height = surface->h;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  }
  SDL_FreeSurface(surface);
  return t;
}

// The caller owns the surface returned. Null means that the reason has already been logged.
SDL_Surface* SdlTextureCache::rasterise(const Sprite& sprite, const AssetCache& assets, int width, int height) {
  auto file = assets.resolve(sprite.path);
  if (!file.ok()) {
    Log::error("sprite '" + sprite.path + "' cannot be drawn: " + file.error());
    return nullptr;
  }
  SDL_Surface* surface = nullptr;
  if (width >= 0) {
    // SDL_image keeps a little of an SVG it rejects for having no size, once per attempt; such a
    // file is refused here from its header, before it reaches SDL_image.
    if (const auto size = svgSize(file.value()); !size.ok()) {
      Log::error("sprite '" + sprite.path + "' cannot be drawn: " + size.error());
      return nullptr;
    }
  }
  if (width < 0) {
    surface = IMG_Load(file.value().string().c_str());
  } else {
    surface = SdlPictureDiskCache::rasterise(file.value().string(), width, height);  // 0 x 0: the file's own size
  }
  if (!surface) Log::error("sprite '" + sprite.path + "' cannot be drawn: " + IMG_GetError());
  return surface;
}

void SdlTextureCache::bucketPixels(const Sprite& sprite, int bucket, int& w, int& h) {
  w = h = 0;  // 0 x 0 asks for the file's own size
  if (sprite.size.x > 0 && sprite.size.y > 0) {
    // A 100 x 50 sprite in bucket 2 becomes 156 x 78. A 1000 x 500 one in bucket 12 would be about
    // 14552 wide, so the scale is cut to give 4096 x 2048 with its proportions kept. A very thin
    // picture still gets at least one pixel each way.
    float scale = bucketScale(bucket);
    const float longest = std::max(sprite.size.x, sprite.size.y) * scale;
    if (longest > kMaxTextureSide) scale *= kMaxTextureSide / longest;
    w = std::max(1, static_cast<int>(std::lround(sprite.size.x * scale)));
    h = std::max(1, static_cast<int>(std::lround(sprite.size.y * scale)));
  }
}

SDL_Surface* SdlTextureCache::rasteriseBucket(const Sprite& sprite, const AssetCache& assets, int bucket) {
  int w = 0, h = 0;
  bucketPixels(sprite, bucket, w, h);
  // Counted before the attempt, so a failed one counts as well; prefetch() counts only those that
  // gave a surface.
  ++rasterised_;
  return rasterise(sprite, assets, w, h);
}

bool SdlTextureCache::prefetched(const Wanted& want, int bucket) const {
  const auto it = sprites_.find(want.sprite->path);
  if (it == sprites_.end()) return false;
  const PerPath& p = it->second;
  // What failed once is not tried again. notShown rules out only the pixels, since sprite() can
  // still use the bucket's texture.
  if (p.failed || (want.pixels && p.notShown)) return true;
  // Drawn in the last frame (from whatever picture): it has what it needs, and a bucket that a
  // sprite drawn from its shown form left to be dropped is not made again for nothing.
  const auto recent = [&](std::uint64_t used) { return used + 1 >= frame_; };
  if (std::any_of(p.sizes.begin(), p.sizes.end(), [&](const Entry& e) { return recent(e.lastUsed); }) ||
      std::any_of(p.pixels.begin(), p.pixels.end(), [&](const Pixels& px) { return recent(px.lastUsed); }))
    return true;
  // Made forms are stored with bucket 0, so the width test is what tells them from the texture of
  // the real bucket 0.
  return want.pixels
             ? std::any_of(p.pixels.begin(), p.pixels.end(), [&](const Pixels& px) { return px.bucket == bucket; })
             : std::any_of(p.sizes.begin(), p.sizes.end(),
                           [&](const Entry& e) { return e.form.width == 0 && e.bucket == bucket; });
}

// Only the rasterising runs on helper threads. Looking up files, changing the records and creating
// textures stay on the calling thread, before the helpers start or after they have been joined.
void SdlTextureCache::prefetch(const std::vector<Wanted>& wanted, const AssetCache& assets) {
  struct Job {
    std::string path, file;
    int bucket = 0;
    bool pixels = false;
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;
  };
  std::vector<Job> jobs;
  for (const Wanted& want : wanted) {
    const Sprite& sprite = *want.sprite;
    if (!(sprite.size.x > 0 && sprite.size.y > 0) || !isSvg(sprite.path)) continue;
    const int bucket = bucketOf(want.outputPerNatural);
    // Two wishes for the same path, bucket and kind share one job. The same bucket wanted both as
    // a texture and as pixels makes two, because the results are stored separately.
    if (prefetched(want, bucket) || std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
          return j.path == sprite.path && j.bucket == bucket && j.pixels == want.pixels;
        }))
      continue;
    // What rasterise() checks first, here on this thread; a file that fails is left to sprite(),
    // which says why.
    auto file = assets.resolve(sprite.path);
    if (!file.ok() || !svgSize(file.value()).ok()) continue;
    Job j{sprite.path, file.value().string(), bucket, want.pixels};
    bucketPixels(sprite, bucket, j.w, j.h);
    jobs.push_back(std::move(j));
  }
  if (jobs.empty()) return;
  rasteriseAll(jobs, kPrefetchThreads);
  for (Job& j : jobs) {
    // The path is not marked as failed here, so a later sprite() call tries the file itself and
    // logs the reason.
    if (!j.surface) continue;
    ++rasterised_;
    PerPath& p = sprites_.try_emplace(j.path).first->second;
    if (j.pixels) {
      keepPixels(p, j.bucket, j.surface);
      continue;
    }
    Texture t = upload(j.surface);
    if (t.texture) keep(p, j.bucket, {}, t);
  }
}

SdlTextureCache::Texture SdlTextureCache::load(const Sprite& sprite, const AssetCache& assets, int bucket, bool svg) {
  // Size -1 makes rasterise() load the file as it is, which is how pictures other than SVG arrive.
  SDL_Surface* surface = svg ? rasteriseBucket(sprite, assets, bucket) : rasterise(sprite, assets, -1, -1);
  if (!surface) return {};
  Texture t = upload(surface);
  if (!t.texture) Log::error("sprite '" + sprite.path + "' cannot be made a texture: " + SDL_GetError());
  return t;
}

SdlTextureCache::Texture SdlTextureCache::make(const Sprite& sprite, const AssetCache& assets, const Form& form,
                                               float outputPerNatural) {
  // The bucket is rasterised afresh and let go again, because a steady form is made once and then
  // kept. passing() holds on to the pixels instead, as it needs them for one form after another.
  SDL_Surface* surface = rasteriseBucket(sprite, assets, bucketOf(outputPerNatural));
  if (!surface) return {};
  // SDL_SoftStretchLinear() wants both surfaces in the same 32-bit format, and fromBucket()
  // creates its target as ARGB8888.
  SDL_Surface* bucket = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!bucket) {
    Log::error("sprite '" + sprite.path + "' cannot be sized: " + SDL_GetError());
    return {};
  }
  Texture t = fromBucket(sprite, bucket, form);
  SDL_FreeSurface(bucket);
  return t;
}

SdlTextureCache::Texture SdlTextureCache::fromBucket(const Sprite& sprite, SDL_Surface* bucket, const Form& form) {
  // The size bucket's picture stretched to the form once, as SDL's software renderer would
  // stretch it in every frame (with the same filter), so the copy shows the same pixels.
  SDL_Surface* surface = nullptr;
  if (bucket->w != form.width || bucket->h != form.height) {
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, form.width, form.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // On success the swap leaves `to` null and freeing it does nothing. On failure `surface` stays
    // null and the unused target is freed.
    if (to && SDL_SoftStretchLinear(bucket, nullptr, to, nullptr) == 0) std::swap(surface, to);
    SDL_FreeSurface(to);
  } else {
    // A copy is needed because upload() frees what it is given, while the bucket's picture still
    // belongs to the caller.
    surface = SDL_DuplicateSurface(bucket);
  }
  if (!surface) {
    Log::error("sprite '" + sprite.path + "' cannot be sized: " + SDL_GetError());
    return {};
  }
  // Stretched first and turned afterwards, so the form's width and height describe the unturned
  // picture. Turn 90 is 45 degrees, and the texture then measures the larger box around the
  // result.
  if (form.turn != 0 || form.mirrored) {
    SDL_Surface* turned = turnedSurface(surface, form.turn * kTurnStep, form.mirrored);
    SDL_FreeSurface(surface);
    if (!turned) {
      Log::error("sprite '" + sprite.path + "' cannot be turned: " + SDL_GetError());
      return {};
    }
    surface = turned;
  }
  Texture t = upload(surface);
  if (!t.texture) Log::error("sprite '" + sprite.path + "' cannot be made a texture: " + SDL_GetError());
  return t;
}

const SdlTextureCache::Texture* SdlTextureCache::keep(PerPath& p, int bucket, const Form& form, const Texture& t) {
  // Four bytes per texel: 256 x 256 adds 262144. endFrame() subtracts by the same formula, so the
  // two have to change together.
  bytes_ += static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
  p.sizes.push_back({bucket, form, t, frame_});
  // This points into a vector, so keeping another picture for the same path may move it, and
  // endFrame() may remove it.
  return &p.sizes.back().texture;
}

const SdlTextureCache::Texture* SdlTextureCache::sprite(const Sprite& sprite, const AssetCache& assets,
                                                        float outputPerNatural) {
  // An empty picture (a file that could not be read) has nothing to draw.
  if (!(sprite.size.x > 0 && sprite.size.y > 0)) return nullptr;
  auto it = sprites_.find(sprite.path);
  if (it == sprites_.end()) it = sprites_.emplace(sprite.path, PerPath{}).first;
  PerPath& p = it->second;
  if (p.failed) return nullptr;
  const bool svg = isSvg(sprite.path);
  // Files that are not SVG share bucket 0 whatever the scale, so they are loaded once and
  // stretched when drawn.
  const int bucket = svg ? bucketOf(outputPerNatural) : 0;
  for (Entry& e : p.sizes) {
    if (e.form.width == 0 && e.bucket == bucket) {
      e.lastUsed = frame_;
      return &e.texture;
    }
  }
  Texture t = load(sprite, assets, bucket, svg);
  if (!t.texture) {
    // Holds for the whole path and not only this bucket: shown(), passing() and prefetch() respect
    // it too, until clear() forgets the record.
    p.failed = true;
    return nullptr;
  }
  return keep(p, bucket, {}, t);
}

int SdlTextureCache::turnOf(double degrees) {
  // The remainder of a negative number is negative in C++, hence the correction below: -0.5
  // degrees is step -1 and becomes 719, while 360 degrees is step 720 and becomes 0.
  const long step = std::lround(degrees / kTurnStep) % kTurns;
  return static_cast<int>(step < 0 ? step + kTurns : step);
}

const SdlTextureCache::Texture* SdlTextureCache::shown(const Sprite& sprite, const AssetCache& assets, const Form& form,
                                                       float outputPerNatural) {
  if (!(sprite.size.x > 0 && sprite.size.y > 0) || !isSvg(sprite.path)) return nullptr;
  if (form.width < 1 || form.height < 1 || std::max(form.width, form.height) > kMaxTextureSide) return nullptr;
  auto it = sprites_.find(sprite.path);
  if (it == sprites_.end()) return nullptr;  // sprite() comes first and reports what cannot be read
  PerPath& p = it->second;
  if (p.failed || p.notShown) return nullptr;
  for (Entry& e : p.sizes) {
    // A picture that passing() made in exactly this form matches too. It stays marked as passing,
    // so it still goes after the first frame that does not draw it.
    if (e.form == form) {
      e.lastUsed = frame_;
      return &e.texture;
    }
  }
  // Counts only forms not found above. The first request differs from the empty lastAsked and
  // counts as 1, so new forms in frames 10, 15 and 22 reach 3, enough for passing(). A gap of more
  // than kSteadyFrames frames starts again at 1.
  if (!(form == p.lastAsked)) {
    p.changes = p.changes > 0 && frame_ - p.lastChange <= static_cast<std::uint64_t>(kSteadyFrames) ? p.changes + 1 : 1;
    p.lastChange = frame_;
    p.lastAsked = form;
  }
  // Forms not asked for in the last frame are no longer steady.
  std::erase_if(p.candidates, [&](const Candidate& c) { return c.last + 1 < frame_; });
  auto c = std::find_if(p.candidates.begin(), p.candidates.end(), [&](const Candidate& k) { return k.form == form; });
  if (c == p.candidates.end()) {
    p.candidates.push_back({form, frame_, frame_});
    c = p.candidates.end() - 1;
  }
  c->last = frame_;
  // A form first asked for in frame 100 and in each frame since is made in frame 129, its 30th.
  // Several requests within one frame do not bring that nearer.
  if (c->last - c->first + 1 < static_cast<std::uint64_t>(kSteadyFrames)) return nullptr;
  p.candidates.erase(c);
  Texture t = make(sprite, assets, form, outputPerNatural);
  if (!t.texture) {
    // Stops passing() for this path as well, so the failure is not repeated in each frame.
    p.notShown = true;
    return nullptr;
  }
  return keep(p, 0, form, t);
}

const SdlTextureCache::Texture* SdlTextureCache::passing(const Sprite& sprite, const AssetCache& assets,
                                                         const Form& form, float outputPerNatural, bool turned) {
  if (!(sprite.size.x > 0 && sprite.size.y > 0) || !isSvg(sprite.path)) return nullptr;
  if (form.width < 1 || form.height < 1 || std::max(form.width, form.height) > kMaxTextureSide) return nullptr;
  auto it = sprites_.find(sprite.path);
  if (it == sprites_.end()) {
    // Without a record shown() has counted no changes, so an unturned form cannot be moving. A
    // turned one may be the first request for its path, and creates the record here.
    if (!turned) return nullptr;
    it = sprites_.emplace(sprite.path, PerPath{}).first;
  }
  PerPath& p = it->second;
  if (p.failed || p.notShown) return nullptr;
  const bool moving = p.changes >= kMovingChanges && frame_ - p.lastChange <= static_cast<std::uint64_t>(kSteadyFrames);
  if (!turned && !moving) return nullptr;
  // Whole-number division: a longer side of 600 allows 2 pixels of difference, and one below 256
  // allows none.
  const int slack = std::max(form.width, form.height) / kPassingSlack;
  for (Entry& e : p.sizes) {
    // Only passing pictures may stand in for a slightly different size; steady ones are matched
    // exactly, in shown(). The turn and the mirroring must always agree.
    if (e.passing && e.form.turn == form.turn && e.form.mirrored == form.mirrored &&
        std::abs(e.form.width - form.width) <= slack && std::abs(e.form.height - form.height) <= slack) {
      e.lastUsed = frame_;
      return &e.texture;
    }
  }
  SDL_Surface* pixels = pixelsOf(p, sprite, assets, bucketOf(outputPerNatural));
  if (!pixels) {
    p.notShown = true;
    return nullptr;
  }
  Texture t = fromBucket(sprite, pixels, form);
  if (!t.texture) {
    p.notShown = true;
    return nullptr;
  }
  const Texture* kept = keep(p, 0, form, t);
  // keep() appends, so the last entry is the new one. Without this mark it would stay until the
  // budget forced it out, and an animation would pile up pictures.
  p.sizes.back().passing = true;
  return kept;
}

SDL_Surface* SdlTextureCache::pixelsOf(PerPath& p, const Sprite& sprite, const AssetCache& assets, int bucket) {
  auto it = std::find_if(p.pixels.begin(), p.pixels.end(), [&](const Pixels& px) { return px.bucket == bucket; });
  if (it == p.pixels.end()) {
    keepPixels(p, bucket, rasteriseBucket(sprite, assets, bucket));
    // Searched again because keepPixels() stores nothing when rasterising or converting failed.
    it = std::find_if(p.pixels.begin(), p.pixels.end(), [&](const Pixels& px) { return px.bucket == bucket; });
    if (it == p.pixels.end()) return nullptr;
  }
  it->lastUsed = frame_;
  return it->surface;
}

// Takes over `rasterised`, which may be null, and frees it even when the conversion fails.
void SdlTextureCache::keepPixels(PerPath& p, int bucket, SDL_Surface* rasterised) {
  SDL_Surface* surface = rasterised ? SDL_ConvertSurfaceFormat(rasterised, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(rasterised);
  if (!surface) return;
  bytes_ += static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  p.pixels.push_back({bucket, surface, frame_});
}

void SdlTextureCache::dropPixels(Pixels& px) {
  // The size has to be read before the surface is freed. The caller then removes the emptied entry
  // from its vector.
  bytes_ -= static_cast<std::size_t>(px.surface->w) * static_cast<std::size_t>(px.surface->h) * 4;
  SDL_FreeSurface(px.surface);
  px.surface = nullptr;
}

const SdlTextureCache::Texture& SdlTextureCache::white() {
  // Made on first use and tried again on the next call if that failed. Neither this nor the soft
  // dot counts towards bytes_.
  if (!white_.texture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = upload(s);
  }
  return white_;
}

const SdlTextureCache::Texture& SdlTextureCache::softDot() {
  if (!softDot_.texture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSoftDotSide, kSoftDotSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      SDL_LockSurface(s);
      const float r = kSoftDotSide / 2.0f;
      for (int y = 0; y < kSoftDotSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSoftDotSide; ++x) {
          // Measured from the pixel's centre and divided by the radius, so that 0 is the middle of
          // the dot and 1 its rim.
          const float dx = (static_cast<float>(x) + 0.5f - r) / r;
          const float dy = (static_cast<float>(y) + 0.5f - r) / r;
          const float d = std::sqrt(dx * dx + dy * dy);
          // Opaque core, smooth falloff to the rim: reads as a soft round particle at any size.
          const float t = std::clamp((1.0f - d) / 0.5f, 0.0f, 1.0f);
          // Smoothstep: at distance 0.75, t is 0.5 and so is a, which gives alpha 128. Up to
          // distance 0.5 the dot is fully opaque, and from 1 outwards, as in the corners, it is
          // clear.
          const float a = t * t * (3 - 2 * t);
          row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(std::lround(a * 255)));
        }
      }
      SDL_UnlockSurface(s);
    }
    softDot_ = upload(s);
  }
  return softDot_;
}

void SdlTextureCache::endFrame() {
  for (auto& [path, p] : sprites_) {
    std::erase_if(p.sizes, [&](Entry& e) {
      // Passing pictures not drawn in this frame go whatever the budget; other entries are left to
      // the loop below.
      if (!e.passing || e.lastUsed == frame_) return false;
      bytes_ -= static_cast<std::size_t>(e.texture.width) * static_cast<std::size_t>(e.texture.height) * 4;
      destroy(e.texture);
      return true;
    });
    // A sprite that stopped moving needs its bucket's pixels no longer.
    std::erase_if(p.pixels, [&](Pixels& px) {
      if (frame_ - px.lastUsed <= static_cast<std::uint64_t>(kSteadyFrames)) return false;
      dropPixels(px);
      return true;
    });
  }
  // Drops one texture per round, the least recently drawn over all paths. Bucket pixels count
  // towards bytes_ too, but they leave by age above and not here.
  while (bytes_ > budget_) {
    Entry* oldest = nullptr;
    PerPath* owner = nullptr;
    for (auto& [path, p] : sprites_)
      for (Entry& e : p.sizes)
        if (e.lastUsed < frame_ && (!oldest || e.lastUsed < oldest->lastUsed)) {
          oldest = &e;
          owner = &p;
        }
    if (!oldest) return;  // everything over budget is on screen now
    bytes_ -= static_cast<std::size_t>(oldest->texture.width) * static_cast<std::size_t>(oldest->texture.height) * 4;
    destroy(oldest->texture);
    // An Entry does not free its texture when erased, so destroy() has to come first. The pointer
    // difference is the entry's index in its vector.
    owner->sizes.erase(owner->sizes.begin() + (oldest - owner->sizes.data()));
  }
}

void SdlTextureCache::clear() {
  for (auto& [path, p] : sprites_) {
    for (Entry& e : p.sizes) destroy(e.texture);
    for (Pixels& px : p.pixels) SDL_FreeSurface(px.surface);
  }
  // The failure marks and the counted changes go with the records, so files that failed are tried
  // again afterwards.
  sprites_.clear();
  bytes_ = 0;
}

}  // namespace pc
