/*
 * Builds the whole dialog in its constructor: a grid row with a label and a button for each
 * sentence, above a Close button. A row's button accepts the dialog and then reports the row's
 * index, while Close rejects it and reports nothing.
 */
#include "main_window/reading_note_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

ReadingNoteBox::ReadingNoteBox(const QStringList& sentences, const QStringList& buttons,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("readingNoteBox"));
    setWindowTitle(QStringLiteral("Reading Note"));
    // The box deletes itself once closed, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* rows = new QGridLayout;
    rows->setColumnStretch(0, 1);
    for (int i = 0; i < sentences.size(); ++i) {
        auto* sentence = new QLabel(sentences[i], this);
        sentence->setObjectName(QStringLiteral("noteSentence_%1").arg(i));
        sentence->setTextFormat(Qt::PlainText);
        sentence->setWordWrap(true);
        sentence->setMinimumWidth(320);
        sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // value() gives an empty caption where `buttons` is shorter than `sentences`.
        auto* button = new QPushButton(buttons.value(i), this);
        button->setObjectName(QStringLiteral("noteReading_%1").arg(i));
        // Otherwise a focused row button would become the default and take Enter from Close.
        button->setAutoDefault(false);
        // A screen reader hears which sentence the button belongs to.
        button->setAccessibleDescription(sentences[i]);
        // The deletion that accept() sets off waits for the event loop, so the box still exists
        // when the signal is emitted.
        connect(button, &QPushButton::clicked, this, [this, i] {
            accept();
            emit readingChosen(i);
        });
        rows->addWidget(sentence, i, 0);
        rows->addWidget(button, i, 1, Qt::AlignTop);
    }

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    close->button(QDialogButtonBox::Close)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(close);
}

}  // namespace quorvane
