/*
 * Polls every 20 ms for a visible modal progress dialog, clicks its button once and stops. Create
 * it before the dialog opens: its timer fires only while an event loop runs, such as during the
 * dialog.
 */
#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Clicks the progress dialog's Cancel button as soon as it shows.
class CancelWhenProgressShows {
  public:
    CancelWhenProgressShows() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!progress || !progress->isVisible()) return;
            QPushButton* cancel = progress->findChild<QPushButton*>();
            if (!cancel) return;
            QTest::mouseClick(cancel, Qt::LeftButton);
            clicked = true;
            poll_.stop();
        });
        poll_.start(20);
    }
    // Stays false if no such dialog was found.
    bool clicked = false;

  private:
    QTimer poll_;
};
