#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Viewport.h"

namespace pc {
namespace {

float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0

// Clamping first keeps the rounded value within 0 to 255; 0.5 gives 127.5, which rounds to 128.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

// Opacities multiply before rounding: 0.5 under a group at 0.5 is 0.25, which becomes 64.
SDL_Color toSdl(const Color& c, float alpha) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alpha)}; }

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a, with y up.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// How SDL must turn and flip a texture to draw the unsheared frame `right`, `up` (screen, y up).
struct Orientation {
  double angle = 0;  // degrees clockwise on SDL's y-down output, in (-180, 180]
  SDL_RendererFlip flip = SDL_FLIP_NONE;
};
Orientation orientationOf(Vec2 right, Vec2 up) {
  // The texture's columns run along `up`, which fixes the turn; in a mirrored frame (`right` on
  // the other side of `up`) its rows run backwards, which is a horizontal flip.
  const double degrees = std::atan2(up.y, up.x) * 180.0 / std::numbers::pi - 90.0;
  // SDL turns clockwise on its y-down output: the opposite sense of the world's angles.
  Orientation o;
  o.angle = std::remainder(-degrees, 360.0);
  if (std::fabs(o.angle) < 1e-3) o.angle = 0;
  o.flip = cross(right, up) < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  return o;
}

// Output pixels per natural pixel of a sprite drawn `w` x `h` output pixels: the larger of its
// two stretches, so that its size bucket is never drawn larger than it was rasterised.
float perNaturalOf(Vec2 natural, float w, float h) {
  return natural.x > 0 && natural.y > 0 ? std::max(w / natural.x, h / natural.y) : 1.0f;
}

// The rectangle an image fills in its object's space, from `lo` to `hi`; false when there is
// nothing to draw.
bool imageExtent(const Image& image, Vec2& lo, Vec2& hi) {
  const SceneObject& o = image.object();
  if (o.hasRect()) {
    const auto r = image.contentRect();
    lo = r[0];
    hi = r[1];
    return true;
  }
  if (image.sprite) {
    // An image outside the user interface has no rectangle: it shows its sprite at its natural
    // size around the object's position.
    lo = image.sprite->size * -0.5f;
    hi = image.sprite->size * 0.5f;
    return true;
  }
  return false;
}

// The bounds of a fill's fan in the unit square (empty: x1 <= x0 or y1 <= y0).
struct FanBounds {
  float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
};
FanBounds fanBounds(const std::vector<Vec2>& fan) {
  FanBounds b;
  for (Vec2 f : fan) {
    b.x0 = std::min(b.x0, f.x);
    b.y0 = std::min(b.y0, f.y);
    b.x1 = std::max(b.x1, f.x);
    b.y1 = std::max(b.y1, f.y);
  }
  return b;
}

}  // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<SdlVideo> video) : video_(std::move(video)) {
  SDL_AddEventWatch(&SdlRenderer::onEvent, this);
}

SdlRenderer::~SdlRenderer() { SDL_DelEventWatch(&SdlRenderer::onEvent, this); }

int SdlRenderer::onEvent(void* self, SDL_Event* event) {
  // Any window event (shown, exposed, resized, moved to another display): the next frame is drawn
  // whole. They are rare, and the target's contents are not promised across all of them.
  if (event->type == SDL_WINDOWEVENT) static_cast<SdlRenderer*>(self)->windowChanged_ = true;
  return 0;
}

bool SdlRenderer::drawing() const { return video_ && video_->isOpen(); }

Vec2 SdlRenderer::toScreen(Vec2 world) const { return world * scale_ + offset_; }

void SdlRenderer::draw(World& world) {
  counts_ = {};
  if (skip_ || !video_ || !video_->isOpen()) return;
  sdl_ = video_->renderer();
  const Vec2 out = video_->outputPixels();
  // The viewport follows the window from the front end's resize events; a size that changed
  // without one (a display move) is caught here, before anything is drawn with the old scale.
  Viewport& vp = world.viewport();
  if (vp.windowSize() != out && out.x > 0 && out.y > 0) vp.setWindowSize(out);
  scale_ = vp.scale();
  offset_ = vp.offset();
  outputHeight_ = out.y;

  // After a change of what is active (a scene loaded, a popup opened) and after a frame that had
  // to rasterise, this one may lack sprites too.
  const bool prefetchDue = world.structureVersion() != drawnStructure_ || video_->textures().rasterisedThisFrame() > 0;
  drawnStructure_ = world.structureVersion();
  // The target keeps the last frame: what is cleared and drawn again is decided below.
  video_->beginFrame(false);
  const Vec2 lo = toScreen({0, 0});
  const Vec2 hi = toScreen(Viewport::kReference);
  const SDL_Rect canvas{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(outputHeight_ - hi.y)),
                        static_cast<int>(std::lround(hi.x - lo.x)), static_cast<int>(std::lround(hi.y - lo.y))};
  if (prefetchDue) {
    // What this frame draws is gathered first, and the sprites it lacks rasterised together.
    collecting_ = true;
    wanted_.clear();
    for (const auto& root : world.roots()) visit(world, *root, 1.0f);
    collecting_ = false;
    video_->textures().prefetch(wanted_, world.assets());
  }
  list_.begin(canvas, static_cast<int>(out.x), static_cast<int>(out.y));
  for (const auto& root : world.roots()) visit(world, *root, 1.0f);
  present();
  video_->endFrame();
}

void SdlRenderer::present() {
  // Only a software target is known to keep its picture between frames; after a window event
  // it may have been made anew.
  const bool compare = !windowChanged_.exchange(false) && changedOnly_ && video_->software();
  const std::vector<SDL_Rect> areas = compare ? list_.changedAreas(drawn_) : std::vector<SDL_Rect>{list_.clip()};
  const SDL_Rect& canvas = list_.clip();
  const bool whole = areas.size() == 1 && areas[0].x == canvas.x && areas[0].y == canvas.y && areas[0].w == canvas.w &&
                     areas[0].h == canvas.h;
  if (whole) {
    // The letterbox bars too.
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  }
  for (const SDL_Rect& area : areas) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&area, &canvas, &cut)) continue;
    if (!whole) {
      SDL_RenderSetClipRect(sdl_, &cut);
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
      SDL_RenderFillRect(sdl_, &cut);
    }
    list_.replay(sdl_, cut);
    ++counts_.areas;
    counts_.redrawn += static_cast<long long>(cut.w) * cut.h;
  }
  std::swap(list_, drawn_);
}

void SdlRenderer::visit(World& world, const SceneObject& object, float alpha) {
  if (!object.activeSelf() || !object.alive()) return;
  for (const auto& c : object.components())
    if (c->alive() && c->enabled())
      if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) alpha *= clamp01(group->alpha);
  // Nothing under a fully transparent group shows.
  if (alpha <= 0) return;
  for (const auto& c : object.components()) {
    if (!c->alive()) continue;
    const Component* p = c.get();
    if (const auto* image = dynamic_cast<const Image*>(p)) {
      if (p->enabled()) drawImage(world, *image, alpha);
    } else if (collecting_) {
      continue;
    } else if (const auto* text = dynamic_cast<const Text*>(p)) {
      if (p->enabled()) drawText(*text, alpha);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(p)) {
      // A disabled effect is frozen, not hidden: its particles stay where they are.
      drawParticles(world, *particles, alpha);
    }
  }
  for (const auto& child : object.children()) visit(world, *child, alpha);
}

void SdlRenderer::drawImage(World& world, const Image& image, float alpha) {
  const SDL_Color color = toSdl(image.color, alpha);
  if (color.a == 0) return;
  const SceneObject& o = image.object();
  Vec2 lo, hi;
  if (!imageExtent(image, lo, hi)) return;
  const Vec2 size = hi - lo;
  if (!(size.x > 0 && size.y > 0)) return;
  const std::vector<Vec2> fan = image.fillFan();
  if (fan.size() < 3) return;

  const Affine2 m = o.localToWorld();
  const Vec2 origin = toScreen(m.apply(lo));
  const Vec2 right = m.applyVector({size.x, 0}) * scale_;
  const Vec2 up = m.applyVector({0, size.y}) * scale_;
  const bool radial = image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360 &&
                      image.effectiveFill() < 1;
  // Simple, horizontal and vertical fills are one rectangle of the sprite: the fan's bounds.
  const FanBounds bounds = fanBounds(fan);
  const float x0 = bounds.x0, y0 = bounds.y0, x1 = bounds.x1, y1 = bounds.y1;
  if (!radial && !(x1 > x0 && y1 > y0)) return;
  const float fill[4] = {x0, y0, x1, y1};
  if (collecting_) {
    if (image.sprite) want(image, right, up, !radial && x0 <= 0 && y0 <= 0 && x1 >= 1 && y1 >= 1);
    return;
  }
  // Before the sized texture is asked for: one that is not drawn any more is dropped first.
  if (!radial && image.sprite && drawShown_ && video_->software() &&
      drawShown(world, image, origin, right, up, fill, color)) {
    ++counts_.images;
    ++counts_.shown;
    return;
  }

  const SdlTextureCache::Texture* drawn = imageTexture(world, image, right, up);
  if (!drawn) return;
  SDL_Texture* texture = drawn->texture;
  const int tw = drawn->width, th = drawn->height;
  ++counts_.images;

  if (radial) {
    drawFilledFan(texture, fan, origin, right, up, color);
    return;
  }
  SDL_Rect src{};
  const SDL_Rect* srcp = nullptr;
  if (image.sprite && (x0 > 0 || y0 > 0 || x1 < 1 || y1 < 1)) {
    const int l = static_cast<int>(std::lround(x0 * static_cast<float>(tw)));
    const int r = static_cast<int>(std::lround(x1 * static_cast<float>(tw)));
    const int t = static_cast<int>(std::lround((1 - y1) * static_cast<float>(th)));
    const int b = static_cast<int>(std::lround((1 - y0) * static_cast<float>(th)));
    if (r <= l || b <= t) return;
    src = {l, t, r - l, b - t};
    srcp = &src;
  }
  drawQuad(texture, srcp, tw, th, origin + right * x0 + up * y0, right * (x1 - x0), up * (y1 - y0), color);
}

void SdlRenderer::drawFilledFan(SDL_Texture* texture, const std::vector<Vec2>& fan, Vec2 origin, Vec2 right, Vec2 up,
                                SDL_Color color) {
  std::vector<Vec2> points, uvs;
  points.reserve(fan.size());
  uvs.reserve(fan.size());
  for (Vec2 f : fan) {
    points.push_back(origin + right * f.x + up * f.y);
    uvs.push_back({f.x, 1 - f.y});
  }
  drawFan(texture, points.data(), uvs.data(), static_cast<int>(fan.size()), color);
}

void SdlRenderer::want(const Image& image, Vec2 right, Vec2 up, bool whole) {
  // A whole sprite that drawShown() will turn wants its size bucket's pixels, not its texture.
  const Orientation turn = orientationOf(right, up);
  const bool turned = SdlTextureCache::turnOf(turn.angle) != 0 || turn.flip != SDL_FLIP_NONE;
  wanted_.push_back({image.sprite.get(), perNaturalOf(image.sprite->size, right.magnitude(), up.magnitude()),
                     whole && turned && drawShown_ && video_->software()});
}

// The texture an image is drawn with: its sprite's, rasterised for the size it is shown at, or
// plain white without a sprite; null when there is none to draw.
const SdlTextureCache::Texture* SdlRenderer::imageTexture(World& world, const Image& image, Vec2 right, Vec2 up) {
  if (image.sprite) {
    const float perNatural = perNaturalOf(image.sprite->size, right.magnitude(), up.magnitude());
    return video_->textures().sprite(*image.sprite, world.assets(), perNatural);
  }
  const auto& white = video_->textures().white();
  return white.texture ? &white : nullptr;
}

void SdlRenderer::drawText(const Text& text, float alpha) {
  if (text.text.empty()) return;
  const SDL_Color color = toSdl(text.color, alpha);
  if (color.a == 0) return;
  const SceneObject& o = text.object();
  const Affine2 m = o.localToWorld();
  // Output pixels per local unit along the object's axes.
  const Vec2 ux = m.applyVector({1, 0}) * scale_;
  const Vec2 uy = m.applyVector({0, 1}) * scale_;
  const float sx = ux.magnitude(), sy = uy.magnitude();
  // A collapsed axis would make the divisions by sx and sy below blow up.
  if (sx < 1e-4f || sy < 1e-4f) return;
  // Text is rendered at its size on screen instead of being stretched: font size 24 at 1.5 pixels
  // per unit asks for 36.
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * sy));

  Vec2 lo, hi;
  if (const RectTransform* r = o.rectIfAny()) {
    const Vec2 size = o.rectSize();
    // The pivot sits at the local origin: a width of 200 with pivot 0.5 spans -100 to 100.
    lo = {-r->pivot.x * size.x, -r->pivot.y * size.y};
    hi = lo + size;
  }
  // The wrap width is in output pixels, like the font size; 0 stands for a text without a width to
  // wrap in.
  const int wrap = hi.x > lo.x ? static_cast<int>(std::lround((hi.x - lo.x) * sx)) : 0;
  const auto align = text.alignment == Text::Alignment::Left    ? SdlTextCache::Align::Left
                     : text.alignment == Text::Alignment::Right ? SdlTextCache::Align::Right
                                                                : SdlTextCache::Align::Center;
  const auto* t = video_->texts().text(text.text, pixelSize, text.bold, wrap, align);
  if (!t) return;
  ++counts_.texts;
  // Back to local units, so that alignment happens before the object's transform. A texture 300
  // pixels wide at sx 1.5 is 200 units, and ux * 200 is 300 pixels again, so it is drawn at its
  // own size.
  const float tw = static_cast<float>(t->width) / sx;
  const float th = static_cast<float>(t->height) / sy;
  // Text wider than its rectangle runs over on the side away from its alignment, or equally on
  // both sides when centred.
  const float x0 = align == SdlTextCache::Align::Left    ? lo.x
                   : align == SdlTextCache::Align::Right ? hi.x - tw
                                                         : (lo.x + hi.x - tw) / 2;
  const float y0 = (lo.y + hi.y - th) / 2;  // centred vertically in the rectangle
  drawQuad(t->texture, nullptr, t->width, t->height, toScreen(m.apply({x0, y0})), ux * tw, uy * th, color);
}

void SdlRenderer::drawParticles(World& world, const ParticleSystem& system, float alpha) {
  const auto& particles = system.particles();
  if (particles.empty()) return;
  SDL_Texture* texture = nullptr;
  float aspect = 1;  // height over width of the particle's picture
  if (system.sprite) {
    const Vec2 natural = system.sprite->size;
    float largest = 0;
    for (const Particle& p : particles) largest = std::max(largest, p.size);
    const float longest = std::max(natural.x, natural.y);
    const auto* t =
        video_->textures().sprite(*system.sprite, world.assets(), longest > 0 ? largest * scale_ / longest : 1.0f);
    if (!t) return;
    texture = t->texture;
    if (natural.x > 0 && natural.y > 0) aspect = natural.y / natural.x;
  } else {
    texture = video_->textures().softDot().texture;
    if (!texture) return;
  }
  for (const Particle& p : particles) {
    const SDL_Color color = toSdl(p.color, alpha);
    if (color.a == 0 || !(p.size > 0)) continue;
    // The particle's size is the longer side of its picture.
    const float longest = p.size * scale_;
    const float w = aspect > 1 ? longest / aspect : longest;
    const float h = aspect > 1 ? longest : longest * aspect;
    const Vec2 c = toScreen(p.position);
    const SDL_FRect dst{c.x - w / 2, outputHeight_ - c.y - h / 2, w, h};
    list_.copyF(texture, nullptr, dst, color, p.rotation == 0 ? 0.0 : -p.rotation);
    ++counts_.particles;
  }
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const SDL_Rect* src, int texW, int texH, Vec2 origin, Vec2 right,
                           Vec2 up, SDL_Color color) {
  const float w = right.magnitude(), h = up.magnitude();
  if (w < 1e-3f || h < 1e-3f) return;
  if (std::fabs(dot(right, up)) > 1e-3f * w * h) {
    // A sheared frame (a rotated parent with an unevenly scaled child) is no rotated rectangle:
    // two triangles draw it exactly.
    const float u0 = src ? static_cast<float>(src->x) / static_cast<float>(texW) : 0.0f;
    const float u1 = src ? static_cast<float>(src->x + src->w) / static_cast<float>(texW) : 1.0f;
    const float v0 = src ? static_cast<float>(src->y) / static_cast<float>(texH) : 0.0f;
    const float v1 = src ? static_cast<float>(src->y + src->h) / static_cast<float>(texH) : 1.0f;
    const Vec2 points[4] = {origin, origin + right, origin + right + up, origin + up};
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    drawFan(texture, points, uvs, 4, color);
    return;
  }
  const Vec2 c = origin + (right + up) * 0.5f;
  const SDL_FRect dst{c.x - w / 2, outputHeight_ - c.y - h / 2, w, h};
  const auto [angle, flip] = orientationOf(right, up);
  list_.copyF(texture, src, dst, color, angle, flip);
}

bool SdlRenderer::drawShown(World& world, const Image& image, Vec2 origin, Vec2 right, Vec2 up, const float fill[4],
                            SDL_Color color) {
  const float w = right.magnitude(), h = up.magnitude();
  if (w < 1 || h < 1 || std::fabs(dot(right, up)) > 1e-3f * w * h) return false;
  const Orientation o = orientationOf(right, up);
  SdlTextureCache::Form form;
  // Whole output pixels as SDL's software renderer takes a stretched copy's rectangle (each
  // figure cut to an integer), so that a shown picture covers the very pixels the stretched one
  // would; a turned one keeps its centre within half a pixel.
  form.width = std::max(1, static_cast<int>(w));
  form.height = std::max(1, static_cast<int>(h));
  form.turn = SdlTextureCache::turnOf(o.angle);
  form.mirrored = o.flip != SDL_FLIP_NONE;
  const bool whole = fill[0] <= 0 && fill[1] <= 0 && fill[2] >= 1 && fill[3] >= 1;
  // A part of a turned or mirrored picture is not a rectangle of its turned texture.
  if (!whole && (form.turn != 0 || form.mirrored)) return false;
  const float perNatural = perNaturalOf(image.sprite->size, w, h);
  const bool turned = form.turn != 0 || form.mirrored;
  const auto* t = video_->textures().shown(*image.sprite, world.assets(), form, perNatural);
  if (!t) {
    t = video_->textures().passing(*image.sprite, world.assets(), form, perNatural, turned);
    if (t) ++counts_.passing;
  }
  if (!t) return false;
  const Vec2 c = origin + (right + up) * 0.5f;
  int left = static_cast<int>(c.x - w / 2), top = static_cast<int>(outputHeight_ - c.y - h / 2);
  if (turned || t->width != form.width || t->height != form.height) {
    // Turned about the centre of that rectangle, as SDL turns a copy; a passing picture of a
    // slightly other size is centred on it too.
    left = static_cast<int>(std::floor(static_cast<float>(left) + static_cast<float>(form.width - t->width) / 2));
    top = static_cast<int>(std::floor(static_cast<float>(top) + static_cast<float>(form.height - t->height) / 2));
  }
  SDL_Rect src{0, 0, t->width, t->height};
  if (!whole) {
    const auto at = [](float f, int n) { return static_cast<int>(std::lround(f * static_cast<float>(n))); };
    src.x = at(fill[0], t->width);
    src.w = at(fill[2], t->width) - src.x;
    src.y = at(1 - fill[3], t->height);
    src.h = at(1 - fill[1], t->height) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;  // nothing of it shows
  }
  const SDL_Rect dst{left + src.x, top + src.y, src.w, src.h};
  list_.copy(t->texture, &src, dst, color, t->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderer::drawFan(SDL_Texture* texture, const Vec2* points, const Vec2* uvs, int count, SDL_Color color) {
  if (count < 3) return;
  std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    vertices[static_cast<std::size_t>(i)] = {{points[i].x, outputHeight_ - points[i].y}, color, {uvs[i].x, uvs[i].y}};
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(count - 2) * 3);
  for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
  list_.geometry(texture, vertices.data(), count, indices.data(), static_cast<int>(indices.size()));
}

}  // namespace pc
