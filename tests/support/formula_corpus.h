#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace quorvane::testing {

// One row of the corpus of real compounds: the formula and its published molar mass.
struct Compound {
    std::string formula;
    double molarMass = 0;
};

// The corpus's rows in file order (formula, tab, molar mass, …, after a header
// line); empty when the file cannot be read.
inline std::vector<Compound> readCompounds(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // the header
    std::vector<Compound> rows;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        const std::string mass = tab == std::string::npos ? "" : line.substr(tab + 1);
        rows.push_back({line.substr(0, tab), mass.empty() ? 0 : std::stod(mass)});
    }
    return rows;
}

}  // namespace quorvane::testing
