#pragma once
// A particle effect, simulated in the frame's animate step (headless too) with the world's
// seeded random source, so a run repeats exactly. Particles live in world space: once emitted
// they no longer follow the emitter. Units are reference pixels, seconds and degrees
// (counter-clockwise, 0 pointing along +x).
//
// While playing it emits at a rate picked each frame within the emission-rate range, plus
// `burstCount` particles at the start of each cycle of `duration` seconds (at play, and again
// every cycle when looping). A non-looping effect stops emitting after one cycle. Stopping lets
// the live particles finish their lives; clearing removes them.
//
// Showing the object starts the effect when `playOnAwake` is set (in the first animate step
// after it became active, so fields set right after creation count); hiding it stops and
// clears it. Disabling the component only freezes it.
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/base/Color.h"
#include "platform/base/Vec.h"
#include "platform/core/Component.h"

namespace pc {

struct Particle {
  Vec2 position;   // world pixels, centre
  Vec2 velocity;   // pixels per second
  float size = 0;  // diameter in pixels, after size over life
  float startSize = 0;
  float rotation = 0;       // degrees
  float rotationSpeed = 0;  // degrees per second
  Color color;              // after colour over life
  float age = 0;            // seconds
  float lifetime = 1;       // seconds
};

class ParticleSystem : public Component {
 public:
  float duration = 5;  // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  Vec2 startLifetime{1, 1};   // seconds, min and max
  Vec2 startSpeed{100, 100};  // pixels per second, min and max
  Vec2 startSize{20, 20};     // pixels, min and max
  Vec2 startRotation{0, 0};   // degrees, min and max
  Vec2 rotationSpeed{0, 0};   // degrees per second, min and max
  Color startColor = Color::white();
  // Colour over life: the particle's colour is its start colour times this colour, blended in
  // from white over its life (so white keeps it, alpha 0 fades it out).
  Color endColor = Color::white();
  float endSizeFactor = 1;     // size over life: the size at the end of life over the start size
  Vec2 gravity{0, 0};          // pixels per second squared
  float emissionRateMin = 10;  // particles per second
  float emissionRateMax = 10;
  int burstCount = 0;
  float shapeRadius = 0;      // particles start within this circle around the object
  float spreadDegrees = 360;  // the cone of directions, centred on `direction`
  float direction = 90;       // added to the object's rotation in the plane
  int maxParticles = 500;
  SpriteRef sprite;  // null: the renderer draws a soft dot

  // Starts emitting (a new cycle) unless already playing; with children, every effect below the
  // object does the same.
  void play(bool withChildren = true);
  void stop(bool withChildren = true);
  void clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }    // emitting
  bool isAlive(bool withChildren = true) const;  // playing or particles left
  // Particles per second, min and max. Negative values count as 0; swapped bounds are ordered.
  Vec2 emissionRange() const { return {emissionRateMin, emissionRateMax}; }
  void setEmissionRange(float min, float max);

  // Live particles, for the renderer.
  const std::vector<Particle>& particles() const { return particles_; }

  // Operations callable by name.
  void Play() { play(true); }
  void Stop() { stop(true); }

  void onEnable() override;
  void onDisable() override;
  void animate(float dt) override;

 private:
  template <class F>
  void forEach(bool withChildren, F&& f);
  void startCycle();
  void emit(int count);
  void simulate(float dt);

  bool playing_ = false;
  bool hidden_ = true;       // not yet shown, or hidden since
  bool playOnShow_ = false;  // set when the object became active; resolved in the next animate
  double cycleTime_ = 0;     // seconds into the current cycle
  double emitCarry_ = 0;     // fractional particles owed by the rate
  std::vector<Particle> particles_;
};

}  // namespace pc
