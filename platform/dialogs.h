#pragma once

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace quorvane {

// The modal dialogs the windows open. Behind an interface so that tests can
// answer them; everything else in the windows runs for real.
//
// Filters are written as description and pattern pairs joined by "|", e.g.
// "All Files (*.*)|*.*|Text Files(*.txt)|*.txt"; `selectedFilter` counts from 1.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& filters,
                                                int selectedFilter) = 0;
    // Adds no extension to the name typed, and does not ask before replacing a
    // file: the caller asks (askYesNo), so that the question is asked once only.
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& filters,
                                                int selectedFilter) = 0;
    // Lets the user set up `printer`; false when cancelled. The number of
    // copies chosen is then `printer.copyCount()`.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // A modal message box with an information icon and one OK button.
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;
    // A modal message box reporting a failure (a file that could not be written, a failed print
    // job).
    virtual void showError(QWidget* parent, const QString& title, const QString& text) = 0;
    // A modal question with a warning icon and the buttons Yes and No, No being
    // the default (Enter) and Esc's answer; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
};

}  // namespace quorvane
