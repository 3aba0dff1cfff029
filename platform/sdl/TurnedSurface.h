#pragma once
// A picture turned and mirrored on the processor, once, so that the software renderer can copy it
// as it is instead of turning it again in every frame it is drawn.
#include <SDL2/SDL.h>

namespace pc {

// A new ARGB8888 surface holding `source` mirrored left to right when `mirrored`, then turned
// `degrees` clockwise as seen on screen (the sense of SDL_RenderCopyEx), sampled bilinearly. It
// is the bounding box of the turned picture, transparent around it; its centre is the source's
// centre. Null (SDL's error set) when the surface cannot be made.
SDL_Surface* turnedSurface(SDL_Surface* source, double degrees, bool mirrored);

}  // namespace pc
