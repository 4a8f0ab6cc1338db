#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

class Engine;

// Letters read as another compound than the chemist meant: "co2" is cobalt,
// "h2so4" holds the unknown "So", "HCL" the unknown "L". Returns the entry as
// typed with each such run of letters written in the case that reads as the
// chemist meant ("CO2", "H2SO4", "HCl"), or nothing when no run reads another way.
//
// A run of the letters a-z (not "ln" or "log" on its own) starts from the
// normalizer's reading; each Co, No, Po, Ho, Hf, Cf, Hs or Bh in it becomes its
// two one-letter symbols. If the reading still holds a symbol the element table lacks
// ("E" and "D" count as lacking), or a logarithm made of its letters, the whole
// run is split into symbols of the table (never E or D): the split that keeps
// most symbols of the reading in place, then the one with most symbols, then
// the one whose first differing symbol has one letter. A run of capitals with
// no small letter beside it gets that split when one of its letters is lacking
// ("E" counts as lacking there, "D", deuterium, does not).
//
// `scratch` normalizes the text before a run where the letter that ends it is
// not plain to see (the letter case rules look back at what was written).
std::optional<std::u16string> lowerCaseReading(std::u16string_view typed, Engine& scratch);

}  // namespace quorvane
