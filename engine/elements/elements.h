#pragma once

// What code outside the engine uses of it: the element table and the isotope table, and isotope
// labels.
#include "engine/elements/element_table.h"
#include "engine/elements/isotope_table.h"
