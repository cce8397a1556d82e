#pragma once
// The engine's keyed curve, for the screens and tweens. Users that share one curve hold it through
// MakeSharedEaseInOut / MakeSharedLinear, so that one change of the curve reaches every user.
//
//   std::shared_ptr<AnimationCurve> curve = MakeSharedEaseInOut(0, 0, 1, 1);  // S-curve
//   curve->Evaluate(0.5f);                                                     // 0.5
#include "platform/render/AnimationCurve.h"

namespace Brindle {

using Platform::AnimationCurve;
using Platform::Keyframe;
using Platform::MakeSharedEaseInOut;
using Platform::MakeSharedLinear;

}  // namespace Brindle
