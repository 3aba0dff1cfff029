#pragma once
// Golden pictures: a frame drawn by the software renderer of the dummy video driver (stable run
// to run) compared with a committed PNG under tests/golden/ within a tolerance. With
// PETCARE_UPDATE_GOLDEN=1 the PNG is rewritten from this run first; look at it before committing.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/sdl/SdlVideo.h"

namespace pc::test {

// How far a frame is from its golden picture.
struct ImageDifference {
  double meanPerChannel = 0;     // mean absolute difference of a channel, 0..255
  double farPixelsFraction = 0;  // share of pixels with a channel off by more than kFarChannelDifference
  static constexpr int kFarChannelDifference = 48;
};

// What still counts as the same picture. The defaults suit small synthetic scenes, where a few
// anti-aliased edges are all a change of rasteriser can move.
struct GoldenTolerance {
  double meanPerChannel = 0.5;
  double farPixelsFraction = 0.002;
};

// The tolerance of every picture of a real scene. The same moment draws the same bytes in every
// run and build (Debug, Release, sanitizers), so it only has to absorb a different build of the
// rasterisers, whose anti-aliasing moves many pixels a little (the mean). Far-off pixels are
// held to 0.1% (518 at 960 x 540): the smallest mark the scenes show, the sound-off slash, is
// about 0.2% (SceneGoldenTest's OneObjectChangedIsCaught).
inline constexpr GoldenTolerance kSceneTolerance{0.5, 0.001};

// The folder of the committed pictures (tests/golden of the source tree).
std::filesystem::path goldenDir();
// A test case's name for a golden picture's file: "home_sound_off.png" gives "HomeSoundOff".
std::string goldenCaseName(std::string_view file);
// Whether this run rewrites the golden pictures (PETCARE_UPDATE_GOLDEN=1).
bool updatingGoldenImages();

// Reads a PNG as RGB rows, top to bottom.
Result<SdlVideo::Frame> readPng(const std::filesystem::path& png);
// Two frames of the same size; a size mismatch is a failure.
Result<ImageDifference> compareFrames(const SdlVideo::Frame& got, const SdlVideo::Frame& want);
Status writePng(const SdlVideo::Frame& frame, const std::filesystem::path& png);

// Compares `frame` with the golden picture `relative` (a path under goldenDir()), rewriting it
// first when updating. A mismatch is a test failure that names both differences and the file
// this run's picture was written to (in the temporary folder).
void expectMatchesGolden(const SdlVideo::Frame& frame, const std::string& relative, GoldenTolerance tolerance = {});

}  // namespace pc::test
