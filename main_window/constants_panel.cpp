#include "main_window/constants_panel.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <filesystem>

#include "engine/passes/passes.h"
#include "files/text_line_reader.h"
#include "main_window/constants_caption.h"
#include "main_window/constants_host.h"
#include "main_window/constants_list.h"
#include "platform/constants_file_locator.h"
#include "platform/dialogs.h"
#include "window_common/twips.h"
#include "window_common/window_fonts.h"

namespace quorvane {

namespace {

const QString kNewCustomFilters =
    QStringLiteral("All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Constants (*.con)|*.con");
constexpr int kConstantsFilter = 3;

const std::array<QString, ConstantsPanel::kButtons> kCaptions = {
    QStringLiteral("SI &Units"), QStringLiteral("&Physical"), QStringLiteral("Prefix")};
const std::array<QString, 2> kSuppliedFiles = {QStringLiteral("units.con"),
                                               QStringLiteral("physical.con")};

const std::array<QRect, ConstantsPanel::kButtons> kButtonPlaces = {twipsRect(3840, 120, 1100, 350),
                                                                   twipsRect(4950, 120, 1100, 350),
                                                                   twipsRect(6060, 120, 1100, 350)};
const std::array<QRect, ConstantsPanel::kButtons> kBarPlaces = {twipsRect(3840, 360, 1095, 165),
                                                                twipsRect(4950, 390, 1095, 165),
                                                                twipsRect(6060, 360, 1095, 165)};
const QRect kListPlace = twipsRect(3840, 475, 3315, 3180);

void setFace(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace

ConstantsPanel::ConstantsPanel(QWidget& client, const std::array<QAction*, kItems>& menuItems,
                               Engine& engine, Dialogs& dialogs, ConstantsHost& host,
                               QStringList dataFolders)
    : QObject(&client),
      engine_(engine),
      dialogs_(dialogs),
      host_(host),
      client_(client),
      dataFolders_(std::move(dataFolders)),
      mnuConstants_(menuItems) {
    const QFont font = sansSerif(8.25);

    for (int i = 0; i < kButtons; ++i) {
        auto* bar = new QWidget(&client);
        bar->setObjectName(QStringLiteral("shpConstant_%1").arg(i));
        bar->setGeometry(kBarPlaces[i]);
        bar->setAutoFillBackground(true);
        setFace(*bar, QPalette::Window, Qt::black);
        bar->lower();  // drawn on the window surface, beneath buttons and list
        shpConstant_[i] = bar;

        auto* button = new QPushButton(kCaptions[i], &client);
        button->setObjectName(QStringLiteral("cmdConstant_%1").arg(i));
        button->setGeometry(kButtonPlaces[i]);
        button->setFont(font);
        setFace(*button, QPalette::ButtonText, Qt::black);  // on the greys of its face
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        cmdConstant_[i] = button;
    }

    lstConstants_ = new ConstantsList(&client);
    lstConstants_->setObjectName(QStringLiteral("lstConstants"));
    lstConstants_->setGeometry(kListPlace);
    lstConstants_->setFont(font);
    lstConstants_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstConstants_->setUniformItemSizes(true);
    setFace(*lstConstants_, QPalette::Text, kListText);
    setFace(*lstConstants_, QPalette::Base, Qt::white);  // behind the dark blue, in any scheme
    connect(lstConstants_, &ConstantsList::chosen, this, &ConstantsPanel::lstConstants_DblClick);

    for (QAction* item : mnuConstants_) item->setChecked(false);
}

void ConstantsPanel::choose(int index) {
    if (index < 0 || index >= kItems) return;
    if (checked_[index]) {
        hideList(index);
    } else if (index == kNewCustom) {
        chooseNewCustomFile();
    } else {
        showList(index);
    }
}

void ConstantsPanel::hideList(int index) {
    host_.setWide(false);
    setChecked(index, false);
    recolour(index);
    // The list is out of sight now: keys typed into it would change a hidden
    // selection and Enter would insert a value the user cannot see.
    host_.focusEntry();
}

// A supplied file that cannot be read shows the panel as for an empty file:
// the user sees that the list was chosen and can switch to another one.
void ConstantsPanel::showList(int index) {
    lstConstants_->clear();
    for (int other = 0; other < kItems; ++other) {
        if (other != index) setChecked(other, false);
    }
    loadList(fileOf(index));
    finishShowing(index);
}

void ConstantsPanel::chooseNewCustomFile() {
    constexpr int custom = kNewCustom - 1;
    lstConstants_->clear();
    setChecked(0, false);
    setChecked(1, false);
    setChecked(custom, true);
    setChecked(kNewCustom, false);

    // Any failure from here on ends the choice with the panel cut off; what was
    // done so far stays.
    const std::optional<QString> path =
        dialogs_.openFileName(client_.window(), kNewCustomFilters, kConstantsFilter);
    if (!path) {
        host_.setWide(false);
        return;
    }
    engine_.customConFile = path->toStdU16String();
    const bool read = loadList(*path);
    const std::optional<QString> caption = customConstantCaption(*path);
    if (!read || !caption) {
        host_.setWide(false);
        return;
    }
    cmdConstant_[custom]->setText(*caption);
    finishShowing(custom);
}

void ConstantsPanel::finishShowing(int index) {
    host_.setWide(true);
    setChecked(index, true);
    recolour(index);
    lstConstants_->setFocus(Qt::OtherFocusReason);
}

QString ConstantsPanel::fileOf(int index) const {
    if (index < int(kSuppliedFiles.size())) return kSuppliedFiles[index];
    return QString::fromStdU16String(engine_.customConFile);
}

bool ConstantsPanel::loadList(const QString& name) {
    const QString path = locateConstantsFile(name, dataFolders_);
    TextLineReader reader;
    QStringList lines;
    bool whole = reader.openFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (whole) {
        std::u16string line;
        while (reader.readLine(line)) lines.append(QString::fromStdU16String(line));
        whole = reader.error().empty();
    }
    lstConstants_->addItems(lines);
    return whole;
}

void ConstantsPanel::recolour(int chosen) {
    for (int i = 0; i < kButtons; ++i) {
        setFace(*cmdConstant_[i], QPalette::Button, i == chosen ? kChosenFace : kOtherFaceAndBar);
        setFace(*shpConstant_[i], QPalette::Window, i == chosen ? kChosenBar : kOtherFaceAndBar);
    }
}

void ConstantsPanel::uncheckAll() {
    for (int i = 0; i < kItems; ++i) setChecked(i, false);
}

void ConstantsPanel::setCovered(bool covered) {
    lstConstants_->setEnabled(!covered);
    for (QPushButton* button : cmdConstant_) button->setEnabled(!covered);
}

void ConstantsPanel::setChecked(int index, bool checked) {
    checked_[index] = checked;
    mnuConstants_[index]->setChecked(checked);
}

// A description line (even index) stands for the value line after it.
void ConstantsPanel::lstConstants_DblClick() {
    const QList<QListWidgetItem*> selected = lstConstants_->selectedItems();
    const int line = selected.isEmpty() ? -1 : lstConstants_->row(selected.first());
    const int valueLine = line < 0 ? -1 : line / 2 * 2 + 1;
    if (valueLine >= lstConstants_->count()) {
        // The last description of a file with an odd number of lines has no
        // value: nothing to insert, and the entry keeps its selection.
        host_.focusEntry();
        return;
    }
    QString value;
    if (valueLine >= 0) {
        lstConstants_->setCurrentRow(valueLine);
        value = lstConstants_->item(valueLine)->text();
    }
    host_.replaceEntrySelection(value);
    host_.focusEntry();
}

}  // namespace quorvane
