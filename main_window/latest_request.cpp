#include "main_window/latest_request.h"

#include "engine/passes/passes.h"

namespace quorvane {

LatestRequest latestRequestOf(const Engine& engine) {
    return {engine.markedText, engine.workText, engine.atomicWeights, engine.charge,
            engine.decimalSep};
}

}  // namespace quorvane
