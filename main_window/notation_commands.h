#pragma once

#include <QObject>
#include <functional>

class QSettings;

namespace quorvane {

class Engine;
struct MainMenus;

// The chemist's notation in the window: Insert > Hydrate Dot types the dot;
// View > Formulas as Units and View > Atomic Weights set the engine and are
// stored, so that the next start restores them. The design's own settings stay
// unstored.
class NotationCommands : public QObject {
    Q_OBJECT
  public:
    // `insert` writes a text over the entry's selection and gives the entry the focus.
    NotationCommands(Engine& engine, const MainMenus& menus,
                     std::function<void(const QString&)> insert, QObject* parent = nullptr);

    // Sets the items and the engine as the stored settings say.
    void restoreStored();

    // Where the settings are stored: organisation and application "Quorvane".
    static QSettings storedSettings();

  private:
    void applyFormulaUnits(bool on);
    void applyWeights();

    Engine& engine_;
    const MainMenus& menus_;
};

}  // namespace quorvane
