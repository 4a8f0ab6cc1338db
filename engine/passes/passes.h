#pragma once

// What code outside the engine uses of it: the Engine with its passes and the calculation request.
#include "engine/passes/charge_suffix.h"
#include "engine/passes/chemist_notation.h"
#include "engine/passes/engine.h"
#include "engine/passes/entry_field.h"
