/*
 * Builds and runs the placeholder panels for ads, dialogs and notices as scene objects under one
 * kept root. The panels are made once and hidden; the show methods fill in the changing text, set
 * a game-time deadline where there is one, and pass the panel to reveal(), which puts it in front.
 * From there a tap listener or update() hides it again. A rewarded video is the one that answers
 * the game: both of its endings go through finishVideo(), which posts the result as a native
 * message. The panel handles must be filled by build() before a show method runs, and in() sees to
 * that.
 */
#include "platform/shell/StandInOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/host/WireProtocol.h"
#include "platform/shell/StandInSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Viewport.h"

namespace pc {
namespace {

// Loud, un-game-like colours, so nobody mistakes the placeholder for the game's own art.
constexpr Color kBackdrop{0.06f, 0.06f, 0.1f, 0.9f};
constexpr Color kAccent{0.7f, 0.1f, 0.55f, 0.95f};
constexpr Color kCloseRed{0.85f, 0.15f, 0.15f, 1.0f};
constexpr Color kQuitGrey{0.35f, 0.35f, 0.4f, 1.0f};
constexpr Color kStayGreen{0.15f, 0.6f, 0.3f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr std::string_view kMark = "placeholder: stand-in SDK";

// Layout of a panel relative to its parent. With equal anchors `size` is the panel's own size;
// with anchors apart it is added to the stretched span, so it is zero for an exact fit.
struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 size;
  Vec2 position;  // anchored position
};

// Anchors at opposite corners with no extra size or offset: the panel covers its parent whatever
// the parent's size, so labels inside buttons use it too.
constexpr Place kFullScreen{{0, 0}, {1, 1}, {0, 0}, {0, 0}};

// The pivot is fixed at the centre, so `position` is the offset from the anchor to the panel's
// middle, not to an edge. The offsets in the build methods rely on this.
SceneObject* makeObject(World& world, SceneObject* parent, std::string name, const Place& p) {
  SceneObject* o = world.createObject(std::move(name), parent);
  RectTransform& r = o->rect();
  r.anchorMin = p.anchorMin;
  r.anchorMax = p.anchorMax;
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = p.size;
  o->setAnchoredPosition(p.position);
  return o;
}

SceneObject* makePanel(World& world, SceneObject* parent, std::string name, const Place& p, Color color) {
  SceneObject* o = makeObject(world, parent, std::move(name), p);
  o->addComponent<Image>()->color = color;
  return o;
}

// Returns the Text so that a caller who rewrites it later can keep a handle; for fixed labels the
// result is dropped.
Text* makeLabel(World& world, SceneObject* parent, std::string name, std::string_view text, int fontSize,
                const Place& p, bool bold = false) {
  SceneObject* o = makeObject(world, parent, std::move(name), p);
  Text* t = o->addComponent<Text>();
  t->text = std::string(text);
  t->fontSize = fontSize;
  t->bold = bold;
  t->color = kWhite;
  return t;
}

// A full-panel button must not shrink the whole screen while pressed.
Button* makeButton(SceneObject& o, float pressScale = 0.92f) {
  Button* b = o.addComponent<Button>();
  b->pressScale = pressScale;
  return b;
}

// Testing the handle first makes the query answer false while there is no panel behind it.
// activeSelf() is the panel's own flag, the one that reveal() and the close methods switch.
bool shown(const Handle<SceneObject>& h) { return h && h->activeSelf(); }

}  // namespace

// Looks the overlay up among the world's roots instead of caching a pointer, so separate worlds
// get separate overlays. Both the name and the component must match; a root of that name without
// the component is passed over.
StandInOverlay& StandInOverlay::in(World& world) {
  for (const auto& root : world.roots())
    if (root->alive() && root->name() == kRootName)
      if (auto* overlay = root->getComponent<StandInOverlay>()) return *overlay;
  SceneObject* root = world.createObject(std::string(kRootName));
  RectTransform& r = root->rect();
  // The root has no parent to stretch over, so it gets the reference size outright and sits at
  // half of it. The full-screen panels take their extent from this rectangle.
  r.sizeDelta = Viewport::kReference;
  root->setLocalPosition(Vec3(Viewport::kReference * 0.5f));
  world.keepAcrossLoads(*root);
  auto* overlay = root->addComponent<StandInOverlay>();
  // Must come before the overlay is handed out: the show methods use the panel handles without
  // testing them.
  overlay->build();
  return *overlay;
}

void StandInOverlay::build() {
  buildBanner();
  buildInterstitial();
  buildVideo();
  buildExitDialog();
  buildNativeAd();
  buildNotice();
  // Hiding waits until all six panels exist, because the loop goes through the handles that the
  // calls above fill in. The order of building does not fix what is on top later, since reveal()
  // reorders the panels.
  for (auto* h : {&banner_, &interstitial_, &video_, &exitDialog_, &nativeAd_, &notice_}) (*h)->setActive(false);
}

// The strip is 90 high and anchored to the bottom edge, so its middle at 45 puts its lower edge at
// 45 - 45 = 0, flush with the screen. A tap is logged and leaves the banner up.
void StandInOverlay::buildBanner() {
  World& w = world();
  SceneObject* root = &object();
  // Banner: a strip at the bottom centre, the size of a phone's landscape banner.
  SceneObject* banner = makePanel(w, root, "StandInBanner", {{0.5f, 0}, {0.5f, 0}, {728, 90}, {0, 45}}, kAccent);
  makeLabel(w, banner, "Label", fmt::format("AD BANNER ({})", kMark), 26, kFullScreen);
  makeButton(*banner, 1.0f)->onClick.addListener(this, [] { Log::info("stand-in SDK: banner tapped"); });
  banner_ = banner->handle();
}

// The whole panel is the button, so a tap anywhere closes it. The title's handle is kept because
// the splash request shows this same panel under another title.
void StandInOverlay::buildInterstitial() {
  World& w = world();
  SceneObject* root = &object();
  // The listener captures a handle and tests it when tapped, so a click arriving once the overlay
  // is gone does nothing. The other listeners that call back into the overlay do the same.
  auto self = handle<StandInOverlay>();
  SceneObject* inters = makePanel(w, root, "StandInInterstitial", kFullScreen, kBackdrop);
  interstitialTitle_ =
      makeLabel(w, inters, "Title", "INTERSTITIAL AD", 96, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1600, 140}, {0, 80}}, true)
          ->handle<Text>();
  makeLabel(w, inters, "Mark", fmt::format("{}: closes after 2 s or on a tap", kMark), 40,
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {1600, 80}, {0, -60}});
  makeButton(*inters, 1.0f)->onClick.addListener(this, [self] {
    if (self) self->closeInterstitial();
  });
  interstitial_ = inters->handle();
}

// Unlike the interstitial, the backdrop here is no button: a stray tap must not forfeit the
// reward, so ending early takes the close control. That is 150 wide with its middle 110 in from
// the corner, which leaves a margin of 110 - 75 = 35.
void StandInOverlay::buildVideo() {
  World& w = world();
  SceneObject* root = &object();
  auto self = handle<StandInOverlay>();
  SceneObject* video = makePanel(w, root, "StandInRewardedVideo", kFullScreen, kBackdrop);
  makeLabel(w, video, "Title", "REWARDED VIDEO", 96, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1600, 140}, {0, 220}}, true);
  videoCountdown_ = makeLabel(w, video, "Countdown", "3", 200, {{0.5f, 0.5f}, {0.5f, 0.5f}, {400, 260}, {0, 0}}, true)
                        ->handle<Text>();
  makeLabel(w, video, "Mark", fmt::format("{}: reports the reward when the countdown ends, 0 if closed early", kMark),
            36, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1800, 80}, {0, -220}});
  SceneObject* close =
      makePanel(w, video, std::string(kVideoClose), {{1, 1}, {1, 1}, {150, 150}, {-110, -110}}, kCloseRed);
  makeLabel(w, close, "Label", "X", 90, kFullScreen, true);
  makeButton(*close)->onClick.addListener(this, [self] {
    if (self) self->finishVideo(false);
  });
  video_ = video->handle();
}

// The dialog has no deadline in update(); it stays until one of its two buttons is tapped. The
// buttons are 320 wide with middles at -200 and 200, so they span -360 to -40 and 40 to 360, with
// 80 between them.
void StandInOverlay::buildExitDialog() {
  World& w = world();
  SceneObject* root = &object();
  auto self = handle<StandInOverlay>();
  SceneObject* exitDialog = makePanel(w, root, "StandInExitDialog", kFullScreen, kBackdrop);
  SceneObject* box = makePanel(w, exitDialog, "Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 560}, {0, 0}}, kAccent);
  makeLabel(w, box, "Title", "Quit the game?", 72, {{0.5f, 1}, {0.5f, 1}, {900, 110}, {0, -90}}, true);
  makeLabel(w, box, "Mark", fmt::format("exit dialog ({})", kMark), 34, {{0.5f, 1}, {0.5f, 1}, {900, 60}, {0, -180}});
  SceneObject* quit =
      makePanel(w, box, std::string(kExitQuit), {{0.5f, 0}, {0.5f, 0}, {320, 150}, {-200, 130}}, kQuitGrey);
  makeLabel(w, quit, "Label", "Quit", 56, kFullScreen, true);
  makeButton(*quit)->onClick.addListener(this, [self] {
    if (!self) return;
    // Hidden before quit() is called, so the dialog no longer counts as showing while the world
    // winds down.
    self->exitDialog_->setActive(false);
    Log::info("stand-in SDK: exit dialog answered quit");
    self->world().quit();
  });
  SceneObject* stay =
      makePanel(w, box, std::string(kExitStay), {{0.5f, 0}, {0.5f, 0}, {320, 150}, {200, 130}}, kStayGreen);
  makeLabel(w, stay, "Label", "Stay", 56, kFullScreen, true);
  makeButton(*stay)->onClick.addListener(this, [self] {
    if (!self) return;
    self->exitDialog_->setActive(false);
    Log::info("stand-in SDK: exit dialog answered stay");
  });
  exitDialog_ = exitDialog->handle();
}

// The close control sits on top of a panel that is itself a button. Its middle is 75 in from the
// corner, half its size, so it lies flush in the corner of the panel.
void StandInOverlay::buildNativeAd() {
  World& w = world();
  SceneObject* root = &object();
  auto self = handle<StandInOverlay>();
  SceneObject* native =
      makePanel(w, root, "StandInNativeAd", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 640}, {0, 0}}, kAccent);
  makeLabel(w, native, "Title", "NATIVE AD", 96, {{0.5f, 0.5f}, {0.5f, 0.5f}, {900, 140}, {0, 60}}, true);
  makeLabel(w, native, "Mark", std::string(kMark), 36, {{0.5f, 0.5f}, {0.5f, 0.5f}, {900, 70}, {0, -60}});
  makeButton(*native, 1.0f)->onClick.addListener(this, [] { Log::info("stand-in SDK: native ad tapped"); });
  SceneObject* nativeClose =
      makePanel(w, native, std::string(kNativeClose), {{1, 1}, {1, 1}, {150, 150}, {-75, -75}}, kCloseRed);
  makeLabel(w, nativeClose, "Label", "X", 90, kFullScreen, true);
  makeButton(*nativeClose)->onClick.addListener(this, [self] {
    if (self) self->nativeAd_->setActive(false);
  });
  nativeAd_ = native->handle();
}

// Starts with empty text; showNotice() fills it through the kept handle before the panel is
// revealed.
void StandInOverlay::buildNotice() {
  World& w = world();
  SceneObject* root = &object();
  auto self = handle<StandInOverlay>();
  SceneObject* notice =
      makePanel(w, root, "StandInNotice", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1400, 220}, {0, 300}}, kAccent);
  noticeText_ = makeLabel(w, notice, "Text", "", 44, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1340, 200}, {0, 0}})->handle<Text>();
  makeButton(*notice, 1.0f)->onClick.addListener(this, [self] {
    if (self) self->closeNotice();
  });
  notice_ = notice->handle();
}

// Moves the root behind all others in the list, which is drawn last. The check skips the move when
// it is already there, as update() calls this on every frame while something shows.
void StandInOverlay::raise() {
  const auto& roots = world().roots();
  if (!roots.empty() && roots.back().get() != &object()) object().setAsLastSibling();
}

// Two orders matter: the panel among its siblings, then the overlay's root among the world's
// roots. Revealing a panel that is already up just brings it forward.
void StandInOverlay::reveal(const Handle<SceneObject>& panel) {
  // The latest placeholder goes on top of the others (an exit dialog over a banner).
  panel->setAsLastSibling();
  panel->setActive(true);
  raise();
}

void StandInOverlay::showBanner(bool on) {
  if (on)
    reveal(banner_);
  else
    banner_->setActive(false);
}

// Calling this while the panel is up replaces the title and restarts the time: shown at 10.0 and
// again at 11.5, it closes at 13.5.
void StandInOverlay::showInterstitial(std::string_view title) {
  interstitialTitle_->text = std::string(title);
  interstitialUntil_ = world().time().time + kInterstitialSeconds;
  reveal(interstitial_);
}

void StandInOverlay::closeInterstitial() { interstitial_->setActive(false); }

// One video runs at a time. A refused call leaves the reward and deadline of the running one
// untouched and posts no message of its own.
void StandInOverlay::showRewardedVideo(std::string reward) {
  if (videoShown()) {
    Log::warning("stand-in SDK: a rewarded video is already showing; the new request is ignored");
    return;
  }
  reward_ = std::move(reward);
  videoUntil_ = world().time().time + kVideoSeconds;
  videoCountdown_->text = fmt::format("{}", static_cast<int>(kVideoSeconds));
  reveal(video_);
}

// Reached from the close control and from update(). The guard and the hiding right after it make a
// second call a no-op, so one showing posts one result.
void StandInOverlay::finishVideo(bool completed) {
  if (!videoShown()) return;
  video_->setActive(false);
  const std::string result = completed ? reward_ : "0";
  Log::info(
      fmt::format("stand-in SDK: rewarded video {}, reporting \"{}\"", completed ? "watched" : "closed early", result));
  world().postNativeMessage(std::string(wire::kReceiverObject), std::string(wire::kReceiveOperation),
                            StandInSdk::rewardMessage(result));
}

void StandInOverlay::showExitDialog() { reveal(exitDialog_); }

void StandInOverlay::showNativeAd(bool on) {
  if (on)
    reveal(nativeAd_);
  else
    nativeAd_->setActive(false);
}

void StandInOverlay::showNotice(std::string_view text) {
  noticeText_->text = std::string(text);
  noticeUntil_ = world().time().time + kNoticeSeconds;
  reveal(notice_);
}

void StandInOverlay::closeNotice() { notice_->setActive(false); }

bool StandInOverlay::bannerShown() const { return shown(banner_); }
bool StandInOverlay::interstitialShown() const { return shown(interstitial_); }
bool StandInOverlay::videoShown() const { return shown(video_); }
bool StandInOverlay::exitDialogShown() const { return shown(exitDialog_); }
bool StandInOverlay::nativeAdShown() const { return shown(nativeAd_); }
bool StandInOverlay::noticeShown() const { return shown(notice_); }

// Closes what has run out, advances the video countdown, then keeps the overlay in front. The
// epsilon counts a deadline as reached when the summed frame times fall a hair short, such as
// 11.9999995 for 12.
void StandInOverlay::update() {
  const double now = world().time().time;
  constexpr double kEpsilon = 1e-6;  // frame times are float sums
  if (interstitialShown() && now + kEpsilon >= interstitialUntil_) closeInterstitial();
  if (noticeShown() && now + kEpsilon >= noticeUntil_) closeNotice();
  if (videoShown()) {
    const double left = videoUntil_ - now;
    if (left <= kEpsilon) {
      finishVideo(true);
    } else {
      // Rounds up, so 2.3 s left reads "3" and 0 never appears. Taking off the epsilon keeps
      // 2.0000005 at "2" instead of jumping back to "3".
      videoCountdown_->text = fmt::format("{}", static_cast<int>(std::ceil(left - kEpsilon)));
    }
  }
  // A scene loaded meanwhile put its roots above the overlay.
  if (bannerShown() || interstitialShown() || videoShown() || exitDialogShown() || nativeAdShown() || noticeShown())
    raise();
}

}  // namespace pc
