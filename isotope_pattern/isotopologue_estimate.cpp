#include "isotope_pattern/isotopologue_estimate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvane {
namespace {

// The standard normal quantile of `p`, by bisection on erfc.
double normalQuantile(double p) {
    double low = -40;
    double high = 40;
    for (int step = 0; step < 64; ++step) {  // to 80 / 2^64, far below what a limit needs
        const double middle = (low + high) / 2;
        if (0.5 * std::erfc(-middle / std::numbers::sqrt2) < p) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

// The chi-square quantile of `p` with `degrees` degrees of freedom (Wilson and
// Hilferty's cube-root approximation).
double chiSquareQuantile(double p, int degrees) {
    const double k = degrees;
    const double root = 1 - 2 / (9 * k) + normalQuantile(p) * std::sqrt(2 / (9 * k));
    return k * std::pow(std::max(root, 0.0), 3);
}

}  // namespace

double estimatedIsotopologues(const PatternFormula& formula, double coverage) {
    // n atoms with isotope abundances p1..pk: a (k-1)-dimensional multinomial whose
    // covariance has the determinant n^(k-1) p1 p2 ... pk.
    int dimensions = 0;
    double logDeterminant = 0;
    for (const PatternAtoms& kind : formula.atoms) {
        const int free = int(kind.isotopes.size()) - 1;
        if (free < 1 || kind.count < 1) continue;
        dimensions += free;
        logDeterminant += free * std::log(double(kind.count));
        for (const PatternIsotope& isotope : kind.isotopes) {
            logDeterminant += std::log(isotope.abundance);
        }
    }
    if (dimensions == 0) return 1;
    // The ellipsoid x'S^-1x <= r^2 with r^2 the chi-square quantile has the volume
    // of a unit ball times r^d times sqrt(det S).
    const double d = dimensions;
    const double radiusSquared = chiSquareQuantile(coverage, dimensions);
    if (radiusSquared <= 0) return 1;
    const double logVolume = d / 2 * std::log(std::numbers::pi) - std::lgamma(d / 2 + 1) +
                             d / 2 * std::log(radiusSquared) + logDeterminant / 2;
    return std::max(1.0, std::exp(logVolume));
}

}  // namespace quorvane
