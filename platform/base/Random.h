#pragma once
// Seeded uniform random numbers. The generator (64-bit Mersenne Twister, fully specified by the
// C++ standard) and the mappings to ranges are our own code rather than the standard
// distributions, whose algorithms differ between library versions: a seed gives the same
// sequence on every build, which replays and bug reports rely on.
#include <cstdint>
#include <random>

namespace pc {

class Random {
 public:
  explicit Random(std::uint64_t seed);

  // Starts the sequence of `seed` again from its beginning.
  void reseed(std::uint64_t seed);

  // Uniform in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
  float value();
  // Uniform between the two bounds, both included. With the bounds swapped the result still
  // lies between them.
  float range(float minInclusive, float maxInclusive);
  // Uniform integer in [minInclusive, maxExclusive), without modulo bias; minInclusive when the
  // range is empty (maxExclusive <= minInclusive).
  int range(int minInclusive, int maxExclusive);

 private:
  std::mt19937_64 engine_;
};

}  // namespace pc
