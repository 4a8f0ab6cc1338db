#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solution/quantity_text.h"

namespace quorvane::cli {

// The quantities of --mass, --amount, --volume and --concentration, as typed.
// The command line has checked that they determine the rest: any two of the
// substance (a mass or an amount), the volume and the concentration, or a mass
// or an amount alone.
struct SolutionRequest {
    std::optional<solution::TypedQuantity> mass;
    std::optional<solution::TypedQuantity> amount;
    std::optional<solution::TypedQuantity> volume;
    std::optional<solution::TypedQuantity> concentration;

    bool wanted() const { return mass || amount || volume || concentration; }
};

// Writes what the request makes of an entry's molar mass: the line
// "  solution: mass 6.24215 g, amount 25 mmol, volume 250 mL, concentration 0.1 M"
// (a calculated quantity in the unit that puts it in [1, 1000), a typed one as
// typed, six significant digits), or the columns mass_g, amount_mol, volume_L
// and concentration_M in base units, each the shortest text that reads back
// exactly. An entry without a molar mass (no composition) has no line and
// empty columns.
class SolutionRecords {
  public:
    explicit SolutionRecords(SolutionRequest request) : request_(std::move(request)) {}

    static constexpr std::string_view kHeaderColumns =
        "\tmass_g\tamount_mol\tvolume_L\tconcentration_M";

    void appendColumns(std::string& out, std::optional<double> molarMass,
                       char16_t decimalSep) const;
    void appendLine(std::string& out, std::optional<double> molarMass, char16_t decimalSep,
                    std::string_view lineEnd) const;

  private:
    SolutionRequest request_;
};

}  // namespace quorvane::cli
