#pragma once

#include <QString>

namespace quorvane {

class PatternPlot;

// Writes the plot as a picture file: SVG when the name ends in ".svg", else
// PNG (".png" is added to a name without an extension). Drawn black on white
// whatever the desktop's colours, as a picture for a document should be. Returns
// the name written, or an empty text when the file could not be written.
QString savePatternPicture(const PatternPlot& plot, const QString& fileName);

}  // namespace quorvane
