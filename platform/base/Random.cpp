#include "platform/base/Random.h"

#include <algorithm>

namespace pc {
namespace {
constexpr std::uint64_t kFloatSteps = (std::uint64_t{1} << 24) - 1;  // a float holds 24 bits exactly
}  // namespace

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::reseed(std::uint64_t seed) { engine_.seed(seed); }

float Random::value() {
  // The top 24 bits, scaled so that all zeros is 0 and all ones is exactly 1.
  const std::uint64_t bits = engine_() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>(kFloatSteps));
}

float Random::range(float minInclusive, float maxInclusive) {
  const double t = value();
  const double r = static_cast<double>(minInclusive) + (static_cast<double>(maxInclusive) - minInclusive) * t;
  // Rounding to float may step just past a bound.
  return std::clamp(static_cast<float>(r), std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Reject the lowest (2^64 mod span) outputs so that every remainder is equally likely.
  const std::uint64_t threshold = (0 - span) % span;
  std::uint64_t x = engine_();
  while (x < threshold) x = engine_();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % span));
}

}  // namespace pc
