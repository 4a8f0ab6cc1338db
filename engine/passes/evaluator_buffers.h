#pragma once

#include <string>

#include "engine/passes/engine.h"
#include "engine/passes/splice_text.h"

namespace quorvane {

// The evaluator's working texts, kept between calls only so that their buffers
// are reused; every call sets them before reading them.
struct Engine::EvaluatorBuffers {
    SpliceText text, group;
    std::u16string groupText, left, right;
};

}  // namespace quorvane
