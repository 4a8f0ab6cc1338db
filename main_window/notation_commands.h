#pragma once

#include <QObject>
#include <functional>

class QSettings;

namespace quorvane {

class Engine;
struct MainMenus;

// The chemist's notation in the window: Insert > Hydrate Dot types the dot;
// View > Formulas as Units and View > Atomic Weights set the engine and are
// stored, so that the next start restores them, and calculate the entry again
// so that the shown result belongs to the new setting. The design's own
// settings stay unstored.
class NotationCommands : public QObject {
    Q_OBJECT
  public:
    // `insert` writes a text over the entry's selection and gives the entry the
    // focus; `recalculate` calculates the entry again after a setting changed.
    NotationCommands(Engine& engine, const MainMenus& menus,
                     std::function<void(const QString&)> insert, std::function<void()> recalculate,
                     QObject* parent = nullptr);

    // Sets the items and the engine as the stored settings say.
    void restoreStored();

    // Where the settings are stored: organisation and application "Quorvane".
    static QSettings storedSettings();

  private:
    void applyFormulaUnits(bool on);
    void applyWeights();

    Engine& engine_;
    const MainMenus& menus_;
    std::function<void()> recalculate_;
};

}  // namespace quorvane
