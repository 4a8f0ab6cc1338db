#pragma once

// What code outside the engine uses of it: number texts, their formats and the 15-digit rounding.
#include "engine/numbers/append_buffer.h"
#include "engine/numbers/number_format.h"
#include "engine/numbers/number_text.h"
#include "engine/numbers/powers_of_ten.h"
