#pragma once

#include <QChar>
#include <QString>

class QFontMetrics;

namespace quorvane {

// `result` as the compact window's result field paints it in `width` pixels.
// A number that does not fit keeps what tells its size: the sign, the digits
// before the decimal separator and the exponent stay, and the last digits of
// the mantissa give way to an ellipsis ("2.9915…E-23"); a whole number too
// long for the field is shown in exponent form ("1.23…E+14"). Any other text
// is cut at its end with an ellipsis. A text that fits is returned as it is.
QString elideResult(const QString& result, const QFontMetrics& metrics, int width,
                    QChar decimalSeparator);

}  // namespace quorvane
