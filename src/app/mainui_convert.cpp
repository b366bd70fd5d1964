// The Convert button: the whole text, converted for graphics programs, onto the clipboard.
#include "mainui.h"

#include "converter.h"
#include "editor_text.h"
#include "ui_main.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

void mainUi::wireConverter() {
    connect(ui->copyConvertBtn, &QPushButton::clicked, this, &mainUi::_convert);
}

// Mode and the VideoStudio choice are read at the moment of conversion; the editor text itself
// is left as it is.
void mainUi::_convert() {
    const QString converted =
        ravinta::convertText(editorPlainText(ui->editorEdit), ui->compatibilityRadio->isChecked(),
                             ui->actionVideoStudio->isChecked());
    QGuiApplication::clipboard()->setText(converted);
    showTimedStatus(QStringLiteral("Converted text was copied to the clipboard"));
    ui->editorEdit->setFocus();
}
