#!/usr/bin/env python3
"""Works out the expected values of worked_recipes_test.cpp in exact rational
arithmetic (fractions.Fraction from the rows' decimal texts), apart from the
program's code, and prints them with 17 significant digits.

Run: python3 tests/solution/worked_recipes.py"""
from fractions import Fraction as F

UNITS = {
    "g": 1, "mg": F(1, 10**3), "µg": F(1, 10**6), "kg": 1000,
    "mol": 1, "mmol": F(1, 10**3), "µmol": F(1, 10**6), "nmol": F(1, 10**9),
    "L": 1, "mL": F(1, 10**3), "µL": F(1, 10**6),
    "M": 1, "mM": F(1, 10**3), "µM": F(1, 10**6), "nM": F(1, 10**9),
}
BY_MASS = {"g/L": 1, "mg/mL": 1, "µg/mL": F(1, 10**3), "% w/v": 10}  # g/L


def q(text):
    number, unit = text.split(" ", 1)
    return F(number), unit


def show(x):
    return "NaN" if x is None else format(float(x), ".17g")


def prepare(name, M, mass=None, amount=None, volume=None, conc=None):
    M = F(M)
    grams = moles = litres = molar = None
    if mass:
        v, u = q(mass); grams = v * UNITS[u]; moles = grams / M
    if amount:
        v, u = q(amount); moles = v * UNITS[u]; grams = moles * M
    if conc:
        v, u = q(conc)
        molar = v * BY_MASS[u] / M if u in BY_MASS else v * UNITS[u]
    if volume:
        v, u = q(volume); litres = v * UNITS[u]
    if grams is not None and litres is not None:
        molar = moles / litres
    elif grams is not None and molar is not None:
        litres = moles / molar
    elif litres is not None and molar is not None:
        moles = molar * litres; grams = moles * M
    print(f"{name}: grams {show(grams)} moles {show(moles)} litres {show(litres)} molar {show(molar)}")


def to_molar(text, M):
    v, u = q(text)
    return v * BY_MASS[u] / F(M) if u in BY_MASS else v * UNITS[u]


def from_molar(c, unit, M):
    return c * F(M) / BY_MASS[unit] if unit in BY_MASS else c / UNITS[unit]


def dilute(name, M, c1, v1, c2, v2):
    """The part to calculate is given as its unit alone."""
    def vol(t):
        v, u = q(t); return v * UNITS[u]
    if " " not in c1:
        print(name, show(from_molar(to_molar(c2, M) * vol(v2) / vol(v1), c1, M)))
    elif " " not in v1:
        print(name, show(to_molar(c2, M) * vol(v2) / to_molar(c1, M) / UNITS[v1]))
    elif " " not in c2:
        print(name, show(from_molar(to_molar(c1, M) * vol(v1) / vol(v2), c2, M)))
    else:
        print(name, show(to_molar(c1, M) * vol(v1) / to_molar(c2, M) / UNITS[v2]))


def neat(name, M, substance, density):
    v, u = q(substance)
    grams = v * UNITS[u] * (F(M) if u.endswith("mol") else 1)
    print(name, show(grams / F(density) / 1000))


prepare("CuSO4·5H2O 0.1 M 250 mL", "249.686", volume="250 mL", conc="0.1 M")
prepare("CuSO4 anhydrous", "159.6096", volume="250 mL", conc="0.1 M")
prepare("saline 0.9 % w/v", "58.44247", volume="500 mL", conc="0.9 % w/v")
prepare("NaCl 5 g in 100 mL", "58.44247", mass="5 g", volume="100 mL")
prepare("glucose 5 % w/v", "180.15588", volume="1 L", conc="5 % w/v")
prepare("Tris 1 M 100 mL", "121.13628", volume="100 mL", conc="1 M")
prepare("Na2EDTA·2H2O 0.5 M", "372.23716", volume="100 mL", conc="0.5 M")
prepare("MgCl2·6H2O 1 M 50 mL", "203.30268", volume="50 mL", conc="1 M")
prepare("protein 2 mg/mL", "66430", volume="10 mL", conc="2 mg/mL")
prepare("50 µg/mL in 2 mL", "194.19076", volume="2 mL", conc="50 µg/mL")
prepare("10 µM in 1 mL", "294.30", volume="1 mL", conc="10 µM")
prepare("100 nM in 500 µL", "342.2965", volume="500 µL", conc="100 nM")
prepare("150 mM NaCl 2 L", "58.44247", volume="2 L", conc="150 mM")
prepare("10 g/L 250 mL", "74.09268", volume="250 mL", conc="10 g/L")
prepare("6.24215 g in 250 mL", "249.686", mass="6.24215 g", volume="250 mL")
prepare("1 g at 0.1 M", "58.44247", mass="1 g", conc="0.1 M")
prepare("2.5 mmol in 50 mL", "249.686", amount="2.5 mmol", volume="50 mL")
prepare("25 mmol at 0.1 M", "249.686", amount="25 mmol", conc="0.1 M")
prepare("2 mmol alone", "101.19", amount="2 mmol")
prepare("5 g alone", "58.44247", mass="5 g")
prepare("1.5 kg in 10 L", "58.44247", mass="1.5 kg", volume="10 L")
prepare("5 µmol in 100 µL", "342.2965", amount="5 µmol", volume="100 µL")
prepare("40 nmol in 250 µL", "1255.4", amount="40 nmol", volume="250 µL")
prepare("10 g at 2 % w/v", "342.2965", mass="10 g", conc="2 % w/v")
prepare("25 mg at 5 mg/mL", "151.1626", mass="25 mg", conc="5 mg/mL")
prepare("300 µg at 150 µg/mL", "194.19076", mass="300 µg", conc="150 µg/mL")
prepare("CaSO4·0.5H2O 10 mM 1 L", "145.14924", volume="1 L", conc="10 mM")
prepare("MgSO4·7H2O 0.25 M 200 mL", "246.47456", volume="200 mL", conc="0.25 M")
prepare("KMnO4 0.02 M 1 L", "158.03395", volume="1 L", conc="0.02 M")
prepare("K2Cr2O7 1/60 M", "294.1846", volume="1 L", conc="0.0166667 M")
dilute("1 M to 0.1 M in 100 mL", "58.44247", "1 M", "mL", "0.1 M", "100 mL")
dilute("C1 from 5 mL into 50 mL of 50 mM", "58.44247", "mM", "5 mL", "50 mM", "50 mL")
dilute("10 mM 2 mL into 20 mL", "58.44247", "10 mM", "2 mL", "µM", "20 mL")
dilute("1 M 250 µL to 1 mM", "58.44247", "1 M", "250 µL", "1 mM", "mL")
dilute("10 mg/mL stock to 100 µM", "180.15588", "10 mg/mL", "µL", "100 µM", "10 mL")
dilute("20 % w/v to 0.9 % w/v", "58.44247", "20 % w/v", "mL", "0.9 % w/v", "1 L")
dilute("0.5 M to 5 g/L", "58.44247", "0.5 M", "mL", "5 g/L", "200 mL")
neat("triethylamine 2 mmol", "101.19", "2 mmol", "0.726")
neat("ethanol 1 g", "46.06844", "1 g", "0.789")
neat("acetic anhydride 10 mmol", "102.08864", "10 mmol", "1.08")
neat("acetone 0.5 mol", "58.07914", "0.5 mol", "0.7845")
