#include "compact_window/result_elision.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace quorvane {

namespace {

constexpr QChar kEllipsis = QChar(0x2026);

struct NumberParts {
    QString sign;
    QString whole;     // the digits before the separator
    QString fraction;  // the digits after it
    QString exponent;  // "E-23", or empty
};

std::optional<NumberParts> numberParts(const QString& text, QChar separator) {
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)([0-9]+)(?:[.,]([0-9]*))?([Ee][+-]?[0-9]+)?$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    // Only the decimal separator in use may stand between the digits.
    const qsizetype mark = match.capturedStart(3) - 1;
    if (match.capturedStart(3) >= 0 && text[mark] != separator) return std::nullopt;
    return NumberParts{match.captured(1), match.captured(2), match.captured(3), match.captured(4)};
}

// The longest shortening of the fraction that fits: sign, whole digits,
// separator, the first fraction digits, an ellipsis, the exponent.
std::optional<QString> shortened(const NumberParts& n, const QFontMetrics& metrics, int width,
                                 QChar separator) {
    for (qsizetype kept = n.fraction.size() - 1; kept >= 0; --kept) {
        QString text = n.sign + n.whole;
        if (kept > 0) text += separator + n.fraction.left(kept);
        text += kEllipsis + n.exponent;
        if (metrics.horizontalAdvance(text) <= width) return text;
    }
    return std::nullopt;
}

}  // namespace

QString elideResult(const QString& result, const QFontMetrics& metrics, int width,
                    QChar decimalSeparator) {
    if (metrics.horizontalAdvance(result) <= width) return result;
    if (const std::optional<NumberParts> parts = numberParts(result, decimalSeparator)) {
        if (const std::optional<QString> text =
                shortened(*parts, metrics, width, decimalSeparator)) {
            return *text;
        }
        // Too many whole digits to show: the same number in exponent form.
        if (parts->exponent.isEmpty() && parts->whole.size() > 1) {
            const NumberParts scientific{
                parts->sign, parts->whole.left(1), parts->whole.mid(1) + parts->fraction,
                QStringLiteral("E+%1").arg(parts->whole.size() - 1, 2, 10, QLatin1Char('0'))};
            if (const std::optional<QString> text =
                    shortened(scientific, metrics, width, decimalSeparator)) {
                return *text;
            }
        }
    }
    return metrics.elidedText(result, Qt::ElideRight, width);
}

}  // namespace quorvane
