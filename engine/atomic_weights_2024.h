#pragma once

#include <string_view>

namespace quorvane {

struct ElementMass {
    std::u16string_view symbol;
    std::u16string_view mass;
};

// The standard atomic weights of today (IUPAC/CIAAW 2021 with the 2024
// revisions of Zr, Gd and Lu; conventional values for the elements given as
// intervals; the classic mass numbers for elements without a standard weight),
// elements 1 to 109 in the order of the classic table, then "E".
// The mass texts are those of tests/data/atomic_weights_2024.tsv, which a test
// compares row by row.
// clang-format off
inline constexpr ElementMass kAtomicWeights2024[] = {
    {u"H", u"1.008"},        {u"He", u"4.002602"},    {u"Li", u"6.94"},        {u"Be", u"9.0121831"},
    {u"B", u"10.81"},        {u"C", u"12.011"},       {u"N", u"14.007"},       {u"O", u"15.999"},
    {u"F", u"18.998403162"}, {u"Ne", u"20.1797"},     {u"Na", u"22.98976928"}, {u"Mg", u"24.305"},
    {u"Al", u"26.9815384"},  {u"Si", u"28.085"},      {u"P", u"30.973761998"}, {u"S", u"32.06"},
    {u"Cl", u"35.45"},       {u"Ar", u"39.95"},       {u"K", u"39.0983"},      {u"Ca", u"40.078"},
    {u"Sc", u"44.955907"},   {u"Ti", u"47.867"},      {u"V", u"50.9415"},      {u"Cr", u"51.9961"},
    {u"Mn", u"54.938043"},   {u"Fe", u"55.845"},      {u"Co", u"58.933194"},   {u"Ni", u"58.6934"},
    {u"Cu", u"63.546"},      {u"Zn", u"65.38"},       {u"Ga", u"69.723"},      {u"Ge", u"72.63"},
    {u"As", u"74.921595"},   {u"Se", u"78.971"},      {u"Br", u"79.904"},      {u"Kr", u"83.798"},
    {u"Rb", u"85.4678"},     {u"Sr", u"87.62"},       {u"Y", u"88.905838"},    {u"Zr", u"91.222"},
    {u"Nb", u"92.90637"},    {u"Mo", u"95.95"},       {u"Tc", u"98"},          {u"Ru", u"101.07"},
    {u"Rh", u"102.90549"},   {u"Pd", u"106.42"},      {u"Ag", u"107.8682"},    {u"Cd", u"112.414"},
    {u"In", u"114.818"},     {u"Sn", u"118.71"},      {u"Sb", u"121.76"},      {u"Te", u"127.6"},
    {u"I", u"126.90447"},    {u"Xe", u"131.293"},     {u"Cs", u"132.90545196"}, {u"Ba", u"137.327"},
    {u"La", u"138.90547"},   {u"Ce", u"140.116"},     {u"Pr", u"140.90766"},   {u"Nd", u"144.242"},
    {u"Pm", u"145"},         {u"Sm", u"150.36"},      {u"Eu", u"151.964"},     {u"Gd", u"157.249"},
    {u"Tb", u"158.925354"},  {u"Dy", u"162.5"},       {u"Ho", u"164.930329"},  {u"Er", u"167.259"},
    {u"Tm", u"168.934219"},  {u"Yb", u"173.045"},     {u"Lu", u"174.96669"},   {u"Hf", u"178.486"},
    {u"Ta", u"180.94788"},   {u"W", u"183.84"},       {u"Re", u"186.207"},     {u"Os", u"190.23"},
    {u"Ir", u"192.217"},     {u"Pt", u"195.084"},     {u"Au", u"196.96657"},   {u"Hg", u"200.592"},
    {u"Tl", u"204.38"},      {u"Pb", u"207.2"},       {u"Bi", u"208.9804"},    {u"Po", u"209"},
    {u"At", u"210"},         {u"Rn", u"222"},         {u"Fr", u"223"},         {u"Ra", u"226"},
    {u"Ac", u"227"},         {u"Th", u"232.0377"},    {u"Pa", u"231.03588"},   {u"U", u"238.02891"},
    {u"Np", u"237"},         {u"Pu", u"244"},         {u"Am", u"243"},         {u"Cm", u"247"},
    {u"Bk", u"247"},         {u"Cf", u"251"},         {u"Es", u"252"},         {u"Fm", u"257"},
    {u"Md", u"258"},         {u"No", u"259"},         {u"Lr", u"262"},         {u"Rf", u"261"},
    {u"Db", u"262"},         {u"Sg", u"263"},         {u"Bh", u"262"},         {u"Hs", u"265"},
    {u"Mt", u"266"},         {u"E", u"E"},
};
// clang-format on

}  // namespace quorvane
