/*
 * Renders strings to white textures and keeps them in a map, so asking again for the same text
 * costs one lookup. text() takes a font handle from font(), renders and uploads on a miss, and
 * stamps the entry with the frame counter on a hit. endFrame() compares those stamps with the
 * counter, so beginFrame() has to advance it for anything to expire. Font handles outlive clear()
 * and go only with the cache.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/sdl/FontLocator.h"

namespace pc {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::error(std::string("texts cannot be drawn: the font library did not start: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
  // The renderer must still exist here, because destroying a renderer frees its textures too.
  // Fonts have to be closed before TTF_Quit().
  clear();
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::font(int pixelSize, bool bold) {
  const auto key = std::make_pair(bold, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!ttfReady_ || fontFailed_[bold ? 1 : 0]) return nullptr;
  std::string& file = fontFiles_[bold ? 1 : 0];
  if (file.empty()) file = FontLocator::find(bold);
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    // Remembered per weight, not per size: after one failure no further size of that weight is
    // tried, while sizes opened earlier still work.
    fontFailed_[bold ? 1 : 0] = true;
    Log::error(std::string("texts cannot be drawn: cannot open the font ") + file + ": " + TTF_GetError());
    return nullptr;
  }
  fonts_.emplace(key, f);
  return f;
}

const SdlTextCache::Texture* SdlTextCache::text(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                                Align align) {
  if (text.empty() || pixelSize < 1) return nullptr;
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  // Size 24, bold, wrap 300, centred "Hi" gives "24b300a1|Hi". The text comes last, so its own
  // characters cannot be mistaken for the other fields.
  std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
                    std::to_string(static_cast<int>(align)) + "|" + text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture.texture ? &it->second.texture : nullptr;
  }
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return nullptr;
  // The alignment is a setting of the font handle, which texts of the same size and weight share,
  // so it is set before each render.
  TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  Entry e;
  e.lastUsed = frame_;
  if (s) {
    e.texture.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.texture.width = s->w;
    e.texture.height = s->h;
    SDL_FreeSurface(s);
  }
  if (!e.texture.texture) {
    // Remembered as drawing nothing, so the message comes once and not every frame. Blank texts
    // (spaces only) land here too: they have no width to render, and nothing to show.
    if (text.find_first_not_of(" \t\n") != std::string::npos)
      Log::error("the text '" + text + "' cannot be drawn: " + SDL_GetError());
    texts_.emplace(std::move(key), e);
    return nullptr;
  }
  SDL_SetTextureBlendMode(e.texture.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture.texture, SDL_ScaleModeLinear);
  return &texts_.emplace(std::move(key), e).first->second.texture;
}

void SdlTextCache::endFrame() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last used in frame 100 survives the end of frame 160 and is dropped at the end of
    // frame 161.
    if (it->second.lastUsed + kKeepFrames < frame_) {
      if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlTextCache::clear() {
  for (auto& [key, e] : texts_)
    if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
  texts_.clear();
}

}  // namespace pc
