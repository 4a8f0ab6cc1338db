/*
 * Joins the ready texts without checking them; a non-empty neatVolume is what marks a liquid, and
 * density is read just in that case.
 */
#include "solution/recipe_line.h"

namespace quorvane::solution {

std::u16string recipeLine(const RecipeTexts& recipe) {
    std::u16string line = recipe.mass;
    if (!recipe.neatVolume.empty()) {
        line += u" (" + recipe.neatVolume + u" at " + recipe.density + u")";
    }
    line += u" " + recipe.substance + u" (M = " + recipe.molarMass + u" g/mol) in " +
            recipe.volume + u" for " + recipe.concentration;
    return line;
}

}  // namespace quorvane::solution
