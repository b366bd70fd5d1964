// The two font choosers of the tool bar.
#include "font_choosers.h"
#include "mainui.h"

#include "ui_main.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>

QString preferredFamily(const QStringList& families) {
    const QString vraVazir = QStringLiteral("VRA Vazir");
    if (families.contains(vraVazir, Qt::CaseSensitive))
        return vraVazir;
    // Arial, which the face box finds in any case; where it is missing (as on Linux), the Vazir
    // face that the program itself carries.
    const QString arial = QStringLiteral("Arial");
    return families.contains(arial, Qt::CaseInsensitive) ? arial : QStringLiteral("Vazir");
}

void selectFamily(QComboBox* box, const QString& family) {
    // Qt::MatchFixedString compares whole strings without regard to case.
    box->setCurrentIndex(box->findText(family, Qt::MatchFixedString));
}

QStringList fontSizes() {
    QStringList sizes;
    for (int size = 8; size <= 50; ++size)
        sizes << QString::number(size);
    for (int size = 55; size <= 75; size += 5)
        sizes << QString::number(size);
    return sizes;
}

// The boxes are connected only after their first choice, so setting them up applies no font;
// the constructor applies it once at its end.
void mainUi::setupFontChoosers() {
    selfont = preferredFamily(allFonts);
    selectFamily(ui->fontFaceCbox, selfont);

    ui->fontSizeCbox->addItems(fontSizes());
    ui->fontSizeCbox->setCurrentText(QStringLiteral("20"));

    connect(ui->fontFaceCbox, &QComboBox::currentTextChanged, this, &mainUi::_fontChange);
    connect(ui->fontSizeCbox, &QComboBox::currentTextChanged, this, &mainUi::_fontChange);

    // On Linux, Qt gives screen readers a combo box's current text as its name and leaves the
    // name to the label that stands for the box: each box gets a hidden label with the
    // accessible name that the layout gives it.
    for (QComboBox* box : {ui->fontFaceCbox, ui->fontSizeCbox}) {
        auto* label = new QLabel(box->accessibleName(), box->parentWidget());
        label->setBuddy(box);
        label->hide();
    }
}

// A fresh font of the chosen family and size, every other attribute default. An empty family
// leaves the choice to the platform.
void mainUi::_fontChange() {
    const QFont font(ui->fontFaceCbox->currentText(), ui->fontSizeCbox->currentText().toInt());
    ui->editorEdit->setFont(font);
}
