#pragma once
// The renderer's pictures: sprites rasterised once per size bucket and kept, plus the plain
// white square (images without a sprite) and the soft dot (particles without a sprite).
//
// SVG files are rasterised at the size they are drawn, rounded up to the next power of 1.25 of
// their natural size, so a window resize or a small scale animation reuses what is there instead
// of rasterising again (a large SVG costs milliseconds). PNG files are loaded once at their own
// size. Textures not drawn in the current frame are dropped, least recently drawn first, while
// the cache holds more than its byte budget.
//
// For SDL's software renderer, whose scaled and turned copies cost many times a plain one, an
// SVG sprite can also be had as it is shown (shown()): rasterised at exactly its size on screen,
// turned and mirrored as drawn, so that drawing it copies pixels one to one.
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
    // Every texel fully opaque: an untinted, unturned copy needs no blending.
    bool opaque = false;
  };

  SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes);
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;
  ~SdlTextureCache();

  // The sprite's texture for drawing at `outputPerNatural` output pixels per natural pixel (SVG
  // only; other files have one size). Null when the file cannot be read: reported once per path.
  const Texture* sprite(const Sprite& sprite, const AssetCache& assets, float outputPerNatural);
  // A sprite's form on screen: `width` x `height` output pixels before turning, `turn` steps of
  // kTurnStep degrees clockwise on screen (0 to kTurns - 1), mirrored left to right first.
  struct Form {
    int width = 0, height = 0;
    int turn = 0;
    bool mirrored = false;
    bool operator==(const Form&) const = default;
  };
  static constexpr double kTurnStep = 0.5;
  static constexpr int kTurns = 720;
  // The turn step nearest to an angle in degrees, clockwise on screen.
  static int turnOf(double degrees);
  // A drawn picture of this form is made only after the sprite has been drawn in it in this many
  // drawn frames in a row: one whose size or angle animates would otherwise be rasterised anew
  // in every frame.
  static constexpr int kSteadyFrames = 30;
  // The SVG sprite in that form: `width` x `height` texels when not turned, else the bounding box
  // of the turned picture around the same centre. Null while the form is not steady yet, for
  // files that are not SVG and for sizes past the texture limit; the caller then draws sprite().
  // It is made from the texture sprite() gives for `outputPerNatural`, stretched to the form.
  const Texture* shown(const Sprite& sprite, const AssetCache& assets, const Form& form, float outputPerNatural);
  // A form that is not steady (yet) drawn from a picture made for the frames it lasts, from the
  // size bucket's pixels (kept for the sprite meanwhile) the way shown() makes one; dropped at the
  // end of the first frame that does not draw it. For a sprite whose form keeps changing (a pet's
  // idle sway and breathing: a new size or angle every few frames) making the form costs a
  // fraction of SDL stretching and turning the sized texture in each frame it lasts. A turned or
  // mirrored form is made at once (`turned`), so that a turned sprite shows the same pixels
  // whether it is drawn once or frame after frame; any other only once shown() has seen the
  // sprite's form change kMovingChanges times, each within kSteadyFrames frames of the last
  // (counted per picture file, over every image that shows it). Null for whatever shown() refuses.
  static constexpr int kMovingChanges = 3;
  // A passing picture of the sprite in the same turn whose size differs from the form's by at most
  // one pixel in kPassingSlack of the form's longer side (2 pixels on a part as large as the
  // window's height) is drawn for it instead of a new one, centred on the form: a pet part that
  // breathes, or whose size flickers by a pixel as it sways, is made anew every few frames rather
  // than in every frame, a change of size too small to see.
  static constexpr int kPassingSlack = 256;
  const Texture* passing(const Sprite& sprite, const AssetCache& assets, const Form& form, float outputPerNatural,
                         bool turned);

  // Rasterises the size buckets of these sprites that are not made yet, several at once on
  // threads of their own (SVG rasterising is most of a scene's first frame), so that the frame's
  // sprite() and passing() calls find them made. Files that cannot be read are left to sprite()
  // to report.
  struct Wanted {
    const Sprite* sprite = nullptr;
    float outputPerNatural = 1;
    bool pixels = false;  // drawn turned: the bucket's pixels for passing(), no texture
  };
  static constexpr int kPrefetchThreads = 4;
  void prefetch(const std::vector<Wanted>& wanted, const AssetCache& assets);
  // Size buckets rasterised since the last beginFrame(), by sprite() or prefetch().
  int rasterisedThisFrame() const { return rasterised_; }

  const Texture& white();
  const Texture& softDot();

  void beginFrame() {
    ++frame_;
    rasterised_ = 0;
  }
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
    Form form;  // width 0: a size bucket's texture
    Texture texture;
    std::uint64_t lastUsed = 0;
    bool passing = false;  // made by passing(): dropped once a frame does not draw it
  };
  // A form asked for in the drawn frames first..last, not made yet.
  struct Candidate {
    Form form;
    std::uint64_t first = 0, last = 0;
  };
  struct Pixels {
    int bucket = 0;
    SDL_Surface* surface = nullptr;
    std::uint64_t lastUsed = 0;
  };
  struct PerPath {
    bool failed = false;
    bool notShown = false;  // a shown form could not be made: sprite() only from then on
    std::vector<Entry> sizes;
    std::vector<Candidate> candidates;
    // The forms shown() was last asked for and found nothing made: how often it changed, each
    // change within kSteadyFrames frames of the one before.
    Form lastAsked;
    std::uint64_t lastChange = 0;
    int changes = 0;
    // The size bucket's picture (ARGB8888) that passing forms are made from, while it moves.
    // Per size bucket in use: the sprite's images may be drawn at several sizes at once.
    std::vector<Pixels> pixels;
  };
  // Whether prefetch() has nothing to make for `want` at `bucket`: made already, drawn in the last
  // frame, or failed before.
  bool prefetched(const Wanted& want, int bucket) const;
  Texture load(const Sprite& sprite, const AssetCache& assets, int bucket, bool svg);
  // `width` -1: a file that is not SVG, at its own size.
  SDL_Surface* rasterise(const Sprite& sprite, const AssetCache& assets, int width, int height);
  SDL_Surface* rasteriseBucket(const Sprite& sprite, const AssetCache& assets, int bucket);
  // The pixel size of a size bucket's picture (0 x 0: the file's own size).
  static void bucketPixels(const Sprite& sprite, int bucket, int& w, int& h);
  Texture make(const Sprite& sprite, const AssetCache& assets, const Form& form, float outputPerNatural);
  // The form made from a size bucket's picture (ARGB8888, left as it is).
  Texture fromBucket(const Sprite& sprite, SDL_Surface* bucket, const Form& form);
  // The bucket's pixels kept for the sprite, made when missing; null when they cannot be made.
  SDL_Surface* pixelsOf(PerPath& p, const Sprite& sprite, const AssetCache& assets, int bucket);
  void keepPixels(PerPath& p, int bucket, SDL_Surface* rasterised);
  void dropPixels(Pixels& px);
  const Texture* keep(PerPath& p, int bucket, const Form& form, const Texture& t);
  Texture upload(SDL_Surface* surface);
  void destroy(Texture& t);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  int rasterised_ = 0;
  std::map<std::string, PerPath, std::less<>> sprites_;
  Texture white_, softDot_;
};

}  // namespace pc
