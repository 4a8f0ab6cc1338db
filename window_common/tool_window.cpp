/*
 * Carries a window's size and place from one program start to the next. The first open restores
 * them and then calls restoreStored; each hide event writes them and then calls storeStored.
 * Windows share one settings file, so each needs its own geometry key.
 */
#include "window_common/tool_window.h"

#include <QAction>
#include <QSettings>

#include "window_common/stored_settings.h"

namespace quorvane {

ToolWindow::ToolWindow(QString geometryKey, QSize firstSize, QWidget* parent)
    : QWidget(parent, Qt::Window), geometryKey_(std::move(geometryKey)), firstSize_(firstSize) {
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
}

void ToolWindow::open() {
    if (!restored_) {
        restored_ = true;
        const QSettings settings = storedSettings();
        // With nothing stored the byte array is empty and restoreGeometry returns false.
        if (!restoreGeometry(settings.value(geometryKey_).toByteArray())) {
            resize(firstSize_.isEmpty() ? sizeHint() : firstSize_);
        }
        restoreStored(settings);
    }
    QWidget::show();
    raise();
    activateWindow();
}

void ToolWindow::storeStored(QSettings&) {}

// Closing by Escape hides the window and so stores its state here too.
void ToolWindow::hideEvent(QHideEvent* event) {
    QSettings settings = storedSettings();
    settings.setValue(geometryKey_, saveGeometry());
    storeStored(settings);
    QWidget::hideEvent(event);
}

}  // namespace quorvane
