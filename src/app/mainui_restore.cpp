// Tools menu: converted text on the clipboard (from an old project file, a subtitle or a PDF)
// back into Persian that can be edited, inserted at the cursor.
#include "mainui.h"

#include "engine/restore/restore.h"
#include "ui_main.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTextCursor>
#include <QPlainTextEdit>

void mainUi::wireRestore() {
    connect(ui->actionPasteAsPersian, &QAction::triggered, this, &mainUi::_pasteAsPersian);
}

// The clipboard's text is read as converted in the mode the converter panel shows, restored, and
// inserted as plain text in place of the selection, as a paste would be.
void mainUi::_pasteAsPersian() {
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) { // leaves a selection as it is
        showTimedStatus(QStringLiteral("The clipboard holds no text to paste"));
    } else {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QTextCursor cursor = ui->editorEdit->textCursor();
        cursor.insertText(ravinta::restore(text, ui->compatibilityRadio->isChecked()));
        ui->editorEdit->setTextCursor(cursor);
        showTimedStatus(QStringLiteral("Converted text was pasted as Persian"));
    }
    ui->editorEdit->setFocus();
}
