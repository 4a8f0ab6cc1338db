// Writes the engine's isotope table from IsoSpec's element tables, so that the
// engine reads the same masses and abundances as IsoSpec without linking it.
//
//   quorvane_isotope_table_generator ELEMENT_TABLES_HEADER VERSION OUTPUT
//
// ELEMENT_TABLES_HEADER is IsoSpec's element_tables.h, whose licence notice the
// output carries; VERSION is IsoSpec's version, which names the table.
#include <IsoSpec++/platform.h>
// platform.h first: it defines the export macro element_tables.h uses.
#include <IsoSpec++/element_tables.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    int atomicNumber;
    int massNumber;
    double mass;
    double abundance;
};

// The shortest text that reads back as `value` exactly.
std::string shortestText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return {};
    std::string text(buffer, end);
    return text;
}

// The leading comment of IsoSpec's header: its copyright and licence notice.
std::string noticeOf(const std::string& headerPath) {
    std::ifstream header(headerPath);
    std::stringstream content;
    content << header.rdbuf();
    const std::string text = content.str();
    const std::size_t begin = text.find("/*");
    const std::size_t end = text.find("*/", begin);
    if (begin == std::string::npos || end == std::string::npos) return {};
    std::string notice;
    std::istringstream lines(text.substr(begin + 2, end - begin - 2));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(" \t*");
        line = start == std::string::npos ? std::string() : line.substr(start);
        if (line.empty() && (notice.empty() || notice.ends_with("//\n"))) continue;
        notice += line.empty() ? "//\n" : "//   " + line + "\n";
    }
    return notice;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " ELEMENT_TABLES_HEADER VERSION OUTPUT\n";
        return 2;
    }
    const std::string notice = noticeOf(argv[1]);
    if (notice.empty()) {
        std::cerr << argv[0] << ": no licence notice in " << argv[1] << "\n";
        return 1;
    }
    const std::string version = argv[2];

    // By element symbol; the atomic number puts the elements in their order.
    // IsoSpec's own pseudo-elements (the electron, the missing electron and the
    // proton) have atomic numbers outside 1 to 118 or ID above 999: left out.
    std::map<std::string, std::vector<Row>> bySymbol;
    for (std::size_t i = 0; i < IsoSpec::isospec_number_of_isotopic_entries; ++i) {
        const int atomicNumber = IsoSpec::elem_table_atomicNo[i];
        if (IsoSpec::elem_table_ID[i] != atomicNumber || atomicNumber < 1 || atomicNumber > 118) {
            continue;
        }
        bySymbol[IsoSpec::elem_table_symbol[i]].push_back(
            {atomicNumber, static_cast<int>(std::lround(IsoSpec::elem_table_massNo[i])),
             IsoSpec::elem_table_mass[i], IsoSpec::elem_table_probability[i]});
    }
    std::vector<std::pair<std::string, std::vector<Row>>> elements(bySymbol.begin(),
                                                                   bySymbol.end());
    std::sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) {
        return a.second.front().atomicNumber < b.second.front().atomicNumber;
    });

    std::ostringstream out;
    out << "// The isotope table: every stable isotope (and the long-lived ones that\n"
           "// occur in nature) with its mass and natural abundance, generated at build\n"
           "// time from the element tables of IsoSpec "
        << version
        << " (elem_table_*). Do not edit.\n"
           "//\n"
           "// The data comes from IsoSpec, under this notice:\n"
           "//\n"
        << notice
        << "\n"
           "// kIsotopeRows: atomic number, mass number, mass, the mass as the shortest\n"
           "// text that reads back exactly, natural abundance; by atomic number, then\n"
           "// mass number. kIsotopeElements: symbol, atomic number, first row, rows.\n"
           "inline constexpr std::u16string_view kGeneratedIsotopeTableName = u\"IsoSpec "
        << version << " isotope table\";\n\n";
    out << "inline constexpr IsotopeRow kIsotopeRows[] = {\n";
    std::size_t first = 0;
    std::ostringstream elementLines;
    for (auto& [symbol, rows] : elements) {
        std::sort(rows.begin(), rows.end(),
                  [](const Row& a, const Row& b) { return a.massNumber < b.massNumber; });
        for (const Row& row : rows) {
            const std::string mass = shortestText(row.mass);
            out << "    {" << row.atomicNumber << ", " << row.massNumber << ", " << mass << ", u\""
                << mass << "\", " << shortestText(row.abundance) << "},\n";
        }
        elementLines << "    {u\"" << symbol << "\", " << rows.front().atomicNumber << ", " << first
                     << ", " << rows.size() << "},\n";
        first += rows.size();
    }
    out << "};\n\ninline constexpr IsotopeElementRow kIsotopeElements[] = {\n"
        << elementLines.str() << "};\n";

    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        std::cerr << argv[0] << ": cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
