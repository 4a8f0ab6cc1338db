#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace quorvane {

class Dialogs;
class PatternPlot;

// Asks for the picture's file as the desktop's save dialogs do: a name without
// an extension gets ".png", and a file that exists is replaced only when the
// user says so (No goes back to the dialog). Nothing when the user cancels.
std::optional<QString> askForPictureFile(Dialogs& dialogs, QWidget* parent);

// Writes the plot as a picture file: SVG when the name ends in ".svg", else
// PNG. Drawn black on white whatever the desktop's colours, as a picture for a
// document should be. False when the file could not be written.
bool savePatternPicture(const PatternPlot& plot, const QString& fileName);

}  // namespace quorvane
