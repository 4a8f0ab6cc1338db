#pragma once

#include <string>

namespace quorvane::solution {

// What a recipe says, each quantity as shown with its unit ("6.24215 g").
struct RecipeTexts {
    std::u16string mass;
    std::u16string substance;  // the entry: "CuSO4·5H2O"
    std::u16string molarMass;  // the entry's result text: "249.686"
    std::u16string volume;
    std::u16string concentration;
    // For a neat liquid, the volume to measure and the density ("0.726 g/mL");
    // empty for a solid.
    std::u16string neatVolume;
    std::u16string density;
};

// The recipe as one line for a lab notebook:
// «6.24215 g CuSO4·5H2O (M = 249.686 g/mol) in 250 mL for 0.1 M», with
// «(278.76 µL at 0.726 g/mL)» after the mass of a neat liquid.
std::u16string recipeLine(const RecipeTexts& recipe);

}  // namespace quorvane::solution
