#pragma once
// The picture the camera blur (MobileBlur) lays over the frame drawn so far: the frame scaled down,
// blurred and dimmed. The window draws it stretched back over the frame with the blur's amount as its
// opacity, so that 0 leaves the frame sharp and 1 shows it fully blurred; the stretch's linear
// filtering smooths the scaled-down picture further.
//
//   Pixels over = BlurredFrame(frame, kBlurStep, kBlurRadius, kBlurKeep);
#include "platform/render/sdl/ShapeArt.h"

namespace Brindle::Platform::Sdl {

// How the window blurs: 1 pixel of the blurred picture for 4 x 4 of the frame, a box of 2 of those on
// each side (two passes), the colours kept at 60%.
inline constexpr int kBlurStep = 4;
inline constexpr int kBlurRadius = 2;
inline constexpr float kBlurKeep = 0.6f;
// Reading the frame back and blurring it costs more than the rest of a frame: while the blur stays
// on, its picture is made again every few frames only (what lies under a popup moves little).
inline constexpr unsigned kBlurRefreshFrames = 6;

// frame: opaque RGBA rows from the top. The result is ceil(width / step) x ceil(height / step),
// opaque; each pixel is the mean of its step x step block (fewer at the right and bottom edges),
// averaged with the pixels up to `radius` away in both directions (edge pixels repeated), twice,
// then multiplied by `keep`.
Pixels BlurredFrame(const Pixels& frame, int step, int radius, float keep);

}  // namespace Brindle::Platform::Sdl
