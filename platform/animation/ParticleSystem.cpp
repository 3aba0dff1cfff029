/*
 * Simulates one effect and lets play, stop and clear reach the effects below it. Showing the
 * object only sets a flag, which animate() turns into play(). Each animate step then ages and
 * moves the live particles, and afterwards emits in slices that end at cycle borders, so new
 * particles first move in the next step. Random values come from the world's shared generator, so
 * adding or reordering draws changes later results.
 */
#include "platform/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace pc {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// A cycle shorter than this is treated as this long, so a zero duration cannot spin forever.
constexpr double kMinDuration = 0.01;
// Accumulated rates land a hair under whole numbers (60 x 1/60 s); this keeps them whole.
constexpr double kCountSlack = 1e-6;

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

template <class F>
void ParticleSystem::forEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // Every effect of the subtree, inactive ones too: they keep the state for when they show.
  std::vector<ParticleSystem*> all;
  object().getComponentsInChildren<ParticleSystem>(all, true);
  for (ParticleSystem* p : all) f(*p);
}

void ParticleSystem::play(bool withChildren) {
  // An effect already playing keeps its cycle and only loses a pending automatic start. The
  // counters are reset before startCycle(), which emits the burst at once, not in the next animate
  // step.
  forEach(withChildren, [](ParticleSystem& p) {
    p.playOnShow_ = false;
    if (p.playing_) return;
    p.playing_ = true;
    p.cycleTime_ = 0;
    p.emitCarry_ = 0;
    p.startCycle();
  });
}

void ParticleSystem::stop(bool withChildren) {
  forEach(withChildren, [](ParticleSystem& p) {
    // Also cancels a start still pending from being shown, which animate() would otherwise carry
    // out after this call.
    p.playOnShow_ = false;
    p.playing_ = false;
    p.emitCarry_ = 0;
  });
}

// Leaves playing_ alone, so an effect that is emitting goes on with new particles.
void ParticleSystem::clear(bool withChildren) {
  forEach(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::isAlive(bool withChildren) const {
  if (!withChildren) return playing_ || !particles_.empty();
  std::vector<ParticleSystem*> all;
  object().getComponentsInChildren<ParticleSystem>(all, true);
  return std::any_of(all.begin(), all.end(),
                     [](const ParticleSystem* p) { return p->playing_ || !p->particles_.empty(); });
}

// (5, -2) is clamped to 5 and 0, then ordered to 0 and 5. The fields are public and can bypass
// this, so animate() clamps the rate again.
void ParticleSystem::setEmissionRange(float min, float max) {
  min = std::max(0.0f, min);
  max = std::max(0.0f, max);
  if (min > max) std::swap(min, max);
  emissionRateMin = min;
  emissionRateMax = max;
}

// hidden_ begins as true, so the first enable counts as being shown.
void ParticleSystem::onEnable() {
  if (!hidden_) return;  // the component was switched back on: carry on where it froze
  hidden_ = false;
  playOnShow_ = true;
}

// enabled() still being true means that the object was hidden. Switching off the component instead
// keeps the particles, the cycle and the carry as they are.
void ParticleSystem::onDisable() {
  if (!enabled()) return;  // switched off: freeze
  hidden_ = true;
  playOnShow_ = false;
  playing_ = false;
  emitCarry_ = 0;
  particles_.clear();
}

void ParticleSystem::startCycle() { emit(burstCount); }

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  Random& random = world().random();
  // Equal ends take no random draw, so giving a field a real range shifts the draws after it.
  auto pick = [&random](Vec2 range) { return range.x == range.y ? range.x : random.range(range.x, range.y); };
  const Vec2 origin = object().position().xy();
  const float baseAngle = direction + object().eulerAngles().z;
  // A negative maximum counts as 0; cast directly it would become a huge limit. Particles over the
  // cap are dropped, not owed for later.
  const std::size_t cap = static_cast<std::size_t>(std::max(0, maxParticles));
  for (int i = 0; i < count && particles_.size() < cap; ++i) {
    Particle p;
    // The minimum keeps simulate() from dividing by zero.
    p.lifetime = std::max(1e-3f, pick(startLifetime));
    const float speed = pick(startSpeed);
    p.startSize = p.size = std::max(0.0f, pick(startSize));
    // Direction 90 on an object turned by 30 centres on 120 degrees; a spread of 60 then covers 90
    // to 150.
    const float angle =
        (baseAngle + (spreadDegrees > 0 ? random.range(-spreadDegrees / 2, spreadDegrees / 2) : 0.0f)) * kDegToRad;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.position = origin;
    if (shapeRadius > 0) {
      // Uniform over the disc's area, not crowded at its centre.
      const float a = random.range(0.0f, 360.0f) * kDegToRad;
      // A random value of 0.25 gives half the radius, the circle that holds a quarter of the area.
      const float d = shapeRadius * std::sqrt(random.value());
      p.position += Vec2{std::cos(a), std::sin(a)} * d;
    }
    p.rotation = pick(startRotation);
    p.rotationSpeed = pick(rotationSpeed);
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  // Ages and removes in one pass, so for the particles left age / lifetime stays below 1.
  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles_) {
    // Velocity changes before position, so gravity already acts on this step's movement.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    const float life = p.age / p.lifetime;
    // Computed from startSize so the scaling doesn't compound: size 20 with factor 0.5 is 15 at
    // half its life.
    p.size = p.startSize * (1 + (endSizeFactor - 1) * life);
    // Reads the startColor field, so changing it recolours live particles too.
    p.color = times(startColor, Color::lerp(Color::white(), endColor, life));
  }
}

void ParticleSystem::animate(float dt) {
  if (playOnShow_) {
    playOnShow_ = false;
    if (playOnAwake) play(false);
  }
  // Runs before the playing_ check, so a stopped effect's particles live out their time.
  simulate(dt);
  if (!playing_) return;

  const double cycle = std::max(kMinDuration, static_cast<double>(duration));
  double left = dt;
  while (left > 0 && playing_) {
    // Ends the slice at the cycle border: with a 1 s cycle at 0.8 s, a 0.5 s frame emits for 0.2
    // s, starts the next cycle, then emits for 0.3 s.
    const double span = std::min(left, cycle - cycleTime_);
    const float rate =
        emissionRateMin == emissionRateMax ? emissionRateMin : world().random().range(emissionRateMin, emissionRateMax);
    emitCarry_ += std::max(0.0f, rate) * span;
    // At rate 10 and a 0.25 s frame the carry is 2.5: two are emitted and 0.5 is kept, so the next
    // frame emits three.
    const int count = static_cast<int>(std::floor(emitCarry_ + kCountSlack));
    emitCarry_ -= count;
    emit(count);
    cycleTime_ += span;
    left -= span;
    if (cycleTime_ + kCountSlack < cycle) break;
    if (looping) {
      cycleTime_ = 0;
      startCycle();
    } else {
      // Ends the loop; the rest of the frame emits nothing.
      playing_ = false;
    }
  }
}

// Play and Stop called by name include the child effects.
PC_REGISTER_TYPE(ParticleSystem, [](TypeBuilder<ParticleSystem>& t) {
  t.field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startRotation", &ParticleSystem::startRotation)
      .field("rotationSpeed", &ParticleSystem::rotationSpeed)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .field("gravity", &ParticleSystem::gravity)
      .field("emissionRateMin", &ParticleSystem::emissionRateMin)
      .field("emissionRateMax", &ParticleSystem::emissionRateMax)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("spreadDegrees", &ParticleSystem::spreadDegrees)
      .field("direction", &ParticleSystem::direction)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("sprite", &ParticleSystem::sprite)
      .op("Play", &ParticleSystem::Play)
      .op("Stop", &ParticleSystem::Stop);
});

}  // namespace pc
