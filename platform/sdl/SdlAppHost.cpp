/*
 * Keeps the process-wide screen wish and passes it to SDL, and checks an address by its text alone
 * before SDL_OpenURL gets it.
 */
#include "platform/sdl/SdlAppHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace pc {
namespace {

bool gScreenAwake = true;

}  // namespace

void SdlAppHost::keepScreenAwake(bool on) {
  gScreenAwake = on;
  applyScreenAwake();
}

bool SdlAppHost::screenAwakeWanted() { return gScreenAwake; }

void SdlAppHost::applyScreenAwake() {
  // Without the video system nothing is applied; the wish stays in gScreenAwake until this is
  // called again.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (gScreenAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

Status SdlAppHost::checkUrl(std::string_view url) {
  const auto colon = url.find(':');
  if (url.empty() || colon == std::string_view::npos || colon == 0)
    return Status::fail("'" + std::string(url) + "' is not an address: it has no scheme such as https:");
  // Compared in lower case, so "HTTPS:" passes too; the address itself is handed on as written.
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::string_view kAllowed[] = {"http", "https", "market", "mailto"};
  if (std::find(std::begin(kAllowed), std::end(kAllowed), scheme) == std::end(kAllowed))
    return Status::fail("the address '" + std::string(url) +
                        "' is not opened: only http, https, market and mailto addresses are");
  // "mailto:" has its colon at 6 and a size of 7, so it stops here.
  if (colon + 1 == url.size())
    return Status::fail("the address '" + std::string(url) + "' has nothing after its scheme");
  // Read as unsigned, so UTF-8 bytes from 0x80 up pass instead of counting as negative.
  for (const char ch : url)
    if (const auto c = static_cast<unsigned char>(ch); c <= 0x20 || c == 0x7f)
      return Status::fail("the address '" + std::string(url) +
                          "' is not opened: it holds a space or control character");
  return {};
}

Status SdlAppHost::openUrl(std::string_view url) {
  if (Status s = checkUrl(url); !s.ok()) return s;
  // A string_view need not end in a null, which SDL needs; checkUrl has already refused embedded
  // nulls, so c_str() covers the whole address.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0)
    return Status::fail("the address '" + text + "' could not be opened: " + SDL_GetError());
  return {};
}

}  // namespace pc
