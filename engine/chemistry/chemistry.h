#pragma once

// What code outside the engine uses of it: compositions, isotopic formulas, exact masses and the
// ion list.
#include "engine/chemistry/composition.h"
#include "engine/chemistry/exact_mass.h"
#include "engine/chemistry/ion_list.h"
#include "engine/chemistry/isotopic_formula.h"
