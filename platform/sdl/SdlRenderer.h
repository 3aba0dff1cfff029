#pragma once
// Draws the world into the SDL window once a frame (the world's draw step): every active object
// in hierarchy order, parents first and later siblings on top, each object's components in their
// order: images, texts and particle effects. Colours are tinted by the graphic's colour, whose
// opacity is multiplied by the alphas of the enabled canvas groups on the object and above it.
// The canvas (1920 x 1080 reference pixels, y up) is mapped to the window by the world's
// viewport; what falls outside it is cut off, and the letterbox bars stay black.
//
// Added by the front end (not a registered system), so it is the last system to draw.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Vec.h"
#include "platform/core/EngineSystem.h"
#include "platform/sdl/SdlDrawList.h"
#include "platform/sdl/SdlTextureCache.h"

namespace pc {

class Image;
class ParticleSystem;
class SceneObject;
class SdlVideo;
class Text;

class SdlRenderer final : public EngineSystem {
 public:
  explicit SdlRenderer(std::shared_ptr<SdlVideo> video);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;
  ~SdlRenderer() override;

  void draw(World& world) override;
  // False once the window is closed: drawing does nothing from then on.
  bool drawing() const;
  // Headless runs draw only the frames they keep (screenshots); the world runs the same either way.
  void setSkipDrawing(bool skip) { skip_ = skip; }
  // On SDL's software renderer (on by default), sprites that stay the same on screen are drawn
  // from pictures made at the size and angle shown (SdlTextureCache::shown), and turned sprites
  // and sprites whose size or angle keeps changing from pictures made for the frames their form
  // lasts (SdlTextureCache::passing); the accelerated renderer never does. Off, every sprite is
  // stretched and turned from its size bucket by SDL.
  void setDrawShown(bool on) { drawShown_ = on; }
  // On SDL's software renderer (on by default), whose target keeps the last frame, only the areas
  // where this frame's drawing differs from the last one's are cleared and drawn again (see
  // SdlDrawList). Off, or on an accelerated renderer, every frame is drawn whole.
  void setDrawChangedOnly(bool on) { changedOnly_ = on; }

  // What the last frame drew (tests and benchmarks).
  struct Counts {
    int images = 0, texts = 0, particles = 0;
    int shown = 0;    // images drawn as a plain copy of a picture in their shown form
    int passing = 0;  // of them, those whose picture lasts only while their form does
    // Areas cleared and drawn again, and their output pixels: none when nothing changed since the
    // last drawn frame; the canvas alone when it was drawn whole.
    int areas = 0;
    long long redrawn = 0;
  };
  const Counts& lastFrame() const { return counts_; }

 private:
  void visit(World& world, const SceneObject& object, float alpha);
  void drawImage(World& world, const Image& image, float alpha);
  const SdlTextureCache::Texture* imageTexture(World& world, const Image& image, Vec2 right, Vec2 up);
  // Notes what the frame will want of the texture cache for an image with a sprite drawn along
  // `right` and `up` (`whole`: its whole picture, unfilled), while collecting.
  void want(const Image& image, Vec2 right, Vec2 up, bool whole);
  void drawText(const Text& text, float alpha);
  void drawParticles(World& world, const ParticleSystem& system, float alpha);
  // A textured parallelogram with its corner `origin` and edges `right` (the texture's rows) and
  // `up` (its columns, bottom to top), in screen pixels with y up. `src` null: the whole texture.
  void drawQuad(SDL_Texture* texture, const SDL_Rect* src, int texW, int texH, Vec2 origin, Vec2 right, Vec2 up,
                SDL_Color color);
  // Draws the sprite of a quad (as drawQuad takes it, with the fill's bounds x0..x1, y0..y1 of
  // the whole picture) from its shown form; false when there is none to draw.
  bool drawShown(World& world, const Image& image, Vec2 origin, Vec2 right, Vec2 up, const float fill[4],
                 SDL_Color color);
  // A triangle fan in screen pixels (y up) with texture coordinates (0..1, y down).
  void drawFan(SDL_Texture* texture, const Vec2* points, const Vec2* uvs, int count, SDL_Color color);
  // A radial fill: the image's fan (in its unit square) spanned by origin, right and up.
  void drawFilledFan(SDL_Texture* texture, const std::vector<Vec2>& fan, Vec2 origin, Vec2 right, Vec2 up,
                     SDL_Color color);
  Vec2 toScreen(Vec2 world) const;
  // Draws what changed of the recorded frame over the last one (all of it where the target may not
  // hold the last frame: an accelerated renderer, after a window event).
  void present();
  static int onEvent(void* self, SDL_Event* event);

  std::shared_ptr<SdlVideo> video_;
  SDL_Renderer* sdl_ = nullptr;
  float scale_ = 1;
  Vec2 offset_;
  float outputHeight_ = 0;
  Counts counts_;
  bool skip_ = false;
  bool drawShown_ = true;
  bool changedOnly_ = true;
  // Gathering what the frame will draw (no drawing), for SdlTextureCache::prefetch.
  bool collecting_ = false;
  std::vector<SdlTextureCache::Wanted> wanted_;
  std::uint64_t drawnStructure_ = 0;
  // This frame's drawing as it is recorded, and the last drawn frame's.
  SdlDrawList list_, drawn_;
  std::atomic<bool> windowChanged_{true};
};

}  // namespace pc
