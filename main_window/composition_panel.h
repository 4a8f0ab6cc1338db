#pragma once

#include <QString>

#include "main_window/covering_panel.h"

class QTreeWidget;

namespace quorvane {

// The mass percent by element of the latest calculation, in the constants
// panel's place (CoveringPanel).
class CompositionPanel : public CoveringPanel {
    Q_OBJECT
  public:
    static inline const QString kNoComposition =
        QStringLiteral("No composition: the entry is not a formula");

    // Creates lstComposition on `client` over the constants panel's place.
    // `menuItem` is mnuComposition, whose click is choose().
    CompositionPanel(QWidget& client, QAction& menuItem, Engine& engine, ConstantsHost& host,
                     ConstantsPanel& constants);

    // The table as tab-separated lines, header and total included.
    QString tableText() const;
    // Edit > Copy while the list has the focus.
    void copy();
    bool hasFocus() const;

    QTreeWidget* list() const { return lstComposition_; }

  private:
    void refresh() override;

    QTreeWidget* lstComposition_ = nullptr;
};

}  // namespace quorvane
