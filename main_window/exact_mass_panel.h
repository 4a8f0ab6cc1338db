#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "engine/elements/elements.h"
#include "isotopes/exact_mass_report.h"

class QAction;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace quorvane {

class ConstantsHost;
class ConstantsPanel;
class Engine;
struct Ion;

// The exact masses of the latest calculation, in the constants panel's place:
// the formula in Hill order, nominal, monoisotopic and most abundant
// isotopologue mass, the average mass (the result) with its weight table, the
// double bond equivalents, and for a neutral entry its ions, for a charged one
// its m/z; below them the HRMS line of the chosen ion and "Copy Table". Shown
// like a checked constants list, as the composition panel is; the three
// exclude each other.
class ExactMassPanel : public QObject {
    Q_OBJECT
  public:
    static inline const QString kNoExactMasses =
        QStringLiteral("No exact masses: the entry is not a formula");

    // Creates frmExactMass on `client` over the constants panel's place.
    // `menuItem` is mnuExactMass, checkable; the panel keeps its check mark.
    ExactMassPanel(QWidget& client, QAction& menuItem, Engine& engine, ConstantsHost& host,
                   ConstantsPanel& constants);

    // mnuExactMass_Click: shows the panel, or takes it away when checked.
    void choose();
    // Another panel is being chosen: this one goes, and its check mark.
    void dismiss();
    // After every calculation: the panel follows the engine's latest request;
    // what it needs of it is kept, so that the panel opened later shows it.
    void follow();

    // The panel's rows as tab-separated lines, then the HRMS line.
    QString tableText() const;
    // The HRMS line of the chosen ion (of the ion itself for a charged entry);
    // empty when there is none.
    QString hrmsLine() const;
    // Edit > Copy while the panel has the focus: the HRMS line.
    void copy();
    // "Copy Table": the whole panel.
    void copyTable();
    bool hasFocus() const;

    bool isChecked() const { return checked_; }
    // The ion of the list the HRMS line is for ([M+H]+ until another is chosen).
    const Ion* chosenIon() const { return chosenIon_; }
    QWidget* panel() const { return frmExactMass_; }
    QTreeWidget* list() const { return lstExactMass_; }
    QPushButton* copyTableButton() const { return cmdCopyTable_; }
    QLabel* hrmsLabel() const { return lblHrms_; }

  signals:
    void ionChosen(const Ion* ion);

  private:
    void refresh();
    void showHrmsLine();
    void chooseIonOf(QTreeWidgetItem* row);
    void setChecked(bool checked);

    Engine& engine_;
    ConstantsHost& host_;
    ConstantsPanel& constants_;
    QAction& mnuExactMass_;
    bool checked_ = false;
    struct LatestRequest {
        std::u16string firstPassText;
        std::u16string result;
        AtomicWeights weights = AtomicWeights::Classic;
        int charge = 0;
        char16_t decimalSep = u'.';
    };
    LatestRequest latest_;
    ExactMassCalculator calculator_;
    std::vector<const Ion*> ions_;
    std::optional<ExactMassReport> report_;
    const Ion* chosenIon_ = nullptr;

    QWidget* frmExactMass_ = nullptr;
    QTreeWidget* lstExactMass_ = nullptr;
    QLabel* lblHrms_ = nullptr;
    QPushButton* cmdCopyTable_ = nullptr;
    QLabel* lblIsotopeTable_ = nullptr;
};

}  // namespace quorvane
