#include "main_window/notation_commands.h"

#include <QAction>
#include <QSettings>

#include "engine/passes/passes.h"
#include "main_window/main_menus.h"
#include "window_common/stored_settings.h"

namespace quorvane {
namespace {

const QString kFormulaUnitsKey = QStringLiteral("notation/formulasAsUnits");
const QString kWeightsKey = QStringLiteral("notation/atomicWeights");
const QString kClassic = QStringLiteral("classic");
const QString k2024 = QStringLiteral("2024");

}  // namespace

NotationCommands::NotationCommands(Engine& engine, const MainMenus& menus,
                                   std::function<void(const QString&)> insert,
                                   std::function<void()> recalculate, QObject* parent)
    : QObject(parent), engine_(engine), menus_(menus), recalculate_(std::move(recalculate)) {
    connect(menus.mnuHydrateDot, &QAction::triggered, this,
            [insert = std::move(insert)] { insert(QStringLiteral("\u00B7")); });
    // triggered, not toggled: only the user's choice is stored, not a restore.
    connect(menus.mnuFormulaUnits, &QAction::triggered, this, [this](bool on) {
        applyFormulaUnits(on);
        storedSettings().setValue(kFormulaUnitsKey, on);
        recalculate_();
    });
    for (QAction* item : {menus.mnuWeightsClassic, menus.mnuWeights2024}) {
        connect(item, &QAction::triggered, this, [this] {
            applyWeights();
            storedSettings().setValue(kWeightsKey,
                                      menus_.mnuWeights2024->isChecked() ? k2024 : kClassic);
            recalculate_();
        });
    }
}

QSettings NotationCommands::storedSettings() {
    return quorvane::storedSettings();
}

void NotationCommands::restoreStored() {
    const QSettings settings = storedSettings();
    // Only "true" turns the setting on; a value edited by hand into anything else leaves it off.
    const bool units = settings.value(kFormulaUnitsKey).toString() == QLatin1String("true");
    menus_.mnuFormulaUnits->setChecked(units);
    applyFormulaUnits(units);
    // Anything but a known table name leaves the classic table.
    const bool today = settings.value(kWeightsKey, kClassic).toString() == k2024;
    (today ? menus_.mnuWeights2024 : menus_.mnuWeightsClassic)->setChecked(true);
    applyWeights();
}

void NotationCommands::applyFormulaUnits(bool on) {
    engine_.formulasAsUnits = on;
}

void NotationCommands::applyWeights() {
    engine_.atomicWeights =
        menus_.mnuWeights2024->isChecked() ? AtomicWeights::Iupac2024 : AtomicWeights::Classic;
}

}  // namespace quorvane
