// The entry point of the web page, and the functions its script calls (page.js). The page's
// runtime outlives main(): the browser drives the frames from then on.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/AppMain.h"
#include "platform/web/WebPage.h"

namespace pc {

int runApp(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return WebPage::instance().start(args);
}

}  // namespace pc

extern "C" {

EMSCRIPTEN_KEEPALIVE void petcare_page_hidden() { pc::WebPage::instance().hidden(); }

EMSCRIPTEN_KEEPALIVE void petcare_page_shown() { pc::WebPage::instance().shown(); }

// The page fetched a late file into the assets folder (ok 1), or could not (ok 0, why).
EMSCRIPTEN_KEEPALIVE void petcare_file_arrived(const char* assetPath, int ok, const char* why) {
  pc::WebPage::instance().fileArrived(assetPath, ok != 0, why ? why : "");
}

// The current scene's name; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* petcare_probe_scene() {
  static std::string name;
  name = pc::WebPage::instance().sceneName();
  return name.c_str();
}

EMSCRIPTEN_KEEPALIVE void petcare_probe_hold_at(const char* scene, double seconds) {
  pc::WebPage::instance().holdAt(scene, seconds);
}

EMSCRIPTEN_KEEPALIVE int petcare_probe_held() { return pc::WebPage::instance().held() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void petcare_probe_release() { pc::WebPage::instance().release(); }

EMSCRIPTEN_KEEPALIVE double petcare_probe_game_seconds() { return pc::WebPage::instance().gameSeconds(); }

// 1 and the value in *out when the key holds an integer; 0 when it holds none.
EMSCRIPTEN_KEEPALIVE int petcare_probe_store_int(const char* key, int* out) {
  const auto value = pc::WebPage::instance().storedInt(key);
  if (!value) return 0;
  *out = *value;
  return 1;
}

// 1 and the object's centre and size in canvas pixels in out[0..3] when it is there and active.
EMSCRIPTEN_KEEPALIVE int petcare_probe_object(const char* path, float* out) {
  const auto box = pc::WebPage::instance().objectBox(path);
  if (!box) return 0;
  out[0] = box->centre.x;
  out[1] = box->centre.y;
  out[2] = box->size.x;
  out[3] = box->size.y;
  return 1;
}

EMSCRIPTEN_KEEPALIVE double petcare_probe_frames() { return static_cast<double>(pc::WebPage::instance().frames()); }

EMSCRIPTEN_KEEPALIVE int petcare_probe_voice_playing(const char* path) {
  return pc::WebPage::instance().voicePlaying(path) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int petcare_probe_drawn() { return pc::WebPage::instance().drawnLastFrame(); }

// 1 when the game's pointer is held, else 0; the path of the object a press there goes to in
// *taker (valid until the next call).
EMSCRIPTEN_KEEPALIVE int petcare_probe_pointer(const char** taker) {
  static std::string path;
  const pc::WebPage::Pointer p = pc::WebPage::instance().pointer();
  path = p.taker;
  *taker = path.c_str();
  return p.held ? 1 : 0;
}
}
