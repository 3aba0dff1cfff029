/*
 * Hands out textures for drawing and keeps their memory near a byte budget. sprite() picks a size
 * bucket, returns the entry that matches or goes through load() and upload() to make one, and
 * stamps it with the current frame. endFrame() reads those stamps to choose what to evict, so
 * beginFrame() has to advance the counter first. The white square and the soft dot are built on
 * first use and stand outside both the byte count and eviction.
 */
#include "platform/sdl/SdlTextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/assets/AssetCache.h"
#include "platform/assets/Sprite.h"
#include "platform/base/Log.h"

namespace pc {
namespace {

constexpr float kBucketStep = 1.25f;
constexpr int kMaxTextureSide = 4096;
constexpr int kSoftDotSide = 64;

bool isSvg(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

// clear() leaves the two built-in textures alone, so they are destroyed here. The renderer must
// still exist.
SdlTextureCache::~SdlTextureCache() {
  clear();
  destroy(white_);
  destroy(softDot_);
}

int SdlTextureCache::bucketOf(float outputPerNatural) {
  // Written as a negation so that NaN is caught too, along with the zero and negative scales that
  // have no usable logarithm.
  if (!(outputPerNatural > 0)) return kMinBucket;
  // The small tolerance keeps an exact power (1.25^k computed in floats) in its own bucket.
  const float k = std::ceil(std::log(outputPerNatural) / std::log(kBucketStep) - 1e-3f);
  // A scale of 1.3 is about 1.18 steps, so bucket 2, drawn at 1.5625; 1.0 stays in bucket 0.
  return static_cast<int>(std::clamp(k, static_cast<float>(kMinBucket), static_cast<float>(kMaxBucket)));
}

float SdlTextureCache::bucketScale(int bucket) { return std::pow(kBucketStep, static_cast<float>(bucket)); }

std::size_t SdlTextureCache::textureCount() const {
  std::size_t n = 0;
  for (const auto& [path, p] : sprites_) n += p.sizes.size();
  return n;
}

void SdlTextureCache::destroy(Texture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = {};
}

// Takes over the surface and frees it whether or not the texture was made; a null surface gives an
// empty Texture.
SdlTextureCache::Texture SdlTextureCache::upload(SDL_Surface* surface) {
  Texture t;
  if (!surface) return t;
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

SdlTextureCache::Texture SdlTextureCache::load(const Sprite& sprite, const AssetCache& assets, int bucket, bool svg) {
  auto file = assets.resolve(sprite.path);
  if (!file.ok()) {
    Log::error("sprite '" + sprite.path + "' cannot be drawn: " + file.error());
    return {};
  }
  SDL_Surface* surface = nullptr;
  if (svg) {
    SDL_RWops* rw = SDL_RWFromFile(file.value().string().c_str(), "rb");
    if (rw) {
      int w = 0, h = 0;  // 0 x 0 asks for the file's own size
      if (sprite.size.x > 0 && sprite.size.y > 0) {
        float scale = bucketScale(bucket);
        const float longest = std::max(sprite.size.x, sprite.size.y) * scale;
        // Both sides shrink by the same factor, which keeps the proportions: 1000 x 500 in bucket
        // 12 would be about 14552 wide and becomes 4096 x 2048.
        if (longest > kMaxTextureSide) scale *= kMaxTextureSide / longest;
        w = std::max(1, static_cast<int>(std::lround(sprite.size.x * scale)));
        h = std::max(1, static_cast<int>(std::lround(sprite.size.y * scale)));
      }
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
      // The SVG loader leaves the stream open, so it is closed here on success and failure alike.
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(file.value().string().c_str());
  }
  if (!surface) {
    Log::error("sprite '" + sprite.path + "' cannot be drawn: " + IMG_GetError());
    return {};
  }
  Texture t = upload(surface);
  if (!t.texture) Log::error("sprite '" + sprite.path + "' cannot be made a texture: " + SDL_GetError());
  return t;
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
  // Other files use bucket 0 at every scale, so they get one entry.
  const int bucket = svg ? bucketOf(outputPerNatural) : 0;
  for (Entry& e : p.sizes) {
    if (e.bucket == bucket) {
      e.lastUsed = frame_;
      return &e.texture;
    }
  }
  Texture t = load(sprite, assets, bucket, svg);
  if (!t.texture) {
    // One failure marks the whole path, at every size, until clear() forgets it; otherwise a bad
    // file would be read again each frame.
    p.failed = true;
    return nullptr;
  }
  bytes_ += static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
  p.sizes.push_back({bucket, t, frame_});
  // Points into the path's vector: adding another size or evicting one can move it, so use it
  // before the next sprite() call or endFrame().
  return &p.sizes.back().texture;
}

const SdlTextureCache::Texture& SdlTextureCache::white() {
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
        // The pitch is in bytes and may exceed the row's pixels, so the row is found through a
        // byte pointer.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSoftDotSide; ++x) {
          const float dx = (static_cast<float>(x) + 0.5f - r) / r;
          const float dy = (static_cast<float>(y) + 0.5f - r) / r;
          const float d = std::sqrt(dx * dx + dy * dy);
          // Opaque core, smooth falloff to the rim: reads as a soft round particle at any size.
          const float t = std::clamp((1.0f - d) / 0.5f, 0.0f, 1.0f);
          // Smoothstep: at distance 0.5 t is 1 and alpha 255, at 0.75 t is 0.5 and alpha 128, and
          // from 1 on alpha is 0.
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
    // The size is subtracted before destroy() resets it to zero.
    bytes_ -= static_cast<std::size_t>(oldest->texture.width) * static_cast<std::size_t>(oldest->texture.height) * 4;
    destroy(oldest->texture);
    owner->sizes.erase(owner->sizes.begin() + (oldest - owner->sizes.data()));
  }
}

void SdlTextureCache::clear() {
  for (auto& [path, p] : sprites_)
    for (Entry& e : p.sizes) destroy(e.texture);
  sprites_.clear();
  bytes_ = 0;
}

}  // namespace pc
