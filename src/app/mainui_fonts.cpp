// The two font choosers of the tool bar.
#include "mainui.h"

#include "ui_main.h"

#include <QComboBox>
#include <QTextEdit>

void mainUi::setupFontChoosers() {
    selfont = allFonts.contains(QStringLiteral("VRA Vazir")) ? QStringLiteral("VRA Vazir")
                                                              : QStringLiteral("Arial");
    ui->fontFaceCbox->setCurrentIndex(
        ui->fontFaceCbox->findText(selfont, Qt::MatchFixedString));

    QStringList sizes;
    for (int size = 8; size <= 50; ++size)
        sizes << QString::number(size);
    for (int size = 55; size <= 75; size += 5)
        sizes << QString::number(size);
    ui->fontSizeCbox->addItems(sizes);
    ui->fontSizeCbox->setCurrentText(QStringLiteral("20"));

    connect(ui->fontFaceCbox, &QComboBox::currentTextChanged, this, &mainUi::_fontChange);
    connect(ui->fontSizeCbox, &QComboBox::currentTextChanged, this, &mainUi::_fontChange);
}

void mainUi::_fontChange() {
    QFont font(ui->fontFaceCbox->currentText(), ui->fontSizeCbox->currentText().toInt());
    ui->editorEdit->setFont(font);
}
