/*
 * Runs particle effects in a world stepped at a fixed 60 frames a second and checks how many
 * particles exist, where they are and how they look. A test makes an effect, sets its fields,
 * calls play or lets the automatic start do it, then steps the world and reads the live particles
 * back. Expected counts follow from rate, burst, duration and lifetime. gtest builds a new
 * fixture, and so a new world, for each test, but effects made within one test share that world
 * and advance together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  pc::World world;

  // An effect that only emits when told to, with long-lived particles so counts add up.
  pc::ParticleSystem* effect(const char* name = "Effect", pc::SceneObject* parent = nullptr) {
    // The world owns the object and its component, so tests hold plain pointers that stay good
    // only while the object exists.
    auto* ps = world.createObject(name, parent)->addComponent<pc::ParticleSystem>();
    ps->playOnAwake = false;
    // At 100 seconds no particle can expire within the few seconds a test runs, so the size of the
    // list equals the number emitted.
    ps->startLifetime = {100, 100};
    // With both ends of the rate at zero, particles come from bursts alone until a test sets a
    // range of its own.
    ps->emissionRateMin = ps->emissionRateMax = 0;
    return ps;
  }

  void seconds(float s) {
    // Rounded, not truncated: s / kFrame may land just under a whole number in float, and a cast
    // alone would then lose a frame. 0.25 s gives 15 steps and 0.6 s gives 36.
    const int n = static_cast<int>(std::lround(s / kFrame));
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
};

TEST_F(ParticleSystemTest, EmitsAtItsRate) {
  // None of 5, 20 or 1000 gives a whole number of particles per step (1000 / 60 is about 16.67),
  // so the exact totals hold only if the fraction left over is carried from step to step.
  for (float rate : {0.0f, 5.0f, 20.0f, 60.0f, 1000.0f}) {
    auto* ps = effect();
    ps->setEmissionRange(rate, rate);
    // Far above the 2000 particles that the highest rate makes in two seconds, so the cap cannot
    // shape the counts.
    ps->maxParticles = 100000;
    ps->play();
    seconds(1);
    EXPECT_EQ(ps->particles().size(), static_cast<std::size_t>(rate)) << rate;
    seconds(1);
    EXPECT_EQ(ps->particles().size(), static_cast<std::size_t>(rate * 2)) << rate;
  }
}

TEST_F(ParticleSystemTest, ARateRangeStaysWithinItsBoundsAndRepeatsForASeed) {
  // Builds a separate world for each call, so the seed is the only thing that differs between
  // runs.
  auto run = [](std::uint64_t seed) {
    pc::WorldServices services;
    services.seed = seed;
    pc::World w(std::move(services));
    auto* ps = w.createObject("Effect")->addComponent<pc::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = {100, 100};
    ps->startSpeed = {50, 150};
    ps->setEmissionRange(10, 30);
    ps->play();
    // 180 steps are three seconds; at 10 to 30 particles a second that makes the 30 to 90 checked
    // below.
    for (int i = 0; i < 180; ++i) w.step(kFrame);
    std::vector<float> xs;
    for (const auto& p : ps->particles()) xs.push_back(p.position.x);
    return xs;
  };
  const auto a = run(7);
  EXPECT_GE(a.size(), 30u);
  EXPECT_LE(a.size(), 90u);
  // Compares the x positions exactly, without a tolerance: the same seed has to reproduce the same
  // floats in the same order.
  EXPECT_EQ(run(7), a);
  EXPECT_NE(run(8), a);
}

TEST_F(ParticleSystemTest, BurstsAtPlayAndAtTheStartOfEveryLoop) {
  auto* ps = effect();
  ps->burstCount = 7;
  ps->duration = 1;
  ps->play();
  EXPECT_EQ(ps->particles().size(), 7u);
  ps->play();  // already playing: no second burst
  EXPECT_EQ(ps->particles().size(), 7u);
  seconds(0.5f);
  EXPECT_EQ(ps->particles().size(), 7u);
  // Together with the half second before, this is 66 steps or 1.1 s, just past one loop of 1 s, so
  // exactly one more burst of 7 is due.
  seconds(0.6f);
  EXPECT_EQ(ps->particles().size(), 14u);
}

TEST_F(ParticleSystemTest, ANonLoopingEffectStopsEmittingAfterItsDuration) {
  auto* ps = effect();
  ps->looping = false;
  ps->duration = 1;
  ps->setEmissionRange(10, 10);
  ps->burstCount = 2;
  ps->play();
  seconds(0.5f);
  EXPECT_TRUE(ps->isPlaying());
  // Runs to two seconds, twice the duration. Emission covers the first second alone: 10 from the
  // rate plus 2 from the burst make the 12 below.
  seconds(1.5f);
  EXPECT_FALSE(ps->isPlaying());
  // No longer playing but still alive, because the particles with their 100 s lifetime are still
  // there.
  EXPECT_TRUE(ps->isAlive());
  EXPECT_EQ(ps->particles().size(), 12u);
}

TEST_F(ParticleSystemTest, StoppingLetsTheLiveParticlesFinishTheirLives) {
  auto* ps = effect();
  ps->startLifetime = {0.5f, 0.5f};
  ps->setEmissionRange(20, 20);
  ps->play();
  seconds(0.25f);
  const std::size_t live = ps->particles().size();
  ASSERT_GT(live, 0u);
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  seconds(0.1f);
  EXPECT_LE(ps->particles().size(), live);  // nothing new
  EXPECT_TRUE(ps->isAlive());
  // Now 0.6 s past the stop, longer than the 0.5 s lifetime, so even the particle emitted last has
  // expired.
  seconds(0.5f);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, ClearRemovesTheParticlesAndKeepsPlaying) {
  auto* ps = effect();
  ps->burstCount = 5;
  ps->play();
  ps->clear();
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndAliveReachTheChildrenUnlessTold) {
  auto* root = effect("Root");
  auto* child = effect("Child", &root->object());
  auto* grandchild = effect("Grandchild", &child->object());
  grandchild->object().setActive(false);  // hidden effects follow too, for when they show
  root->play();
  EXPECT_TRUE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());

  root->stop(false);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  // With no particles at all, being alive depends on playing alone: false asks just the root,
  // while the default also counts the child that still plays.
  EXPECT_FALSE(root->isAlive(false));
  EXPECT_TRUE(root->isAlive());

  root->stop();
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(grandchild->isPlaying());
  EXPECT_FALSE(root->isAlive());

  // Play with false reaches neither down to the grandchild nor up to the root.
  child->play(false);
  EXPECT_TRUE(child->isPlaying());
  EXPECT_FALSE(grandchild->isPlaying());
  EXPECT_FALSE(root->isPlaying());

  // By name, as callback lists and clip events call them: with children.
  EXPECT_TRUE(root->object().sendMessage("Play"));
  EXPECT_TRUE(grandchild->isPlaying());
  EXPECT_TRUE(root->object().sendMessage("Stop"));
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, TheEmissionRangeReadsBackAsSet) {
  auto* ps = effect();
  struct Case {
    float min, max;
    pc::Vec2 expect;
  };
  // A reversed pair comes back in order and a negative bound comes back as 0. The zero case has to
  // stay last, since the part after the loop plays with the range it leaves behind.
  for (const Case& c : {Case{5, 15, {5, 15}}, Case{15, 5, {5, 15}}, Case{-3, 4, {0, 4}}, Case{0, 0, {0, 0}}}) {
    ps->setEmissionRange(c.min, c.max);
    EXPECT_EQ(ps->emissionRange(), c.expect) << c.min << ", " << c.max;
  }
  // Setting it to zero keeps the effect playing without emitting; raising it resumes.
  ps->play();
  seconds(1);
  EXPECT_TRUE(ps->particles().empty());
  ps->setEmissionRange(30, 30);
  seconds(1);
  // Exactly 30, so the silent second before left no backlog to catch up on.
  EXPECT_EQ(ps->particles().size(), 30u);
}

TEST_F(ParticleSystemTest, ParticlesMoveInWorldSpaceWithGravity) {
  auto* parent = world.createObject("Parent");
  parent->setLocalPosition({300, 200, 0});
  parent->setLocalEulerAngles({0, 0, 90});
  auto* ps = effect("Effect", parent);
  // The parent's quarter turn takes the local (10, 0) to (0, 10), which is added to its position
  // (300, 200).
  ps->object().setLocalPosition({10, 0, 0});  // at (300, 210) in the world
  ps->direction = 0;                          // plus the parent's 90: straight up
  ps->spreadDegrees = 0;
  ps->startSpeed = {100, 100};
  ps->gravity = {0, -50};
  ps->burstCount = 1;
  ps->play();
  ASSERT_EQ(ps->particles().size(), 1u);
  EXPECT_NEAR(ps->particles()[0].position.x, 300, 1e-3);
  EXPECT_NEAR(ps->particles()[0].position.y, 210, 1e-3);
  parent->setLocalPosition({0, 0, 0});  // the emitter moves; the particle does not follow
  seconds(1);
  const pc::Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 300, 1e-2);
  // 100 px/s up, 50 px/s² down: 100 - 25 after one second (a little less with whole steps).
  EXPECT_NEAR(p.position.y, 210 + 75, 1.0);
  // Sixty equal cuts of 50 / 60 take the speed from 100 to 50 whatever the order of moving and
  // accelerating, so this tolerance can be tighter than the one for the height.
  EXPECT_NEAR(p.velocity.y, 50, 1e-2);
}

TEST_F(ParticleSystemTest, SizeAndColourChangeOverLife) {
  auto* ps = effect();
  ps->startLifetime = {2, 2};
  ps->startSize = {10, 10};
  ps->endSizeFactor = 3;
  ps->startColor = {1, 0.5f, 0, 1};
  ps->endColor = {1, 1, 1, 0};
  ps->burstCount = 1;
  ps->play();
  seconds(1);
  ASSERT_EQ(ps->particles().size(), 1u);
  const pc::Particle& p = ps->particles()[0];
  // Halfway through its life the factor is midway between 1 and 3, so 10 becomes 20.
  EXPECT_NEAR(p.size, 20, 0.01);
  EXPECT_NEAR(p.color.r, 1, 1e-4);
  // Green stays at 0.5 and does not go to 0.75, so the end colour is not a blend target: it is a
  // factor, blended in from white, on the start colour. Alpha halves in the same way, 1 times 0.5.
  EXPECT_NEAR(p.color.g, 0.5, 1e-4);
  EXPECT_NEAR(p.color.a, 0.5, 1e-3);
}

TEST_F(ParticleSystemTest, EmittedParticlesStayWithinTheShapeAndTheCap) {
  auto* ps = effect();
  ps->shapeRadius = 40;
  // Without speed the particles stay where they were emitted, so their distance from the origin is
  // their place in the shape.
  ps->startSpeed = {0, 0};
  ps->maxParticles = 25;
  // The burst asks for 30 where 25 are allowed; the surplus 5 are dropped.
  ps->burstCount = 30;
  ps->play();
  ASSERT_EQ(ps->particles().size(), 25u);
  float farthest = 0;
  for (const auto& p : ps->particles()) farthest = std::max(farthest, p.position.magnitude());
  EXPECT_LE(farthest, 40.001f);
  EXPECT_GT(farthest, 10.0f);  // spread over the disc, not all at its centre
}

TEST_F(ParticleSystemTest, ShowingPlaysOnAwakeHidingClearsAndDisablingFreezes) {
  // Made without the helper, which would switch the automatic start off.
  auto* ps = world.createObject("Effect")->addComponent<pc::ParticleSystem>();
  ps->startLifetime = {100, 100};
  ps->setEmissionRange(0, 0);
  ps->burstCount = 3;  // set after creation: still counts for the automatic start
  world.step(kFrame);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particles().size(), 3u);

  ps->setEnabled(false);
  const float age = ps->particles()[0].age;
  seconds(0.5f);
  EXPECT_FLOAT_EQ(ps->particles()[0].age, age);
  ps->setEnabled(true);
  world.step(kFrame);
  EXPECT_EQ(ps->particles().size(), 3u);  // resumed, not restarted
  EXPECT_GT(ps->particles()[0].age, age);

  ps->object().setActive(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->particles().empty());
  ps->object().setActive(true);
  world.step(kFrame);
  EXPECT_EQ(ps->particles().size(), 3u);  // played afresh

  auto* quiet = world.createObject("Quiet")->addComponent<pc::ParticleSystem>();
  quiet->playOnAwake = false;
  world.step(kFrame);
  EXPECT_FALSE(quiet->isPlaying());
  quiet->object().setActive(false);
  quiet->play();  // a stop or play before the automatic start wins over it
  quiet->object().setActive(true);
  quiet->playOnAwake = true;
  // Called before the step in which the automatic start would come, so the effect stays silent
  // although playOnAwake is now set.
  quiet->stop();
  world.step(kFrame);
  EXPECT_FALSE(quiet->isPlaying());
}

}  // namespace
