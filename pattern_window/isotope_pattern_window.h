#pragma once

#include <memory>

#include "isotope_pattern/isotope_pattern.h"
#include "isotope_pattern/pattern_of_entry.h"
#include "window_common/tool_window.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTableView;

namespace quorvane {

struct Ion;
class Dialogs;
class Engine;
class PatternCalculation;
class PatternPlot;
class PatternTableModel;

// The Isotope Pattern tool window: the pattern of the main window's latest
// calculation as a stick plot and a table, in the coarse or the fine view, for
// the coverage chosen. Not modal, laid out to be resized; its size, view and
// coverage are stored for the next start. Patterns are calculated off the
// window's thread; a newer calculation replaces the one under way.
class IsotopePatternWindow : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr double kCoverages[] = {0.99, 0.999, 0.9999};

    IsotopePatternWindow(Dialogs& dialogs, char16_t decimalSep, QWidget* parent = nullptr);
    ~IsotopePatternWindow() override;

    // After every calculation of the main window: the pattern follows it while
    // the window is shown, and is calculated when it is opened.
    void follow(const Engine& engine);

    PatternView view() const;
    double coverage() const;
    // The ion whose pattern is shown; nullptr for the entry's formula itself.
    const Ion* ion() const;
    void setView(PatternView view);
    void setCoverage(double coverage);
    void setIon(const Ion* ion);

    PatternPlot& plot() const { return *plot_; }
    QTableView& table() const { return *table_; }
    PatternTableModel& tableModel() const { return *model_; }
    const PatternCalculation& calculation() const { return *calculation_; }
    // The name of the formula shown («C8H10N4O2»), or the reason there is none.
    QString subjectText() const;
    QString statusText() const;

    // The table on the clipboard as tab-separated lines.
    void copyTable();
    // Asks for a file name and writes the plot there as PNG or SVG.
    void savePicture();

  signals:
    // The plot and the table now hold the latest calculation's pattern, or the
    // text why there is none.
    void patternShown();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void restoreStored(const QSettings& settings) override;
    void storeStored(QSettings& settings) override;

  private:
    void buildControls();
    void chooseSubject();
    // What follows the user's choice of an ion or a coverage, or the same set
    // by a caller: the choice is stored and the pattern calculated again.
    void ionChosen();
    void coverageChosen();
    void recalculate();
    void showPattern(std::shared_ptr<const IsotopePattern> pattern);
    void showProblem(const QString& problem);
    static QString massTitle(const IsotopePattern& pattern);

    Dialogs& dialogs_;
    char16_t decimalSep_;
    std::optional<IsotopicFormula> molecule_;  // the latest calculation's
    PatternSubject subject_;
    QString shownName_;

    QLabel* formula_ = nullptr;
    QComboBox* ionBox_ = nullptr;
    QRadioButton* coarse_ = nullptr;
    QRadioButton* fine_ = nullptr;
    QComboBox* coverageBox_ = nullptr;
    QSplitter* splitter_ = nullptr;
    PatternPlot* plot_ = nullptr;
    QTableView* table_ = nullptr;
    PatternTableModel* model_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    PatternCalculation* calculation_ = nullptr;
};

}  // namespace quorvane
