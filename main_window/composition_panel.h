#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "engine/elements/elements.h"

class QAction;
class QTreeWidget;
class QWidget;

namespace quorvane {

class ConstantsHost;
class ConstantsPanel;
class Engine;

// The mass percent by element of the latest calculation, in the constants
// panel's place: shown like a checked constants list (the window widens for
// it and narrows when it goes), and the two exclude each other.
class CompositionPanel : public QObject {
    Q_OBJECT
  public:
    static inline const QString kNoComposition =
        QStringLiteral("No composition: the entry is not a formula");

    // Creates lstComposition on `client` over the constants panel's place.
    // `menuItem` is mnuComposition, checkable; the panel keeps its check mark.
    CompositionPanel(QWidget& client, QAction& menuItem, Engine& engine, ConstantsHost& host,
                     ConstantsPanel& constants);

    // mnuComposition_Click: shows the panel, or takes it away when checked.
    void choose();
    // A constants list is being chosen: the panel goes, and its check mark.
    void dismiss();
    // After every calculation: the table follows the engine's latest request.
    // What the table needs of it is kept, so that a table made later (when the
    // panel is opened) belongs to that request, whatever was changed since.
    void follow();
    // The table as tab-separated lines, header and total included.
    QString tableText() const;
    // Edit > Copy while the list has the focus.
    void copy();
    bool hasFocus() const;

    bool isChecked() const { return checked_; }
    QTreeWidget* list() const { return lstComposition_; }

  private:
    void refresh();
    void setChecked(bool checked);

    Engine& engine_;
    ConstantsHost& host_;
    ConstantsPanel& constants_;
    QAction& mnuComposition_;
    bool checked_ = false;
    struct LatestRequest {
        std::u16string firstPassText;
        std::u16string result;
        AtomicWeights weights = AtomicWeights::Classic;
    };
    LatestRequest latest_;
    QTreeWidget* lstComposition_ = nullptr;
};

}  // namespace quorvane
