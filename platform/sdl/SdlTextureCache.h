#pragma once
// The renderer's pictures: sprites rasterised once per size bucket and kept, plus the plain
// white square (images without a sprite) and the soft dot (particles without a sprite).
//
// SVG files are rasterised at the size they are drawn, rounded up to the next power of 1.25 of
// their natural size, so a window resize or a small scale animation reuses what is there instead
// of rasterising again (a large SVG costs milliseconds). PNG files are loaded once at their own
// size. Textures not drawn in the current frame are dropped, least recently drawn first, while
// the cache holds more than its byte budget.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class AssetCache;
struct Sprite;

class SdlTextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texels
  };

  SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes);
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;
  ~SdlTextureCache();

  // The sprite's texture for drawing at `outputPerNatural` output pixels per natural pixel (SVG
  // only; other files have one size). Null when the file cannot be read: reported once per path.
  const Texture* sprite(const Sprite& sprite, const AssetCache& assets, float outputPerNatural);
  const Texture& white();
  const Texture& softDot();

  void beginFrame() { ++frame_; }
  // Drops textures not drawn this frame while over budget.
  void endFrame();
  void clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t textureCount() const;

  // Size buckets: bucket k rasterises at 1.25^k times the natural size; the bucket of a scale is
  // the smallest one at least that large, within [kMinBucket, kMaxBucket].
  static constexpr int kMinBucket = -8;
  static constexpr int kMaxBucket = 12;
  static int bucketOf(float outputPerNatural);
  static float bucketScale(int bucket);

 private:
  struct Entry {
    int bucket = 0;
    Texture texture;
    std::uint64_t lastUsed = 0;
  };
  struct PerPath {
    bool failed = false;
    std::vector<Entry> sizes;
  };
  Texture load(const Sprite& sprite, const AssetCache& assets, int bucket, bool svg);
  Texture upload(SDL_Surface* surface);
  void destroy(Texture& t);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::map<std::string, PerPath, std::less<>> sprites_;
  Texture white_, softDot_;
};

}  // namespace pc
