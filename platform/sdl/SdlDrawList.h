#pragma once
// A frame's drawing as the list of SDL calls that make it, kept from one frame to the next so
// that a software renderer, whose target keeps the last picture, redraws only the areas where
// the two lists differ: a frame where nothing changed draws nothing, and an idle scene whose only
// motion is a pulsing button redraws the button's rectangle.
//
// A pixel outside every differing call's rectangle is made by the same calls in the same order
// in both frames, so it keeps its colour. Calls are compared by position in the list when both
// lists are as long, else by their common start and end. Textures are told apart by a number
// each one is given when first recorded (kept in its SDL user data), not by address: a texture
// freed and a new one made at the same address are different pictures.
//
// An area is redrawn by clearing it and replaying the calls that reach it, cut to the area. A
// plain copy cut to an area gives the same pixels as the whole copy; a stretched, turned or
// triangle call is not cut (SDL moves its sampling with the cut), so an area that meets one is
// widened to the call's whole rectangle.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace pc {

class SdlDrawList {
 public:
  // `clip`: the rectangle every call of the frame is cut to (the canvas), in output pixels.
  void begin(const SDL_Rect& clip, int outputWidth, int outputHeight);
  // SDL_RenderCopy of `src` (null: the whole texture) to whole pixels.
  void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color color, SDL_BlendMode blend);
  // SDL_RenderCopyF, or SDL_RenderCopyExF when turned or flipped (about the rectangle's centre).
  void copyF(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color color, double angle = 0,
             SDL_RendererFlip flip = SDL_FLIP_NONE);
  // SDL_RenderGeometry (colours in the vertices; the texture untinted).
  void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

  // The areas (output pixels) where this list's picture may differ from `before`'s: empty when
  // nothing changed, the clip rectangle alone when most of it did or the frames cannot be
  // compared (another clip or output size).
  std::vector<SDL_Rect> changedAreas(const SdlDrawList& before) const;
  // Replays every call that reaches `area`, cut to it (the clip rectangle: the whole frame).
  void replay(SDL_Renderer* renderer, const SDL_Rect& area) const;

  const SDL_Rect& clip() const { return clip_; }
  std::size_t size() const { return calls_.size(); }

  // Above this share of the clip rectangle changed, the whole frame is drawn again: clearing and
  // replaying many areas costs more than one pass.
  static constexpr double kWholeFrameShare = 0.6;
  // More areas than this are joined (the two whose union grows least): each area replays every
  // call that reaches it.
  static constexpr std::size_t kMaxAreas = 8;

 private:
  enum class Kind : std::uint8_t { Copy, CopyF, Geometry };
  struct Call {
    Kind kind = Kind::Copy;
    bool exact = true;  // cut to an area it gives the same pixels as whole
    SDL_Texture* texture = nullptr;
    std::uintptr_t picture = 0;  // the texture's number
    bool hasSrc = false;
    SDL_Rect src{};    // without one, the whole texture's size (compared only with hasSrc)
    SDL_Rect dst{};    // Copy
    SDL_FRect dstF{};  // CopyF
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    SDL_Rect bounds{};  // every output pixel the call may change, within the clip
  };
  // A copy's texture, source and tint.
  Call copyCall(Kind kind, SDL_Texture* texture, const SDL_Rect* src, SDL_Color color);
  bool same(const Call& a, const SdlDrawList& other, const Call& b) const;
  std::uintptr_t pictureOf(SDL_Texture* texture);
  void push(Call call, SDL_Rect bounds);
  // Widens areas to the whole rectangles of the inexact calls they meet, joins overlapping ones.
  void settle(std::vector<SDL_Rect>& areas) const;

  SDL_Rect clip_{};
  int outputW_ = 0, outputH_ = 0;
  std::vector<Call> calls_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  static std::uintptr_t nextPicture_;
};

}  // namespace pc
