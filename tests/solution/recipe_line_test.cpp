// The recipe Copy puts on the clipboard.
#include <gtest/gtest.h>

#include "solution/recipe_line.h"

namespace quorvane::solution {
namespace {

// Checks word for word the line that recipeLine puts together from texts already formatted, which
// must appear in it unchanged, decimal commas included.
TEST(RecipeLine, SaysWhatToWeighForWhatSolution) {
    RecipeTexts recipe;
    recipe.mass = u"6.24215 g";
    recipe.substance = u"CuSO4\u00B75H2O";
    recipe.molarMass = u"249.686";
    recipe.volume = u"250 mL";
    recipe.concentration = u"0.1 M";
    EXPECT_EQ(recipeLine(recipe),
              u"6.24215 g CuSO4\u00B75H2O (M = 249.686 g/mol) in 250 mL for 0.1 M");
}

TEST(RecipeLine, GivesTheVolumeToMeasureOfANeatLiquid) {
    RecipeTexts recipe;
    recipe.mass = u"202,38 mg";
    recipe.substance = u"C6H15N";
    recipe.molarMass = u"101,19";
    recipe.volume = u"10 mL";
    recipe.concentration = u"0,2 M";
    // Setting volume and density brings in the bracket after the mass; the test above leaves both
    // unset and expects none.
    recipe.neatVolume = u"278,76 \u00B5L";
    recipe.density = u"0,726 g/mL";
    EXPECT_EQ(recipeLine(recipe),
              u"202,38 mg (278,76 \u00B5L at 0,726 g/mL) C6H15N (M = 101,19 g/mol) in 10 mL for "
              u"0,2 M");
}

}  // namespace
}  // namespace quorvane::solution
