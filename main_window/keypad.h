#pragma once

#include <QObject>
#include <QString>
#include <array>

class QPushButton;
class QWidget;

namespace quorvane {

// The twenty-two keys cmdNum_0 to cmdNum_21 and the "=" key cmdEnter.
// The design's names it keeps are explained in docs/glossary.md.
class Keypad : public QObject {
    Q_OBJECT
  public:
    static constexpr int kKeys = 22;
    static constexpr int kBrackets = 18;  // "(...)" inserts nothing: it brackets

    explicit Keypad(QWidget& client);

    QPushButton* key(int index) const { return cmdNum_[index]; }
    QPushButton* enterKey() const { return cmdEnter_; }
    bool isKey(const QWidget* widget) const;

    // What key `index` inserts into the entry (empty for "(...)").
    static QString insertedText(int index);

  signals:
    // cmdNum_Click
    void keyClicked(int index);
    // cmdEnter_Click
    void enterClicked();

  private:
    std::array<QPushButton*, kKeys> cmdNum_{};
    QPushButton* cmdEnter_ = nullptr;
};

}  // namespace quorvane
