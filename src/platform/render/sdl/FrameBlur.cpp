/*
 * Shrinks a frame by averaging blocks, blurs the small picture with repeated box passes, then dims
 * it and writes it out as opaque bytes. The work is done in floats so that rounding happens once,
 * at the end.
 */
#include "platform/render/sdl/FrameBlur.h"

#include <algorithm>
#include <cmath>

namespace Brindle::Platform::Sdl {

namespace {

// One pass of a box blur along rows (dx 1) or columns (dy 1) of an RGB float picture.
void BoxPass(std::vector<float>& rgb, int width, int height, int radius, bool alongRows) {
    // A radius of zero leaves the picture unblurred, merely scaled down and dimmed.
    if (radius <= 0) return;
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    // Results are gathered here and copied back after the line is finished, because later pixels
    // still need the unblurred values of earlier ones.
    std::vector<float> line(static_cast<std::size_t>(length) * 3);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float* {
            const int x = alongRows ? i : l, y = alongRows ? l : i;
            return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        };
        for (int i = 0; i < length; ++i) {
            float sum[3] = {0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                // Repeating the edge pixel keeps the divisor constant, so borders do not darken.
                // With radius 2, pixel 0 of a long line averages pixels 0, 0, 0, 1 and 2.
                const float* p = at(std::clamp(i + k, 0, length - 1));
                for (int c = 0; c < 3; ++c) sum[c] += p[c];
            }
            for (int c = 0; c < 3; ++c) line[static_cast<std::size_t>(i) * 3 + c] = sum[c] / static_cast<float>(2 * radius + 1);
        }
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 3; ++c) at(i)[c] = line[static_cast<std::size_t>(i) * 3 + c];
    }
}

}  // namespace

Pixels BlurredFrame(const Pixels& frame, int step, int radius, float keep) {
    Pixels out;
    // An empty frame or a step below 1 gives a default Pixels; the step is a divisor just below.
    if (frame.width <= 0 || frame.height <= 0 || step <= 0) return out;
    // Rounded up so that leftover pixels get a block: width 10 with step 4 gives 3 columns, the
    // last covering only columns 8 and 9.
    out.width = (frame.width + step - 1) / step;
    out.height = (frame.height + step - 1) / step;
    std::vector<float> rgb(static_cast<std::size_t>(out.width) * out.height * 3, 0.0f);
    for (int by = 0; by < out.height; ++by) {
        for (int bx = 0; bx < out.width; ++bx) {
            float sum[3] = {0, 0, 0};
            // Counts the pixels really summed, as edge blocks may be smaller. It ends at 1 or
            // more, since each block starts inside the frame.
            int n = 0;
            for (int y = by * step; y < std::min(frame.height, (by + 1) * step); ++y) {
                for (int x = bx * step; x < std::min(frame.width, (bx + 1) * step); ++x) {
                    const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++n;
                }
            }
            for (int c = 0; c < 3; ++c) rgb[(static_cast<std::size_t>(by) * out.width + bx) * 3 + c] = sum[c] / static_cast<float>(n);
        }
    }
    // A row pass followed by a column pass equals a square box at much less cost; the second round
    // softens the box's hard falloff.
    for (int pass = 0; pass < 2; ++pass) {
        BoxPass(rgb, out.width, out.height, radius, true);
        BoxPass(rgb, out.width, out.height, radius, false);
    }
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (std::size_t i = 0, n = static_cast<std::size_t>(out.width) * out.height; i < n; ++i) {
        // The clamp keeps the value within a byte whatever keep is; at a keep of 0.6, white 255
        // becomes 153.
        for (int c = 0; c < 3; ++c)
            out.rgba[i * 4 + c] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[i * 3 + c] * keep, 0.0f, 255.0f)));
        out.rgba[i * 4 + 3] = 255;
    }
    return out;
}

}  // namespace Brindle::Platform::Sdl
