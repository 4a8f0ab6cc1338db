#pragma once

#include <optional>

#include "engine/elements/elements.h"
#include "window_common/tool_window.h"

class QLabel;
class QPushButton;

namespace quorvane {

class DilutionSection;
class Engine;
class NeatLiquidSection;
class PrepareSection;
class QuantityField;

// A substance as the Solution window takes it: an entry with a composition
// and its result.
struct SolutionSubject {
    QString entry;
    QString molarMassText;  // the result text: "249.686"
    std::optional<double> molarMass;
    AtomicWeights weights = AtomicWeights::Classic;
    char16_t decimalSep = u'.';
};

// The substance of the engine's latest calculation, when its entry has a
// composition; `entryText` is that entry.
std::optional<SolutionSubject> solutionSubjectOf(const Engine& engine, const QString& entryText);

// The Solution tool window: what to weigh, measure or dilute for a solution of
// the latest calculation whose entry has a composition, from its molar mass M
// (the value of the result text). Not modal, laid out to be resized; its size
// and the units last chosen are stored for the next start.
class SolutionWindow : public ToolWindow {
    Q_OBJECT
  public:
    static inline const QString kNoFormula =
        QStringLiteral("No formula yet: calculate one in the main window");

    // `decimalSep` reads and writes the numbers until the first formula brings its own.
    explicit SolutionWindow(char16_t decimalSep, QWidget* parent = nullptr);

    // The substance the quantities are of; the fields keep what was typed.
    void showSubject(const SolutionSubject& subject);

    // "CuSO4·5H2O   M = 249.686 g/mol (classic table)", or kNoFormula.
    QString subjectText() const;
    // The recipe as Copy puts it on the clipboard; empty while incomplete.
    QString recipeLine() const;
    void copyRecipe();

    PrepareSection& prepare() const { return *prepare_; }
    NeatLiquidSection& neatLiquid() const { return *neatLiquid_; }
    DilutionSection& dilution() const { return *dilution_; }
    QPushButton& copyButton() const { return *copy_; }

  protected:
    // The units last chosen.
    void restoreStored(const QSettings& settings) override;

  private:
    void updateRecipe();
    QList<QuantityField*> fieldsWithUnits() const;

    QLabel* subjectLabel_ = nullptr;
    QLabel* subjectMark_ = nullptr;
    PrepareSection* prepare_ = nullptr;
    NeatLiquidSection* neatLiquid_ = nullptr;
    DilutionSection* dilution_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* close_ = nullptr;
    void showMolarMass();

    char16_t decimalSep_;
    std::optional<SolutionSubject> subject_;
};

}  // namespace quorvane
