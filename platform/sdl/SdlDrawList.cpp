/*
 * Records a frame's copies and triangle meshes in paint order, finds which rectangles differ from
 * an earlier frame's list, and paints only those again. A frame starts with begin(), the recording
 * methods append calls through push(), changedAreas() compares the list with the previous one, and
 * replay() runs for an area. Meshes of all calls share two arrays and each call holds offsets into
 * them. Comparison relies on picture numbers alone, but replay() uses the texture pointers, which
 * the list does not own, so the textures must still exist then.
 */
#include "platform/sdl/SdlDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pc {

// Shared by all lists so that numbers agree between two frames. It is incremented before use, so
// the first texture gets 1 and 0 stays free to mean no texture.
std::uintptr_t SdlDrawList::nextPicture_ = 0;

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && sameColor(a.color, b.color) &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Widened before multiplying, so a product beyond the range of int does not overflow.
long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Whole output pixels around a span of float coordinates, `margin` pixels wider each side.
SDL_Rect around(float x0, float y0, float x1, float y1, int margin) {
  // Floor and ceil both move outwards. With margin 1, a span from 10.2 to 20.5 gives left 9 and
  // right 22, a width of 13.
  const int l = static_cast<int>(std::floor(x0)) - margin, t = static_cast<int>(std::floor(y0)) - margin;
  const int r = static_cast<int>(std::ceil(x1)) + margin, b = static_cast<int>(std::ceil(y1)) + margin;
  return {l, t, r - l, b - t};
}

// Joins overlapping areas, and the pair that grows least while there are too many.
void joinAreas(std::vector<SDL_Rect>& areas, std::size_t most) {
  // The search restarts after each join because the union can overlap a rectangle already passed
  // over, and because the erase shifts later indices. Rectangles that only share an edge do not
  // count as overlapping.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < areas.size() && !again; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !again; ++j)
        if (SDL_HasIntersection(&areas[i], &areas[j])) {
          areas[i] = joined(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
        }
  }
  while (areas.size() > most) {
    std::size_t bi = 0, bj = 1;
    long long least = -1;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        // Pixels the union covers beyond its two parts: 10x10 squares at x 0 and x 20 join to
        // 30x10, a growth of 300 - 200 = 100. The areas no longer overlap here, so growth cannot
        // be negative and -1 can stand for no pair yet. `most` must be at least 1, since a single
        // area has no partner.
        const long long growth = areaOf(joined(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
        if (least < 0 || growth < least) {
          least = growth;
          bi = i;
          bj = j;
        }
      }
    areas[bi] = joined(areas[bi], areas[bj]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
    // The union may now cover a third area, so overlaps are removed again. Each level has at least
    // one area fewer, which ends the recursion.
    joinAreas(areas, most);
  }
}

}  // namespace

void SdlDrawList::begin(const SDL_Rect& clip, int outputWidth, int outputHeight) {
  clip_ = clip;
  outputW_ = outputWidth;
  outputH_ = outputHeight;
  // Clearing keeps the vectors' capacity, so a list reused for later frames seldom allocates.
  calls_.clear();
  vertices_.clear();
  indices_.clear();
}

std::uintptr_t SdlDrawList::pictureOf(SDL_Texture* texture) {
  if (!texture) return 0;
  // The number itself is stored in the user data pointer, which is never dereferenced. That slot
  // therefore belongs to this class: another value put there would be taken for a picture number.
  // The number follows the texture object, not its pixels, so pixels rewritten in place still
  // compare as the same picture.
  auto picture = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
  if (picture == 0) {
    picture = ++nextPicture_;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(picture));
  }
  return picture;
}

// A call wholly outside the clip is still recorded, with empty bounds, so the lists stay
// comparable by position. Empty bounds intersect nothing, so such a call adds no area and is not
// replayed.
void SdlDrawList::push(Call call, SDL_Rect bounds) {
  if (!SDL_IntersectRect(&bounds, &clip_, &call.bounds)) call.bounds = {0, 0, 0, 0};
  calls_.push_back(call);
}

SdlDrawList::Call SdlDrawList::copyCall(Kind kind, SDL_Texture* texture, const SDL_Rect* src, SDL_Color color) {
  Call c;
  c.kind = kind;
  c.texture = texture;
  c.picture = pictureOf(texture);
  c.hasSrc = src != nullptr;
  c.color = color;
  if (src) {
    c.src = *src;
  } else {
    // The texture's full size stands in for the source so that callers can tell whether the copy
    // is scaled.
    c.src = {0, 0, 0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &c.src.w, &c.src.h);
  }
  return c;
}

void SdlDrawList::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color color,
                       SDL_BlendMode blend) {
  Call c = copyCall(Kind::Copy, texture, src, color);
  c.dst = dst;
  c.blend = blend;
  // Equal sizes mean no scaling, so the bounds are the destination itself. A 64x32 source drawn to
  // 128x32 is inexact and gets one spare pixel per side, making bounds of 130x34.
  c.exact = c.src.w == dst.w && c.src.h == dst.h;
  push(c, c.exact ? dst
                  : around(static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.x + dst.w),
                           static_cast<float>(dst.y + dst.h), 1));
}

void SdlDrawList::copyF(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color color, double angle,
                        SDL_RendererFlip flip) {
  Call c = copyCall(Kind::CopyF, texture, src, color);
  c.dstF = dst;
  c.angle = angle;
  c.flip = flip;
  // The caller passes no blend mode, so the texture must already have the wanted one when the call
  // is recorded.
  SDL_GetTextureBlendMode(texture, &c.blend);
  const bool plain = angle == 0 && flip == SDL_FLIP_NONE;
  // SDL's software renderer cuts a float rectangle to whole pixels and copies plainly when the
  // sizes then match.
  c.exact = plain && static_cast<int>(dst.w) == c.src.w && static_cast<int>(dst.h) == c.src.h;
  if (plain) {
    push(c, around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, 1));
    return;
  }
  const double radians = angle * std::numbers::pi / 180.0;
  // Half the width and height of the upright box around the turned rectangle. For 100x20 turned by
  // 90 degrees, ex is 10 and ey is 50. A flip without a turn also comes this way, with the plain
  // half sizes.
  const auto ex =
      static_cast<float>(std::fabs(dst.w / 2 * std::cos(radians)) + std::fabs(dst.h / 2 * std::sin(radians)));
  const auto ey =
      static_cast<float>(std::fabs(dst.w / 2 * std::sin(radians)) + std::fabs(dst.h / 2 * std::cos(radians)));
  const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  // SDL rounds its turned picture's size up and places it by whole pixels.
  push(c, around(cx - ex, cy - ey, cx + ex, cy + ey, 3));
}

void SdlDrawList::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                           int indexCount) {
  // Also guarantees that vertices[0], which seeds the bounds below, exists.
  if (count <= 0) return;
  Call c;
  c.kind = Kind::Geometry;
  c.exact = false;
  c.texture = texture;
  c.picture = pictureOf(texture);
  if (texture) SDL_GetTextureBlendMode(texture, &c.blend);
  // Offsets rather than pointers, because the arrays may reallocate as later meshes are added. The
  // indices are stored unchanged, counting from the call's own first vertex.
  c.firstVertex = static_cast<int>(vertices_.size());
  c.vertexCount = count;
  c.firstIndex = static_cast<int>(indices_.size());
  c.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, vertices[i].position.x);
    y0 = std::min(y0, vertices[i].position.y);
    x1 = std::max(x1, vertices[i].position.x);
    y1 = std::max(y1, vertices[i].position.y);
  }
  push(c, around(x0, y0, x1, y1, 2));
}

bool SdlDrawList::same(const Call& a, const SdlDrawList& other, const Call& b) const {
  if (a.kind != b.kind || a.picture != b.picture || a.hasSrc != b.hasSrc || !sameColor(a.color, b.color) ||
      a.blend != b.blend || !sameRect(a.bounds, b.bounds))
    return false;
  if (a.hasSrc && !sameRect(a.src, b.src)) return false;
  switch (a.kind) {
    case Kind::Copy: return sameRect(a.dst, b.dst);
    case Kind::CopyF: return sameFRect(a.dstF, b.dstF) && a.angle == b.angle && a.flip == b.flip;
    case Kind::Geometry: break;
  }
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
  for (int i = 0; i < a.vertexCount; ++i)
    if (!sameVertex(vertices_[static_cast<std::size_t>(a.firstVertex + i)],
                    other.vertices_[static_cast<std::size_t>(b.firstVertex + i)]))
      return false;
  // Indices count from each call's own first vertex, so equal meshes match even when they sit at
  // different offsets in the two lists.
  return std::equal(indices_.begin() + a.firstIndex, indices_.begin() + a.firstIndex + a.indexCount,
                    other.indices_.begin() + b.firstIndex);
}

std::vector<SDL_Rect> SdlDrawList::changedAreas(const SdlDrawList& before) const {
  const std::vector<SDL_Rect> whole{clip_};
  // An output width of 0 marks a list that has had no begin() yet, so there is no earlier picture
  // to build on.
  if (before.outputW_ == 0 || outputW_ != before.outputW_ || outputH_ != before.outputH_ ||
      !sameRect(clip_, before.clip_))
    return whole;
  std::vector<SDL_Rect> areas;
  // Callers add both the old and the new call of a difference: something that moved must be erased
  // where it was as well as drawn where it is.
  const auto add = [&](const Call& c) {
    if (c.bounds.w <= 0 || c.bounds.h <= 0) return;
    areas.push_back(c.bounds);
    joinAreas(areas, kMaxAreas);
  };
  const std::size_t n = calls_.size(), m = before.calls_.size();
  if (n == m) {
    for (std::size_t i = 0; i < n; ++i)
      if (!same(calls_[i], before, before.calls_[i])) {
        add(calls_[i]);
        add(before.calls_[i]);
      }
  } else {
    // For A B X C D against A B C D, first is 2 and last is 2, so only X is added. Limiting last
    // to what the common start left over keeps a call from being matched from both ends.
    std::size_t first = 0, last = 0;
    while (first < std::min(n, m) && same(calls_[first], before, before.calls_[first])) ++first;
    while (last < std::min(n, m) - first && same(calls_[n - 1 - last], before, before.calls_[m - 1 - last])) ++last;
    for (std::size_t i = first; i < n - last; ++i) add(calls_[i]);
    for (std::size_t i = first; i < m - last; ++i) add(before.calls_[i]);
  }
  // Settling comes before measuring because it can enlarge the areas. It also leaves them without
  // overlaps, so the sum counts no pixel twice.
  settle(areas);
  long long changed = 0;
  for (const SDL_Rect& a : areas) changed += areaOf(a);
  if (static_cast<double>(changed) > kWholeFrameShare * static_cast<double>(areaOf(clip_))) return whole;
  return areas;
}

void SdlDrawList::settle(std::vector<SDL_Rect>& areas) const {
  // Widening can bring an area into contact with another inexact call, so passes repeat until one
  // changes nothing. This ends because bounds lie within the clip. Only this list's calls matter,
  // as they are the ones replayed.
  for (bool widened = true; widened;) {
    widened = false;
    for (SDL_Rect& area : areas)
      for (const Call& c : calls_) {
        if (c.exact || !SDL_HasIntersection(&c.bounds, &area)) continue;
        const SDL_Rect u = joined(area, c.bounds);
        if (sameRect(u, area)) continue;
        area = u;
        widened = true;
      }
    joinAreas(areas, kMaxAreas);
  }
}

void SdlDrawList::replay(SDL_Renderer* renderer, const SDL_Rect& area) const {
  SDL_Rect cut;
  if (!SDL_IntersectRect(&area, &clip_, &cut)) return;
  // The clip rectangle stays set on the renderer after returning, as do the tints and blend modes
  // set on the textures below.
  SDL_RenderSetClipRect(renderer, &cut);
  for (const Call& c : calls_) {
    if (!SDL_HasIntersection(&c.bounds, &cut)) continue;
    if (c.kind == Kind::Geometry) {
      // The tint travels in the vertex colours; the texture's own must not apply twice.
      if (c.texture) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        SDL_SetTextureBlendMode(c.texture, c.blend);
      }
      SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, c.vertexCount,
                         indices_.data() + c.firstIndex, c.indexCount);
      continue;
    }
    // Set for each call, because one texture may be drawn several times with different tints.
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_SetTextureBlendMode(c.texture, c.blend);
    const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
    if (c.kind == Kind::Copy)
      SDL_RenderCopy(renderer, c.texture, src, &c.dst);
    else if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer, c.texture, src, &c.dstF);
    else
      SDL_RenderCopyExF(renderer, c.texture, src, &c.dstF, c.angle, nullptr, c.flip);
  }
}

}  // namespace pc
