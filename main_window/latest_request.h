#pragma once

#include <string>

#include "engine/elements/elements.h"

namespace quorvane {

class Engine;

// What the panels that follow the calculations need of the engine's latest
// request, kept apart from the engine so that a panel opened later belongs to
// that request, whatever was changed (a weight table, the separator) since.
struct LatestRequest {
    std::u16string firstPassText;  // the marked text the composition reads
    std::u16string result;
    AtomicWeights weights = AtomicWeights::Classic;
    int charge = 0;
    char16_t decimalSep = u'.';
};

LatestRequest latestRequestOf(const Engine& engine);

}  // namespace quorvane
