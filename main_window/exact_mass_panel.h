#pragma once

#include <QString>
#include <vector>

#include "isotopes/exact_mass_report.h"
#include "main_window/covering_panel.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvane {

struct Ion;

// The exact masses of the latest calculation, in the constants panel's place:
// the formula in Hill order, nominal, monoisotopic and most abundant
// isotopologue mass, the average mass (the result) with its weight table, the
// double bond equivalents, and for a neutral entry its ions, for a charged one
// its m/z; below them the HRMS line of the chosen ion and "Copy Table"
// (CoveringPanel).
class ExactMassPanel : public CoveringPanel {
    Q_OBJECT
  public:
    static inline const QString kNoExactMasses =
        QStringLiteral("No exact masses: the entry is not a formula");

    // Creates frmExactMass on `client` over the constants panel's place.
    // `menuItem` is mnuExactMass, whose click is choose().
    ExactMassPanel(QWidget& client, QAction& menuItem, Engine& engine, ConstantsHost& host,
                   ConstantsPanel& constants);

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

    // The ion of the list the HRMS line is for ([M+H]+ until another is chosen).
    const Ion* chosenIon() const { return chosenIon_; }
    QWidget* panel() const { return frmExactMass_; }
    QTreeWidget* list() const { return lstExactMass_; }
    QPushButton* copyTableButton() const { return cmdCopyTable_; }
    QLabel* hrmsLabel() const { return lblHrms_; }

  signals:
    void ionChosen(const Ion* ion);

  private:
    void refresh() override;
    void showHrmsLine();
    void chooseIonOf(QTreeWidgetItem* row);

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
